#include "converter/fast_path.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "band/band.h"
#include "text/text.h"

namespace yv {

namespace {

enum Byte_class : std::uint8_t {
  other,   // leave the rest of the line to the piece-by-piece converter
  letter,  // ASCII letter: a run of letters is a word
  blank,   // a space: two columns
  single,  // one byte, one column
  tab,     // up to the next tab stop
  angle,   // "<", which may begin a KS escape
  lead,    // Shift-JIS lead byte: a character of two bytes, two columns
  mode,    // may begin the mode string that ends the current mode
};

// What each byte is in Shift-JIS text read in romanized mode. "@" (part of
// a syllable with seox on) is left to the other converter.
constexpr std::array<std::uint8_t, 256> sjis_classes() {
  std::array<std::uint8_t, 256> t{};
  for (int b = 0x01; b <= 0xFF; ++b) t[b] = single;
  for (int b = 'A'; b <= 'Z'; ++b) t[b] = t[b + 0x20] = letter;
  t[' '] = blank;
  t['\t'] = tab;
  t['<'] = angle;
  t['@'] = other;
  for (int b = 0x80; b <= 0xFF; ++b)
    if (is_sjis_lead(static_cast<unsigned char>(b))) t[b] = lead;
  return t;
}

constexpr std::array<std::uint8_t, 256> sjis_table = sjis_classes();

// The classes under the settings, for romanized mode and outside it, in
// c.byte_classes: of[mode] gives the class of each byte, base[mode] what it
// is when it begins no mode string. UTF-8 characters go the other way; so
// does the nath character in romanized mode. Outside it letters, "@" and
// the nath character are single bytes. Made again only when the settings
// they depend on change.
struct Byte_classes {
  const std::uint8_t* of[2];
  const std::uint8_t* base[2];
};

Byte_classes classes_for(Converter& c) {
  const Settings& s = c.settings;
  auto first = [](const Parameter& p) {
    return p.empty() ? 0u : static_cast<unsigned char>(p.view()[0]) + 1u;
  };
  const std::uint32_t key = 1u | (s.utf8 ? 2u : 0u) | static_cast<unsigned char>(s.nath) << 2 |
                            first(s.yvon) << 10 | first(s.yvoff) << 19;
  auto& tables = c.byte_classes;
  const Byte_classes classes = {{tables[0].data(), tables[1].data()},
                                {tables[2].data(), tables[3].data()}};
  if (c.byte_classes_key == key) return classes;
  c.byte_classes_key = key;
  for (int romanized = 0; romanized < 2; ++romanized) {
    std::array<std::uint8_t, 256>& base = tables[2 + romanized];
    std::array<std::uint8_t, 256>& of = tables[romanized];
    for (int b = 0; b < 256; ++b) base[b] = sjis_table[b];
    if (s.utf8)
      for (int b = 0x80; b <= 0xFF; ++b) base[b] = other;
    if (romanized) {
      base[static_cast<unsigned char>(s.nath)] = other;
    } else {
      for (int b = 0; b < 256; ++b)
        if (base[b] == letter) base[b] = single;
      base['@'] = single;
    }
    of = base;
    // In Shift-JIS a lead byte comes first, so a mode string that begins
    // with one never matches; in UTF-8 the mode strings come first.
    const Parameter& ends = romanized ? s.yvoff : s.yvon;
    if (!ends.empty()) {
      const auto b = static_cast<unsigned char>(ends.view()[0]);
      if (s.utf8 || !is_sjis_lead(b)) of[b] = mode;
    }
  }
  return classes;
}

// What the pieces of a word were read under: the word table keeps words
// apart by it.
std::uint8_t word_settings(const Settings& s) {
  return static_cast<std::uint8_t>((s.capon ? 1 : 0) | (s.seox ? 2 : 0) | (s.natural ? 4 : 0));
}

// Reads the word at line[start] and lays it out, then keeps it in the word
// table. Null when it cannot be kept. A word of glyphs alone, the common
// kind, is laid out from the glyphs; any other is placed piece by piece in
// the scratch band and laid out from there.
const Word_table::Word* learn_word(Converter& c, const char* line, std::size_t length,
                                   std::size_t start, const Word_table::Key& key) {
  Band& scratch = c.scratch;
  scratch.utf8 = c.band.utf8;
  std::array<std::int16_t, Word_table::max_pieces> glyphs;
  if (const int n = letter_run_glyphs(c, line, length, start, key.length, glyphs); n > 0) {
    Laid_run run;
    std::size_t bytes = 0;
    const auto count = static_cast<std::size_t>(n);
    if (!lay_out_glyphs(scratch, std::span(glyphs.data(), count), run, c.scratch_storage.data(),
                        bytes, c.cut_room.data()))
      return nullptr;
    return c.words.add(key, true, run, std::string_view(c.scratch_storage.data(), bytes),
                       std::span(c.cut_room.data(), count - 1),
                       static_cast<std::uint32_t>((std::uint64_t{1} << count) - 1));
  }
  const Run_placed placed = place_letter_run(c, scratch, line, length, start, key.length, true);
  Laid_run run;
  std::size_t bytes = 0;
  const bool laid = lay_out(scratch, run, c.scratch_storage.data(), bytes);
  band_clear(scratch);
  if (!laid || !placed.cuts_fit || placed.pieces < 1 || placed.pieces > Word_table::max_pieces)
    return nullptr;
  const std::size_t cuts = static_cast<std::size_t>(placed.pieces) - 1;
  run.lead_width = cuts > 0 ? placed.cut[cuts - 1].column : 0;
  return c.words.add(key, placed.ends_with_syllable, run,
                     std::string_view(c.scratch_storage.data(), bytes),
                     std::span(placed.cut.data(), cuts), placed.glyphs);
}

}  // namespace

namespace {

// The tokens of a cut.
struct Tokens {
  Fast_token* first;
  std::size_t count;
  Fast_token* begin() const { return first; }
  Fast_token* end() const { return first + count; }
};

// Which of the eight bytes of x are letters: the high bit of each such
// byte (a byte is a letter when, with the bit of small letters set, it lies
// from "a" to "z").
std::uint64_t letter_bits(std::uint64_t x) {
  constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
  const std::uint64_t y = x | 0x2020202020202020u;
  const std::uint64_t low = y & (ones * 127);
  return (ones * (127 + 'z' + 1) - low) & ~y & (low + ones * (127 - ('a' - 1))) & highs;
}

// Where the run of letters from p ends: sixteen bytes at a time while
// sixteen are left, with one branch for a run shorter than that; then, for
// the end of a line, one window of the line's last sixteen bytes.
std::size_t letters_end(const char* text, std::size_t length, std::size_t p) {
  constexpr std::uint64_t highs = 0x8080808080808080u;
  auto others = [text](std::size_t at) {
    std::uint64_t x;
    std::memcpy(&x, text + at, 8);
    return ~letter_bits(x) & highs;
  };
  for (; p + 16 <= length; p += 16) {
    const std::uint64_t first = others(p), second = others(p + 8);
    if ((first | second) != 0) {
      const int bit = first != 0 ? std::countr_zero(first) : 64 + std::countr_zero(second);
      return p + static_cast<std::size_t>(bit / 8);
    }
  }
  if (p >= length) return p;
  if (length >= 16) {
    // The bytes of the window before p count as letters.
    __extension__ using Window = unsigned __int128;
    const std::size_t start = length - 16;
    Window other = static_cast<Window>(others(start + 8)) << 64 | others(start);
    other >>= 8 * (p - start);
    if (other == 0) return length;
    const auto low = static_cast<std::uint64_t>(other);
    const auto high = static_cast<std::uint64_t>(other >> 64);
    const int bit = low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(high);
    return p + static_cast<std::size_t>(bit / 8);
  }
  while (p < length && is_letter(text[p])) ++p;
  return p;
}

// The next token, tokens.first[count], starting at at with no text run.
Fast_token& start_token(const Tokens& tokens, std::size_t& count, Fast_token::Kind kind,
                        std::size_t at) {
  Fast_token& t = tokens.first[count++];
  t.kind = kind;
  t.delim_first = false;
  t.at = t.run_at = static_cast<std::uint32_t>(at);
  t.run_bytes = t.run_blanks = 0;
  t.w = nullptr;
  return t;
}

// How cut_words ended.
enum class Words_cut {
  more,     // at a byte the line's cut takes on from, or the line's end
  stopped,  // at a word that ends at "@" (an extra vowel may follow: the
            // other converter reads it), p at its start
  ends,     // at a delim character the cut must end before, p there
};

// Cuts the word at p into tokens from tokens.first[count], with the blanks
// and other one-column bytes after it, and so on for the words that follow:
// each is run, the token whose text run grows. romanized: the byte classes
// of romanized mode. Most of a line is cut here without going back to the
// line's cut byte by byte.
Words_cut cut_words(Converter& c, const std::uint8_t* romanized, const char* text,
                    std::size_t length, std::size_t& p, std::size_t& count, const Tokens& tokens,
                    Fast_token*& run) {
  const Settings& s = c.settings;
  const std::uint8_t settings = word_settings(s);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (;;) {
    const std::size_t end = letters_end(text, length, p + 1);
    if (end < length && text[end] == '@') return Words_cut::stopped;
    const std::size_t letters = end - p;
    Fast_token& t = start_token(tokens, count, Fast_token::word, p);
    t.letters = static_cast<std::uint32_t>(letters);
    t.run_at = static_cast<std::uint32_t>(end);
    if (letters <= Word_table::max_letters) {
      t.key = Word_table::make_key(text + p, letters, p, length - p, settings);
      c.words.prefetch(t.key);
    }
    run = &t;
    p = end;
    if (delim_at(s, text + p, length - p)) {
      // Skipped after a syllable, else one byte of text: the cut goes on
      // only where that is all the delim character can be.
      const auto d = static_cast<Byte_class>(romanized[bytes[p]]);
      if (d != blank && d != single) return Words_cut::ends;
      t.delim_first = true;
    }
    std::size_t blanks = 0;
    Byte_class k = other;
    for (; p < length; ++p) {
      k = static_cast<Byte_class>(romanized[bytes[p]]);
      if (k != blank && k != single) break;
      blanks += k == blank;
    }
    t.run_bytes = static_cast<std::uint32_t>(p - end);
    t.run_blanks = static_cast<std::uint32_t>(blanks);
    if (p == length || k != letter) return Words_cut::more;
  }
}

// Cuts the line from p into tokens, as far as the fast path can see without
// placing them: to the line's end, to a byte the other converter must
// read (stopped is then true), or to a delim character after a word that
// would mean more than one byte of text were it not skipped. Switches the
// mode at the mode strings. Returns where the cut ended; asks for the
// words' slots on the way.
std::size_t cut_line(Converter& c, const Byte_classes& classes, const char* text,
                     std::size_t length, std::size_t p, Tokens& tokens, bool& stopped) {
  Settings& s = c.settings;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t count = tokens.count;
  // The token whose text run grows: the last one, when it takes one.
  Fast_token* run = nullptr;
  auto add = [&](Fast_token::Kind kind) -> Fast_token& {
    return start_token(tokens, count, kind, p);
  };
  stopped = false;
  const std::uint8_t* of = classes.of[s.inyv];
  while (p < length) {
    auto k = static_cast<Byte_class>(of[bytes[p]]);
    if (k == mode) {
      const Parameter& ends = s.inyv ? s.yvoff : s.yvon;
      k = static_cast<Byte_class>(classes.base[s.inyv][bytes[p]]);
      if (!(k == angle && is_ks_escape(text + p)) &&
          std::strncmp(text + p, ends.view().data(), ends.view().size()) == 0) {
        p += std::min(ends.view().size(), length - p);
        s.inyv = !s.inyv;
        of = classes.of[s.inyv];
        run = nullptr;
        continue;
      }
    }
    if (k == angle) k = is_ks_escape(text + p) ? other : single;
    switch (k) {
      case blank:
      case single:
        if (run == nullptr) run = &add(Fast_token::text);
        ++run->run_bytes;
        if (k == blank) ++run->run_blanks;
        ++p;
        continue;
      case tab:
        add(Fast_token::tab).bytes = 1;
        ++p;
        run = nullptr;
        continue;
      case lead: {
        // A lead byte takes the byte after it, whatever that is; a tab
        // there needs the tab's width.
        const std::size_t n = p + 1 < length ? 2 : 1;
        add(n == 2 && text[p + 1] == '\t' ? Fast_token::tab : Fast_token::lead).bytes =
            static_cast<std::uint8_t>(n);
        p += n;
        run = nullptr;
        continue;
      }
      case letter: {
        const Words_cut cut = cut_words(c, of, text, length, p, count, tokens, run);
        if (cut == Words_cut::more) continue;
        if (cut == Words_cut::stopped) break;
        tokens.count = count;
        return p;
      }
      case other:
      case mode:
      case angle:
        break;
    }
    stopped = true;
    break;
  }
  tokens.count = count;
  return p;
}

// Names each word's candidate in the word table and asks for it, so that
// its entry is on the way while the words before it are placed.
void look_up_words(Converter& c, const Tokens& tokens) {
  for (Fast_token& t : tokens) {
    if (t.kind != Fast_token::word || t.letters > Word_table::max_letters) continue;
    t.w = c.words.candidate(t.key);
    if (t.w == nullptr) continue;
    // The entry's first lines: its layout and key, and its rows.
    const char* entry = reinterpret_cast<const char*>(t.w);
    __builtin_prefetch(entry);
    __builtin_prefetch(entry + 64);
    __builtin_prefetch(entry + 128);
  }
}

// Places the tokens; returns whether the last is a word that ends with a
// syllable and has no text after it.
bool place_tokens(Converter& c, const Tokens& tokens, const char* text, std::size_t length) {
  Band& band = c.band;
  bool ends_with_syllable = false;
  // Keeping a word may drop every word the table gave before.
  const std::uint32_t generation = c.words.generation();
  for (const Fast_token& t : tokens) {
    switch (t.kind) {
      case Fast_token::lead:
        band_put_short_text(band, text + t.at, t.bytes, t.bytes);
        continue;
      case Fast_token::tab:
        band_put(band, false, std::string_view(text + t.at, t.bytes), -1, true);
        continue;
      case Fast_token::text:
        break;
      case Fast_token::word: {
        const Word_table::Word* w = t.w;
        if (t.letters <= Word_table::max_letters &&
            (w == nullptr || c.words.generation() != generation ||
             !Word_table::is_word(*w, t.key))) {
          w = c.words.find(t.key);
          if (w == nullptr) w = learn_word(c, text, length, t.at, t.key);
        }
        if (w == nullptr) {
          // Not kept: read as the line converter reads it.
          ends_with_syllable =
              place_letter_run(c, band, text, length, t.at, t.letters).ends_with_syllable;
        } else {
          if (t.run_bytes == 1 && t.run_blanks == 1 && !t.delim_first &&
              band.band_column + w->run.width <= band.threshold) {
            // A word and one blank, the most common token, in one step.
            band_put_laid(band, w->run, w->storage(), true);
            ends_with_syllable = w->ends_with_syllable();
            continue;
          }
          if (band.band_column + w->run.lead_width <= band.threshold) {
            band_put_laid(band, w->run, w->storage());
          } else {
            // The band is written inside the word: it goes in parts.
            band_put_laid_pieces(band, w->run, w->storage(), w->cuts(c.cut_room), w->glyphs());
          }
          ends_with_syllable = w->ends_with_syllable();
        }
        break;
      }
    }
    std::size_t at = t.run_at, n = t.run_bytes, blanks = t.run_blanks;
    if (t.delim_first && ends_with_syllable) {
      blanks -= text[at] == ' ';
      ++at;
      --n;
    }
    if (n > 0) band_put_text_run(band, text + at, n, blanks);
  }
  const Fast_token* last = tokens.count > 0 ? &tokens.first[tokens.count - 1] : nullptr;
  return last != nullptr && last->kind == Fast_token::word && last->run_bytes == 0 &&
         ends_with_syllable;
}

}  // namespace

void fast_convert_line(Converter& c, const char* text, std::size_t length) {
  // The classes change only with the settings: one table a line costs less
  // than a test a byte.
  const Byte_classes classes = classes_for(c);
  // Every token takes a byte at least.
  if (c.token_room < length) {
    c.token_room = std::max(length, 2 * c.token_room);
    c.tokens.reset(new Fast_token[c.token_room]);
  }
  std::size_t p = 0;
  while (p < length) {
    Tokens tokens{c.tokens.get(), 0};
    bool stopped = false;
    const std::size_t end = cut_line(c, classes, text, length, p, tokens, stopped);
    look_up_words(c, tokens);
    const bool syllable_last = place_tokens(c, tokens, text, length);
    p = end;
    // A cut that ends at a delim character after a word: it is skipped
    // after a syllable, and read afresh otherwise.
    if (syllable_last && !stopped && p < length) ++p;
    // What the fast path cannot cut goes piece by piece, up to a blank.
    if (stopped) p = convert_from(c, text, length, p, true);
  }
}

}  // namespace yv

#include "converter/fast_path.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "band/band.h"
#include "band/laid_run.h"
#include "converter/converter.h"
#include "converter/pieces.h"
#include "latin/text_spans.h"
#include "text/text.h"

namespace yv {

// A piece of a line as the fast path cuts it, before it is placed: a run
// of letters and the text after it, or text alone.
struct Fast_path::Token {
  enum Kind : std::uint8_t {
    word,  // a run of letters, and the text run after it (maybe none)
    text,  // a text run
    lead,  // a Shift-JIS lead byte and the byte after it (if any)
    tab,   // a tab, or a lead byte and a tab
  } kind;
  // A delim character begins the text run: it is skipped when the word
  // before it ends with a syllable.
  bool delim_first;
  std::uint8_t bytes;  // of a lead byte's character or a tab
  std::uint32_t at;    // where the token starts in the line
  std::uint32_t letters;
  // The text run: bytes that are each one piece of text, every blank two
  // columns wide and every other byte one; and its blanks.
  std::uint32_t run_at;
  std::uint32_t run_bytes;
  std::uint32_t run_blanks;
  Word_table::Key key;        // of a word short enough to keep
  const Word_table::Word* w;  // the word's entry in the word table, when kept
  // Where the runs beside a word may decide it: the word's kind once its
  // entry is known (a Run_kind, or unknown_kind).
  std::uint8_t neighbour_kind;
  bool unkept;  // a word the table could not keep
};

// The classes of bytes under the reading key, for romanized mode and
// outside it: of[mode] gives the class of each byte, base[mode] what it is
// when it begins no mode string.
struct Fast_path::Byte_classes {
  const std::uint8_t* of[2];
  const std::uint8_t* base[2];
};

// How cut_words ended.
enum class Fast_path::Words_cut {
  more,     // at a byte the line's cut takes on from, or the line's end
  stopped,  // at a word that ends at "@" (an extra vowel may follow: the
            // other converter reads it), or a hyphenated word of more runs
            // than make one word, p at its start
  ends,     // at a delim character the cut must end before, p there
  full,     // at a word's start, the room for tokens taken
};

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
// a syllable with seox on) is left to the other converter, and so is a line
// feed, which a command-line word may hold: it ends the band's line.
constexpr std::array<std::uint8_t, 256> sjis_classes() {
  std::array<std::uint8_t, 256> t{};
  for (std::size_t b = 0x01; b <= 0xFF; ++b) t[b] = single;
  for (std::size_t b = 'A'; b <= 'Z'; ++b) t[b] = t[b + 0x20] = letter;
  t[' '] = blank;
  t['\t'] = tab;
  t['<'] = angle;
  t['@'] = other;
  t['\n'] = other;
  for (std::size_t b = 0x80; b <= 0xFF; ++b)
    if (is_sjis_lead(static_cast<unsigned char>(b))) t[b] = lead;
  return t;
}

constexpr std::array<std::uint8_t, 256> sjis_table = sjis_classes();

}  // namespace

Fast_path::Fast_path() : scratch_(scratch_out_) {
  // Nothing laid out in the scratch band is ever written.
  scratch_.threshold = max_width * 1000;
}

Fast_path::~Fast_path() = default;

bool Fast_path::takes(const Settings& s) {
  if (s.debug2 || s.debug5 || !s.output_switch) return false;
  if (is_letter(s.nath) || is_letter(s.delim)) return false;
  // One empty mode string switches the mode wherever the other mode is on.
  if (s.yvoff.empty() || s.yvon.empty()) return s.yvoff.empty() && s.yvon.empty();
  return !is_letter(s.yvoff.view()[0]);
}

// A key met before keeps its number. When every number is taken, the words
// kept under them are dropped and the numbers start again.
void Fast_path::note_reading_key(const Settings& s) {
  const Reading_key& key = reading_key(s);
  if (!reading_keys_.empty() && reading_keys_[reading_] == key) return;
  auto known = std::find(reading_keys_.begin(), reading_keys_.end(), key);
  if (known == reading_keys_.end()) {
    if (reading_keys_.size() == max_reading_keys) {
      words_.clear();
      reading_keys_.clear();
    }
    reading_keys_.push_back(key);
    known = reading_keys_.end() - 1;
  }
  reading_ = static_cast<std::uint8_t>(known - reading_keys_.begin());
  joins_ = delim_joins_words(s);
  neighbours_ = neighbours_count(s);

  // UTF-8 characters go the other way, and so does every byte that is not
  // ASCII when the output writes another encoding than the input's; so
  // does the nath character in romanized mode. Outside it letters, "@" and
  // the nath character are single bytes.
  for (std::size_t romanized = 0; romanized < 2; ++romanized) {
    std::array<std::uint8_t, 256>& base = classes_[2 + romanized];
    std::array<std::uint8_t, 256>& of = classes_[romanized];
    base = sjis_table;
    if (s.utf8_in || s.utf8_in != s.utf8)
      for (std::size_t b = 0x80; b <= 0xFF; ++b) base[b] = other;
    if (romanized) {
      base[static_cast<unsigned char>(s.nath)] = other;
    } else {
      for (std::uint8_t& b : base)
        if (b == letter) b = single;
      base['@'] = single;
    }
    of = base;
    // In Shift-JIS a lead byte comes first, so a mode string that begins
    // with one never matches; in UTF-8 the mode strings come first.
    const Parameter& ends = romanized ? s.yvoff : s.yvon;
    if (!ends.empty()) {
      const auto b = static_cast<unsigned char>(ends.view()[0]);
      if (s.utf8_in || !is_sjis_lead(b)) of[b] = mode;
    }
  }
}

Fast_path::Byte_classes Fast_path::byte_classes() const {
  return {{classes_[0].data(), classes_[1].data()}, {classes_[2].data(), classes_[3].data()}};
}

// Reads the word at line[start] and lays it out, then keeps it in the word
// table. Null when it cannot be kept. A word of glyphs alone, the common
// kind, is laid out from the glyphs; any other is placed piece by piece in
// the scratch band and laid out from there.
const Word_table::Word* Fast_path::learn_word(Converter& c, const char* line, std::size_t length,
                                              std::size_t start, const Word_table::Key& key) {
  Band& scratch = scratch_;
  scratch.utf8 = c.band.utf8;
  std::array<std::int16_t, Word_table::max_pieces> glyphs;
  // The word is kept for wherever it comes again: read by itself.
  c.context_free = true;
  c.run_kind = Run_kind::other;
  const int n = letter_run_glyphs(c, line, length, start, key.length, glyphs);
  c.context_free = false;
  const auto kind = static_cast<std::uint8_t>(c.run_kind);
  if (n > 0) {
    Laid_run run;
    std::size_t bytes = 0;
    const auto count = static_cast<std::size_t>(n);
    if (!lay_out_glyphs(scratch, std::span(glyphs.data(), count), run, scratch_storage_.data(),
                        bytes, cut_room_.data()))
      return nullptr;
    return words_.add(key, true, run, std::string_view(scratch_storage_.data(), bytes),
                      std::span(cut_room_.data(), count - 1),
                      static_cast<std::uint32_t>((std::uint64_t{1} << count) - 1), kind);
  }
  c.context_free = true;
  const Run_placed placed = place_letter_run(c, scratch, line, length, start, key.length, true);
  c.context_free = false;
  Laid_run run;
  std::size_t bytes = 0;
  const bool laid = lay_out(scratch, run, scratch_storage_.data(), bytes);
  band_clear(scratch);
  if (!laid || !placed.cuts_fit || placed.pieces < 1 || placed.pieces > Word_table::max_pieces)
    return nullptr;
  const std::size_t cuts = static_cast<std::size_t>(placed.pieces) - 1;
  run.lead_width = cuts > 0 ? placed.cut[cuts - 1].column : 0;
  return words_.add(key, placed.ends_with_syllable, run,
                    std::string_view(scratch_storage_.data(), bytes),
                    std::span(placed.cut.data(), cuts), placed.glyphs, kind);
}

namespace {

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
// Inlined where it is called: it is the cut's inner loop.
[[gnu::always_inline]] inline std::size_t letters_end(const char* text, std::size_t length,
                                                      std::size_t p) {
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

}  // namespace

// The next token, tokens_[count], starting at at with no text run.
Fast_path::Token& Fast_path::start_token(std::size_t& count, int kind, std::size_t at) {
  Token& t = tokens_[count++];
  t.kind = static_cast<decltype(t.kind)>(kind);
  t.delim_first = false;
  t.at = t.run_at = static_cast<std::uint32_t>(at);
  t.run_bytes = t.run_blanks = 0;
  t.w = nullptr;
  t.unkept = false;
  return t;
}

// Cuts the word at p into tokens from tokens_[count], with the blanks and
// other one-column bytes after it, and so on for the words that follow:
// each is run, the token whose text run grows. romanized: the byte classes
// of romanized mode. Most of a line is cut here without going back to the
// line's cut byte by byte.
Fast_path::Words_cut Fast_path::cut_words(const Settings& s, const std::uint8_t* romanized,
                                          const char* text, std::size_t length, std::size_t& p,
                                          std::size_t& count, Token*& run) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (;;) {
    if (count == token_limit_) return Words_cut::full;
    std::size_t end = letters_end(text, length, p + 1);
    // A hyphenated word that -latin decides whole is one word.
    for (std::size_t parts = 1;
         joins_ && end + 1 < length && text[end] == s.delim && is_letter(text[end + 1]); ++parts) {
      if (parts == max_joined_parts) return Words_cut::stopped;
      end = letters_end(text, length, end + 2);
    }
    if (end < length && text[end] == '@') return Words_cut::stopped;
    const std::size_t letters = end - p;
    Token& t = start_token(count, Token::word, p);
    t.letters = static_cast<std::uint32_t>(letters);
    t.run_at = static_cast<std::uint32_t>(end);
    if (letters <= Word_table::max_letters) {
      t.key = Word_table::make_key(text + p, letters, p, length - p, reading_);
      words_.prefetch(t.key);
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

// Cuts the line from p into tokens from tokens_[count], as far as the fast
// path can see without placing them: to the line's end, to a byte the
// other converter must read (stopped is then true), to a delim character
// after a word that would mean more than one byte of text were it not
// skipped, or to where the room for tokens is taken (full is then true).
// Switches the mode at the mode strings. Returns where the cut ended; asks
// for the words' slots on the way.
std::size_t Fast_path::cut_line(Converter& c, const Byte_classes& classes, const char* text,
                                std::size_t length, std::size_t p, std::size_t& count,
                                bool& stopped, bool& full) {
  Settings& s = c.settings;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  // The token whose text run grows: the last one, when it takes one.
  Token* run = nullptr;
  auto add = [&](int kind) -> Token& { return start_token(count, kind, p); };
  stopped = full = false;
  const std::uint8_t* of = classes.of[s.inyv];
  while (p < length) {
    if (count == token_limit_) {
      full = true;
      return p;
    }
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
        if (run == nullptr) run = &add(Token::text);
        ++run->run_bytes;
        if (k == blank) ++run->run_blanks;
        ++p;
        continue;
      case tab:
        add(Token::tab).bytes = 1;
        ++p;
        run = nullptr;
        continue;
      case lead: {
        // A lead byte takes the byte after it, whatever that is; a tab
        // there needs the tab's width.
        const std::size_t n = p + 1 < length ? 2 : 1;
        add(n == 2 && text[p + 1] == '\t' ? Token::tab : Token::lead).bytes =
            static_cast<std::uint8_t>(n);
        p += n;
        run = nullptr;
        continue;
      }
      case letter: {
        const Words_cut cut = cut_words(s, of, text, length, p, count, run);
        if (cut == Words_cut::more) continue;
        if (cut == Words_cut::stopped) break;
        full = cut == Words_cut::full;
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
  return p;
}

// Whether the line goes piece by piece from its start: where -latin is on,
// when it holds text that is no word (a web address, a path), whose letters
// read otherwise than the same letters elsewhere.
bool Fast_path::goes_whole(const Converter& c) {
  return latin_on(c.settings) && !c.text_spans.empty();
}

// Names each word's candidate in the word table and asks for it, so that
// its entry is on the way while the words before it are placed.
void Fast_path::look_up_words(std::size_t count) {
  for (Token& t : std::span(tokens_.get(), count)) {
    if (t.kind != Token::word || t.letters > Word_table::max_letters) continue;
    t.w = words_.candidate(t.key);
    if (t.w == nullptr) continue;
    // The entry's first lines: its layout and key, and its rows.
    const char* entry = reinterpret_cast<const char*>(t.w);
    __builtin_prefetch(entry);
    __builtin_prefetch(entry + 64);
    __builtin_prefetch(entry + 128);
  }
}

// What a word's kind is when it is not kept.
constexpr std::uint8_t unknown_kind = 4;

// The entry of the word token t: the one named before while the table has
// dropped no word since generation, else found, else learned; null when it
// cannot be kept. Notes the word's kind in t.
const Word_table::Word* Fast_path::word_of(Converter& c, Token& t, const char* text,
                                           std::size_t length, std::uint32_t generation) {
  const Word_table::Word* w = t.w;
  if (t.letters > Word_table::max_letters || t.unkept) {
    w = nullptr;
  } else if (w == nullptr || words_.generation() != generation || !Word_table::is_word(*w, t.key)) {
    w = words_.find(t.key);
    if (w == nullptr) {
      w = learn_word(c, text, length, t.at, t.key);
      // Not kept: placed piece by piece, not learned again.
      t.unkept = w == nullptr;
    }
  }
  t.w = w;
  t.neighbour_kind = w != nullptr ? w->kind() : unknown_kind;
  return w;
}

// The kind of the nearest word on one side of the word tokens_[i] that is
// not both English and Korean, as the piece-by-piece converter finds it
// (other where the words stop first); unknown_kind where that lies beyond
// the cut or a word's kind is not known. The words on the left are placed
// already, with their kinds noted.
std::uint8_t Fast_path::neighbour_kind(Converter& c, std::size_t i, std::size_t count,
                                       const char* text, std::size_t length, bool left,
                                       std::uint32_t generation) {
  for (int step = 0; step < neighbour_reach; ++step) {
    const Token& t = tokens_[i];
    const std::size_t end = t.at + t.letters;
    const bool beside = left ? t.at >= 2 && text[t.at - 1] == ' ' && is_letter(text[t.at - 2])
                             : end + 1 < length && text[end] == ' ' && is_letter(text[end + 1]);
    if (!beside) return static_cast<std::uint8_t>(Run_kind::other);
    if (left ? i == 0 : i + 1 == count) return unknown_kind;
    const std::size_t k = left ? i - 1 : i + 1;
    Token& n = tokens_[k];
    const bool adjacent =
        n.kind == Token::word &&
        (left ? n.at + n.letters + 1 == t.at && n.run_bytes == 1 : n.at == end + 1);
    if (!adjacent) return unknown_kind;
    if (!left) word_of(c, n, text, length, generation);
    if (n.neighbour_kind != static_cast<std::uint8_t>(Run_kind::ambiguous)) return n.neighbour_kind;
    i = k;
  }
  return static_cast<std::uint8_t>(Run_kind::other);
}

// Whether the word tokens_[i], both English and Korean, is made English by
// its neighbours, as the piece-by-piece converter decides it: 1 English, 0
// Korean, -1 where a neighbour lies beyond the cut or is not known.
int Fast_path::decided_by_neighbours(Converter& c, std::size_t i, std::size_t count,
                                     const char* text, std::size_t length,
                                     std::uint32_t generation) {
  constexpr auto korean = static_cast<std::uint8_t>(Run_kind::korean);
  constexpr auto english = static_cast<std::uint8_t>(Run_kind::english);
  const std::uint8_t left = neighbour_kind(c, i, count, text, length, true, generation);
  const std::uint8_t right = neighbour_kind(c, i, count, text, length, false, generation);
  if (left == unknown_kind || right == unknown_kind) return -1;
  return left != korean && right != korean && (left == english || right == english) ? 1 : 0;
}

// Places the tokens; returns whether the last is a word that ends with a
// syllable and has no text after it. handed_over: whether the rest of the
// line went to the piece-by-piece converter instead, at a word its
// neighbours decide where they lie beyond the cut.
bool Fast_path::place_tokens(Converter& c, std::size_t count, const char* text, std::size_t length,
                             bool& handed_over) {
  Band& band = c.band;
  bool ends_with_syllable = false;
  handed_over = false;
  // Keeping a word may drop every word the table gave before.
  const std::uint32_t generation = words_.generation();
  for (std::size_t i = 0; i < count; ++i) {
    Token& t = tokens_[i];
    switch (t.kind) {
      case Token::lead:
        band_put_character(band, text + t.at, t.bytes, t.bytes);
        continue;
      case Token::tab:
        band_put(band, Piece::text, std::string_view(text + t.at, t.bytes));
        continue;
      case Token::text:
        break;
      case Token::word: {
        const Word_table::Word* w = word_of(c, t, text, length, generation);
        if (neighbours_ && t.neighbour_kind == static_cast<std::uint8_t>(Run_kind::ambiguous)) {
          const int english = decided_by_neighbours(c, i, count, text, length, generation);
          if (english < 0) {
            // The rest of the line goes piece by piece, from this word on
            // (a word is read in romanized mode).
            c.settings.inyv = true;
            convert_from(c, text, length, t.at);
            handed_over = true;
            return false;
          }
          if (english == 1) {
            band_put(band, Piece::text, std::string_view(text + t.at, t.letters));
            ends_with_syllable = false;
            break;
          }
          // Its neighbours may have been learned in the meantime.
          w = word_of(c, t, text, length, generation);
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
            band_put_laid_pieces(band, w->run, w->storage(), w->cuts(cut_room_), w->glyphs());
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
  const Token* last = count > 0 ? &tokens_[count - 1] : nullptr;
  return last != nullptr && last->kind == Token::word && last->run_bytes == 0 && ends_with_syllable;
}

void Fast_path::convert_line(Converter& c, const char* text, std::size_t length) {
  ++lines_;
  if (goes_whole(c)) {
    convert_from(c, text, length, 0);
    return;
  }
  // The classes change only with the reading key: one table a line costs
  // less than a test a byte.
  note_reading_key(c.settings);
  const Byte_classes classes = byte_classes();
  // Every token takes a byte at least, so a line needs no more room than
  // its bytes; a longer one than max_tokens is cut in several goes.
  if (token_room_ < std::min(length, max_tokens)) {
    token_room_ = std::min(std::max(length, 2 * token_room_), max_tokens);
    tokens_.reset(new Token[token_room_]);
  }
  token_limit_ = length <= token_room_ ? length + 1 : token_room_;
  std::size_t p = 0;
  while (p < length) {
    std::size_t count = 0;
    bool stopped = false, full = false;
    const std::size_t end = cut_line(c, classes, text, length, p, count, stopped, full);
    look_up_words(count);
    bool handed_over = false;
    const bool syllable_last = place_tokens(c, count, text, length, handed_over);
    // The piece-by-piece converter took the line's end, and switched the
    // mode where it had to.
    if (handed_over) return;
    p = end;
    // A cut that ends at a delim character after a word: it is skipped
    // after a syllable, and read afresh otherwise.
    if (syllable_last && !stopped && !full && p < length) ++p;
    // What the fast path cannot cut goes piece by piece, up to a blank.
    if (stopped) p = convert_from(c, text, length, p, true);
  }
}

}  // namespace yv

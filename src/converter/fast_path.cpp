#include "converter/fast_path.h"

#include <algorithm>
#include <array>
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
    // A lead byte comes first, so a mode string that begins with one never
    // matches.
    const Parameter& ends = romanized ? s.yvoff : s.yvon;
    if (!ends.empty()) {
      const auto b = static_cast<unsigned char>(ends.view()[0]);
      if (base[b] != lead) of[b] = mode;
    }
  }
  return classes;
}

// What the pieces of a word were read under: the word table keeps words
// apart by it.
std::uint8_t word_settings(const Settings& s) {
  return static_cast<std::uint8_t>((s.capon ? 1 : 0) | (s.seox ? 2 : 0));
}

// Reads the word at line[start] and lays it out in the scratch band, then
// keeps it in the word table. Null when it cannot be kept.
const Word_table::Word* learn_word(Converter& c, const char* line, std::size_t length,
                                   std::size_t start, const Word_table::Key& key) {
  Band& scratch = c.scratch;
  scratch.utf8 = c.band.utf8;
  const Run_placed placed = place_letter_run(c, scratch, line, length, start, key.length);
  Laid_run run;
  std::string& storage = c.scratch_storage;
  storage.clear();
  const bool laid = lay_out(scratch, run, storage);
  band_clear(scratch);
  if (!laid || placed.pieces > Word_table::max_pieces) return nullptr;
  run.lead_width = static_cast<std::uint8_t>(placed.last_piece_column);
  return c.words.add(key, placed.ends_with_syllable, run, storage,
                     std::span(placed.piece.data(), static_cast<std::size_t>(placed.pieces)));
}

// Places a kept word piece by piece, as the line converter would.
void place_pieces(Band& band, const Word_table::Word& w, const char* letters) {
  for (int i = 0; i < w.piece_count; ++i) {
    const Word_table::Piece& piece = w.pieces()[i];
    if (piece.syllable) {
      place_syllable(band, std::string_view(piece.spelling.data(), piece.length), piece.index,
                     piece.drawable);
    } else {
      band_put(band, false, std::string_view(letters + piece.offset, piece.length), -1, true);
    }
  }
}

}  // namespace

void fast_convert_line(Converter& c, const char* text, std::size_t length) {
  Settings& s = c.settings;
  // The classes change only with the settings: one table a line costs less
  // than a test a byte.
  const Byte_classes classes = classes_for(c);
  const std::uint8_t settings = word_settings(s);
  Band& band = c.band;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t p = 0;
  while (p < length) {
    auto k = static_cast<Byte_class>(classes.of[s.inyv][bytes[p]]);
    if (k == mode) {
      const Parameter& ends = s.inyv ? s.yvoff : s.yvon;
      k = static_cast<Byte_class>(classes.base[s.inyv][bytes[p]]);
      if (!(k == angle && is_ks_escape(text + p)) &&
          std::strncmp(text + p, ends.view().data(), ends.view().size()) == 0) {
        p += std::min(ends.view().size(), length - p);
        s.inyv = !s.inyv;
        continue;
      }
    }
    switch (k) {
      case blank:
        band_put_short_text(band, "  ", 2, 2);
        ++p;
        continue;
      case single:
        band_put_short_text(band, text + p, 1, 1);
        ++p;
        continue;
      case tab:
        band_put(band, false, "\t", -1, true);
        ++p;
        continue;
      case angle:
        if (is_ks_escape(text + p)) break;
        band_put_short_text(band, text + p, 1, 1);
        ++p;
        continue;
      case lead: {
        // A lead byte takes the byte after it, whatever that is; a tab
        // there needs the tab's width.
        const std::size_t n = p + 1 < length ? 2 : 1;
        if (n == 2 && text[p + 1] == '\t') {
          band_put(band, false, std::string_view(text + p, 2), -1, true);
        } else {
          band_put_short_text(band, text + p, n, static_cast<int>(n));
        }
        p += n;
        continue;
      }
      case letter: {
        std::size_t end = p + 1;
        while (end < length && is_letter(text[end])) ++end;
        const std::size_t letters = end - p;
        // A read may go on past "@" (an extra vowel): such runs go the
        // other way, and so does the rest of the line.
        if (end < length && text[end] == '@') break;
        const Word_table::Word* w = nullptr;
        if (letters <= Word_table::max_letters) {
          const Word_table::Key key = Word_table::make_key(text + p, letters, settings);
          w = c.words.find(key);
          if (w == nullptr) w = learn_word(c, text, length, p, key);
        }
        bool ends_with_syllable;
        if (w == nullptr) {
          // Too long to keep: read as the line converter reads it.
          ends_with_syllable =
              place_letter_run(c, band, text, length, p, letters).ends_with_syllable;
        } else {
          if (band.band_column + w->run.lead_width <= band.threshold) {
            band_put_laid(band, w->run, w->storage());
          } else {
            // The band is written inside the word: its pieces go one by one.
            place_pieces(band, *w, text + p);
          }
          ends_with_syllable = w->ends_with_syllable;
        }
        p = end;
        if (ends_with_syllable && delim_at(s, text + p, length - p)) ++p;
        continue;
      }
      case other:
      case mode:
        break;
    }
    convert_from(c, text, length, p);
    return;
  }
}

}  // namespace yv

#include "converter/pieces.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "converter/converter.h"
#include "data/catalogue.h"
#include "data/glyphs.h"
#include "encoding/utf8.h"
#include "latin/latin.h"
#include "reader/reader.h"
#include "text/text.h"

namespace yv {

namespace {

constexpr std::size_t ks_escape_length = 9;  // "<ks:xxxx>"

// Whether the text at p begins with the mode string. An empty mode string
// matches everywhere, unless the other one is empty too: then neither does,
// or the mode would switch back and forth without the text moving on.
bool mode_string_at(const char* p, const Parameter& mode, const Parameter& other) {
  const std::string_view m = mode.view();
  if (m.empty()) return !other.empty();
  return *p == m[0] && std::strncmp(p, m.data(), m.size()) == 0;
}

// Whether reading syllables one after another from p ends exactly where
// the letter run at p ends, as reading it one syllable at a time would find.
bool capitalised_run_reads(Converter& c, const char* line, const char* p, std::size_t n) {
  const long remaining = static_cast<long>(n);
  if (c.settings.debug5) {
    // Each of these reads is traced, so they are all made. The read comes
    // before the test: a run of no letters (a capital that is the delim
    // character) is read past, and the check fails where the reading does.
    long k = static_cast<long>(letter_run_length(c.settings, p));
    const char* q = p;
    do {
      const Reading r = c.reader.read_syllable(q, remaining, false);
      if (r.spelling == nullptr) return false;
      q += r.consumed;
      k -= static_cast<long>(r.consumed);
    } while (k != 0);
    return true;
  }
  // The answer at a position is the answer where the syllable read there
  // ends: follow the syllables to the first position already known, the
  // run's end or a failure, and note the answer for every step taken. Along
  // a run that reads, every later check is answered at once.
  std::vector<signed char>& known = c.capital_run_reads;
  if (known.empty()) known.assign(std::strlen(line) + 1, -1);
  const std::size_t at = static_cast<std::size_t>(p - line);
  if (known[at] >= 0) return known[at] == 1;
  const std::size_t end = at + letter_run_length(c.settings, p);
  // Reading past the end of an empty run never comes back to it.
  if (end == at) return false;
  std::vector<std::size_t> steps;
  bool reads = false;
  for (std::size_t x = at;;) {
    if (x >= end) {
      reads = x == end;
      break;
    }
    if (known[x] >= 0) {
      reads = known[x] == 1;
      break;
    }
    steps.push_back(x);
    const Reading r = c.reader.read_syllable(line + x, remaining, false);
    if (r.spelling == nullptr) break;
    x += r.consumed;
  }
  for (std::size_t x : steps) known[x] = reads ? 1 : 0;
  return reads;
}

// At the mode string that ends the current mode (yvoff in romanized mode,
// yvon outside it): skips it and switches the mode.
bool switch_mode_at(Settings& s, const char*& p, std::size_t& n) {
  const Parameter& mode = s.inyv ? s.yvoff : s.yvon;
  if (!mode_string_at(p, mode, s.inyv ? s.yvon : s.yvoff)) return false;
  const std::size_t skip = std::min(n, mode.view().size());
  p += skip;
  n -= skip;
  s.inyv = !s.inyv;
  return true;
}

// What romanized mode reads at p: a syllable (an item after the nath
// character, or a syllable the reader reads, unless it begins a capitalised
// run that does not read as syllables throughout), else a run of letters.
struct Roman_piece {
  enum Kind { none, syllable, letters } kind = none;
  std::string_view text;  // the spelling (valid until the next read) or the letters
  bool drawable = false;
  std::size_t consumed = 0;
  bool delim_follows = false;  // a delim character after a syllable, skipped with it
};

// Whether runs of letters are read syllable by syllable by the YV-Roman
// reader alone: no reading of whole runs, no natural split, no run left as
// text.
bool reads_by_the_rule(const Settings& s) {
  return s.letters_read == Letters_read::as_yv && !s.natural && !s.hangul && !latin_on(s);
}

// Whether a capitalised run, two capitals or more, begins at p, which capon
// reads by its own rule.
bool begins_capitalised_run(const Settings& s, const char* p) {
  return s.capon && count_capitals(p) > 1;
}

Roman_piece read_roman_piece(Converter& c, const char* line, const char* p, std::size_t n) {
  const Settings& s = c.settings;
  if (!begins_capitalised_run(s, p) || capitalised_run_reads(c, line, p, n)) {
    Reading r = read_nath(s, p);
    if (r.spelling == nullptr) r = c.reader.read_syllable(p, static_cast<long>(n), false);
    if (r.spelling != nullptr)
      return {Roman_piece::syllable,
              {r.spelling, r.length},
              r.drawable,
              r.consumed,
              delim_at(s, p + r.consumed, n - r.consumed)};
  }
  if (const std::size_t w = letter_run_length(s, p); w > 0)
    return {Roman_piece::letters, {p, w}, false, w, false};
  return {};
}

// Starts the reader and the answers of the capitalised runs on the line.
void start_line(Converter& c, const char* line, std::size_t length) {
  if (c.line_started) return;
  c.reader.start_line(line, length);
  c.capital_run_reads.assign(length + 1, -1);
  c.line_started = true;
}

// The modern conjoining jamo that compose to a syllable: leading consonant,
// vowel and trailing consonant, in the order of the syllable block.
constexpr char32_t first_leading = 0x1100, last_leading = 0x1112;
constexpr char32_t first_vowel = 0x1161, last_vowel = 0x1175;
constexpr char32_t first_trailing = 0x11A8, last_trailing = 0x11C2;

// The glyph of a syllable outside the catalogue, by the composition rule.
void draw_composed(Band& band, Jamo jamo) {
  if (band.utf8) {
    band_put_utf8_glyph(band, glyph_to_utf8(compose_glyph(jamo)));
  } else {
    band_put_sjis_glyph(band, compose_glyph(jamo));
  }
}

// A Hangul syllable typed directly (UTF-8 input): drawn with the catalogue's
// glyph when it is a catalogue syllable, else with the composition rule's.
void emit_hangul(Converter& c, char32_t syllable) {
  const Jamo jamo = hangul_jamo(syllable);
  const Roman spelling = romanize(jamo);
  const std::string_view roman = spelling.view();
  if (c.settings.debug2) {
    c.err.put('<');
    c.err.write(roman);
    c.err.put('>');
  }
  if (c.text_as_read != nullptr) append_utf8(*c.text_as_read, syllable);
  if (!c.settings.output_switch) return;
  const int index = find_syllable(roman);
  if (index >= 0) {
    band_put(c.band, Piece::syllable, roman, index);
    return;
  }
  draw_composed(c.band, jamo);
}

// The syllable that conjoining jamo at p compose to (a leading consonant
// and a vowel, perhaps a trailing consonant), with the bytes they take; 0
// when p holds no such sequence. The line is valid UTF-8.
char32_t syllable_of_jamo_at(const char* p, std::size_t n, std::size_t& bytes) {
  auto jamo_at = [&](std::size_t at, char32_t first, char32_t last) -> int {
    if (at + 3 > n || utf8_length(static_cast<unsigned char>(p[at])) != 3) return -1;
    const char32_t ch = decode_utf8(p + at);
    return ch >= first && ch <= last ? static_cast<int>(ch - first) : -1;
  };
  const int leading = jamo_at(0, first_leading, last_leading);
  const int vowel = leading < 0 ? -1 : jamo_at(3, first_vowel, last_vowel);
  if (vowel < 0) return 0;
  const int trailing = jamo_at(6, first_trailing, last_trailing);
  bytes = trailing < 0 ? 6 : 9;
  return hangul_code_point({leading, vowel, trailing + 1});
}
}  // namespace

// A syllable is drawn as its glyph, or its spelling is shown as text (an
// escaped letter, or a spelling of no catalogue syllable in Shift-JIS).
// UTF-8 can draw any modern syllable: a spelling of none in the catalogue
// is drawn by the composition rule, as the syllable typed directly is.
void place_syllable(Band& band, std::string_view spelling, int index, bool drawable) {
  Jamo jamo;
  if ((band.utf8 || index == composed_index) && drawable && index < 0 &&
      parse_roman(spelling, jamo)) {
    draw_composed(band, jamo);
    return;
  }
  band_put(band, drawable ? Piece::syllable : Piece::escaped, spelling, index);
}

bool is_ks_escape(const char* p) {
  if (p[0] != '<' || p[1] != 'k' || p[2] != 's' || p[3] != ':') return false;
  unsigned int first = 0, second = 0;
  return std::sscanf(p, "<ks:%02x%02x>", &first, &second) == 2;
}

bool delim_joins_words(const Settings& s) {
  const auto d = static_cast<unsigned char>(s.delim);
  return latin_on(s) && s.letters_read != Letters_read::as_yv && !s.hangul && d > ' ' && d < 0x7F &&
         !is_letter(s.delim);
}

bool neighbours_count(const Settings& s) { return delim_joins_words(s); }

bool delim_at(const Settings& s, const char* p, std::size_t left) {
  // In UTF-8 only an ASCII delim character is one: a single byte of a
  // longer character is never skipped on its own.
  return left > 0 && *p == s.delim && (!s.utf8_in || static_cast<unsigned char>(s.delim) < 0x80);
}

namespace {

// What the natural mode and -latin make of the run of letters at p, the
// run up to the next boundary: letters, its length; english, that it
// stays text (-latin); split, that it is split as a whole into the
// syllables of c.natural_syllables (the natural mode). Neither where the
// run is left to the reader: a run that holds the nath character or a
// mode string, is followed by "@" (the reader may read on past it), or, to
// the natural mode, is a capitalised run (its own rule applies).
struct Natural_run {
  std::size_t letters = 0;
  bool english = false;
  bool split = false;
};

Natural_run read_natural_run(Converter& c, const char* p, std::size_t n) {
  const Settings& s = c.settings;
  const bool latin = latin_on(s);
  const bool capitalised = begins_capitalised_run(s, p);
  if ((capitalised && !latin) || s.yvoff.view().empty() || is_letter(s.yvoff.view()[0])) return {};
  if (capitalised) {
    // A short word of capitals is an abbreviation, whatever capon cuts.
    const std::size_t whole = letter_run_length(s, p);
    if (count_capitals(p) >= whole && is_unlisted_capitals(std::string_view(p, whole)) &&
        p[whole] != '@')
      return {whole, true, false};
  }
  std::size_t w = 1;
  while (w < n && !is_boundary(s, p + w, s.capon, false)) ++w;
  const std::string_view run(p, w);
  if (p[w] == '@' || run.find(s.nath) != std::string_view::npos) return {};
  int cost = 0;
  const bool split = c.natural.split(run, s.seox, c.natural_syllables, &cost);
  if (latin && reads_as_english(run, split ? std::optional<int>(cost) : std::nullopt))
    return {w, true, false};
  return {w, false, split && s.natural && !capitalised};
}

// The run of letters from p that is read as a whole by the readings of
// whole runs (the Revised Romanization, the keys): up to a non-letter, the
// delim or nath character or the start of the yvoff string. Capitals end no
// run.
std::size_t whole_run_length(const Settings& s, const char* p, std::size_t n) {
  const std::string_view off = s.yvoff.view();
  std::size_t w = 0;
  while (w < n && is_letter(p[w]) && p[w] != s.delim && p[w] != s.nath) {
    if (w > 0 && !off.empty() && p[w] == off[0] && std::strncmp(p + w, off.data(), off.size()) == 0)
      break;
    ++w;
  }
  return w;
}

// A syllable of a whole run, read as its jamo: handed over as a syllable in
// its catalogue spelling, with its index, or composed_index for a syllable
// outside the catalogue, which is drawn by the composition rule as typed
// Hangul is. Returns true: it is a syllable.
template <typename Place>
bool place_read_syllable(char32_t syllable, Place&& place) {
  const Roman spelling = romanize(hangul_jamo(syllable));
  const std::string_view roman = spelling.view();
  const int index = find_syllable(roman);
  place(roman, Piece::syllable, index >= 0 ? index : composed_index);
  return true;
}

// Places syllables, the reading of run. Returns whether the last is handed
// over as a syllable.
template <typename Place>
bool place_rr_syllables(std::span<const Rr_syllable> syllables, std::string_view run,
                        Place&& place) {
  bool last_is_syllable = false;
  for (const Rr_syllable& syllable : syllables) {
    last_is_syllable = place_read_syllable(syllable.syllable, place);
    run.remove_prefix(syllable.letters);
  }
  return last_is_syllable;
}

// Reads a run as the Revised Romanization into c.rr_syllables, with its
// cost. A part of a hyphenated word that no reading covers may end in an h
// that only lengthens its vowel (Jimin-ah): it is read without it.
bool read_rr_part(Converter& c, std::string_view run, bool after_delim, int& cost) {
  if (c.rr.read(run, c.rr_syllables, &cost)) return true;
  const std::size_t n = run.size();
  if (!after_delim || n < 2 || to_lower(run[n - 1]) != 'h' ||
      std::string_view("aeiou").find(to_lower(run[n - 2])) == std::string_view::npos ||
      !c.rr.read(run.substr(0, n - 1), c.rr_syllables, &cost))
    return false;
  ++c.rr_syllables.back().letters;
  return true;
}

// Whether pieces, the keys of a run, read badly: a key that composes no
// syllable, or a syllable of none of the catalogue's 2350, which typed
// Korean seldom makes and English typed on the keys mostly does
// (YouTube: ㅛㅐㅕ쎠ㅠㄷ).
bool keys_read_badly(const std::vector<Keys_piece>& pieces) {
  for (const Keys_piece& piece : pieces)
    if (piece.syllable == 0 || find_syllable(romanize(hangul_jamo(piece.syllable)).view()) < 0)
      return true;
  return false;
}

// Whether -latin keeps a run typed on the keys as text: an English word
// whose keys read badly, or a short word of capitals the hand-made list
// does not hold whose keys leave a lone letter (OK: ㅒㅏ). Capitals are
// the shifted keys too: EO is 떄.
bool keys_read_as_english(std::string_view run, const std::vector<Keys_piece>& pieces) {
  if (is_unlisted_capitals(run))
    return std::any_of(pieces.begin(), pieces.end(),
                       [](const Keys_piece& piece) { return piece.syllable == 0; });
  return keys_read_badly(pieces) && is_english_word(run);
}

// Reads a run as the Revised Romanization (into c.rr_syllables, with its
// cost) or as keys (into c.keys_pieces). False when no reading covers it.
bool read_run(Converter& c, std::string_view run, bool after_delim, int& cost) {
  if (c.settings.letters_read == Letters_read::as_rr)
    return read_rr_part(c, run, after_delim, cost);
  read_keys(run, c.keys_pieces);
  return true;
}

// Whether -latin keeps the run just read by read_run as text.
bool read_run_is_english(const Converter& c, std::string_view run, int cost) {
  return c.settings.letters_read == Letters_read::as_rr ? reads_as_english(run, cost)
                                                        : keys_read_as_english(run, c.keys_pieces);
}

// Places the pieces of the run just read by read_run. Returns whether the
// last is handed over as a syllable.
template <typename Place>
bool place_read_run(Converter& c, std::string_view run, Place&& place) {
  if (c.settings.letters_read == Letters_read::as_rr)
    return place_rr_syllables(c.rr_syllables, run, place);
  bool last_is_syllable = false;
  for (const Keys_piece& piece : c.keys_pieces) {
    const std::string_view letters = run.substr(0, piece.letters);
    if (piece.syllable != 0) {
      last_is_syllable = place_read_syllable(piece.syllable, place);
    } else {
      place(letters, Piece::text, -1);
      last_is_syllable = false;
    }
    run.remove_prefix(piece.letters);
  }
  return last_is_syllable;
}

// Reads the whole run of w letters at p as the Revised Romanization or as
// keys, handing its pieces to place. Returns whether the last piece is a
// syllable; false, placing nothing, when the run does not read. weigh:
// whether -latin weighs the run; a part of a hyphenated word was weighed
// with the whole word.
template <typename Place>
std::optional<bool> read_whole_run(Converter& c, const char* p, std::size_t w, Place&& place,
                                   bool weigh = true, bool after_delim = false) {
  const std::string_view run(p, w);
  int cost = 0;
  if (!read_run(c, run, after_delim, cost)) return std::nullopt;
  // An English word that reads worse as Korean stays text, as the run that
  // no reading covers does.
  if (weigh && latin_on(c.settings) && read_run_is_english(c, run, cost)) return std::nullopt;
  return place_read_run(c, run, place);
}

// What the run is to -latin by itself, read by read_run (whose reading it
// leaves in place). Text that is no English word, or an abbreviation (OK,
// FAQneun, WAL), makes its neighbours neither English nor Korean.
// text, when given: whether -latin keeps the run as text.
Run_kind kind_of_run(Converter& c, std::string_view run, bool* text = nullptr) {
  int cost = 0;
  const bool read = read_run(c, run, false, cost);
  const bool english = !read || read_run_is_english(c, run, cost);
  if (text != nullptr) *text = english;
  // A run that reads and is kept as text is an English word or short
  // capitals.
  if (english)
    return !is_unlisted_capitals(run) && (read || is_english_word(run)) ? Run_kind::english
                                                                        : Run_kind::other;
  const bool both = c.settings.letters_read == Letters_read::as_rr
                        ? is_english_and_korean(run, cost)
                        : run.size() <= 3 && is_english_word(run) && !is_unlisted_capitals(run);
  return both ? Run_kind::ambiguous : Run_kind::korean;
}

// Where the run of letters that ends at end begins, as the line is cut
// into characters; null where the byte before end is no letter of a run
// (the second byte of a Shift-JIS character). Shift-JIS is read from the
// line's start: a byte before a letter may be a lead byte or a second one.
const char* run_start_before(const Settings& s, const char* line, const char* end) {
  const char* start = end;
  if (s.utf8_in) {
    while (start > line && is_letter(start[-1])) --start;
    return start;
  }
  start = nullptr;
  const char* q = line;
  while (q < end) {
    if (is_sjis_lead(static_cast<unsigned char>(*q))) {
      q += 2;
      start = nullptr;
      continue;
    }
    if (!is_letter(*q)) {
      start = nullptr;
    } else if (start == nullptr) {
      start = q;
    }
    ++q;
  }
  return q == end ? start : nullptr;
}

// What the nearest run on one side of the run [begin, end) of line (line_end
// its end) that is not both English and Korean is: its kind, or other where
// the runs stop first (a run that is no plain run of letters one blank
// away: the line's end, punctuation, a hyphenated word).
Run_kind neighbour_on(Converter& c, const char* line, const char* line_end, const char* begin,
                      const char* end, bool left) {
  const char d = c.settings.delim;
  for (int step = 0; step < neighbour_reach; ++step) {
    if (left) {
      if (begin - line < 2 || begin[-1] != ' ' || !is_letter(begin[-2])) return Run_kind::other;
      end = begin - 1;
      begin = run_start_before(c.settings, line, end);
      if (begin == nullptr) return Run_kind::other;
      if (begin - line >= 2 && begin[-1] == d && is_letter(begin[-2])) return Run_kind::other;
    } else {
      if (line_end - end < 2 || *end != ' ' || !is_letter(end[1])) return Run_kind::other;
      begin = end + 1;
      for (end = begin; end < line_end && is_letter(*end);) ++end;
      if (line_end - end >= 2 && *end == d && is_letter(end[1])) return Run_kind::other;
    }
    const Run_kind kind =
        kind_of_run(c, std::string_view(begin, static_cast<std::size_t>(end - begin)));
    if (kind != Run_kind::ambiguous) return kind;
  }
  return Run_kind::other;
}

// Whether a run that is both English and Korean (go, do, i) is English
// where it stands: when the runs beside it are English, on one side at
// least and Korean on neither (Let it go), and Korean otherwise (uri do).
bool neighbours_make_english(Converter& c, const char* line, const char* line_end,
                             const char* begin, const char* end) {
  const Run_kind left = neighbour_on(c, line, line_end, begin, end, true);
  if (left == Run_kind::korean) return false;
  const Run_kind right = neighbour_on(c, line, line_end, begin, end, false);
  return right != Run_kind::korean && (left == Run_kind::english || right == Run_kind::english);
}

// Reads a plain run of w letters at p under the neighbour rule: as -latin
// takes it by itself, unless it is both English and Korean and its
// neighbours make it English. Hands its pieces to place; returns whether
// the last is a syllable, or nullopt where the run stays text.
template <typename Place>
std::optional<bool> read_run_among_neighbours(Converter& c, const char* line, const char* p,
                                              std::size_t w, std::size_t n, Place&& place) {
  const std::string_view run(p, w);
  bool text = false;
  c.run_kind = kind_of_run(c, run, &text);
  if (text) return std::nullopt;
  if (c.run_kind == Run_kind::ambiguous && !c.context_free) {
    if (neighbours_make_english(c, line, p + n, p, p + w)) return std::nullopt;
    // The neighbours were read in the meantime.
    int cost = 0;
    read_run(c, run, false, cost);
  }
  return place_read_run(c, run, place);
}

// A word of runs joined by the delim character (sa-rang, Wi-Fi, Kim
// Il-sung's Il-sung), which -latin decides whole: the letters of each
// part, and the bytes of the parts and the delim characters between them.
// One part where no delim character joins another run, or where more
// parts are joined than a word holds.
struct Joined_word {
  static constexpr std::size_t max_parts = max_joined_parts;
  std::array<std::uint32_t, max_parts> letters{};
  std::size_t parts = 0;
  std::size_t bytes = 0;
};

Joined_word joined_word_at(const Settings& s, const char* p, std::size_t n) {
  Joined_word j;
  for (;;) {
    const std::size_t w = whole_run_length(s, p + j.bytes, n - j.bytes);
    if (j.parts == Joined_word::max_parts) return {{j.letters[0]}, 1, j.letters[0]};
    j.letters[j.parts++] = static_cast<std::uint32_t>(w);
    j.bytes += w;
    if (w == 0 || j.bytes + 1 >= n || p[j.bytes] != s.delim || !is_letter(p[j.bytes + 1])) break;
    ++j.bytes;
  }
  if (j.parts > 1 && j.letters[j.parts - 1] == 0) return {{j.letters[0]}, 1, j.letters[0]};
  return j;
}

// Whether the hyphenated word reads better as English: its letters as one
// word, weighed against the sum of its parts' Korean readings, or against
// none when a part reads as nothing (Wi-Fi, K-pop); typed on the keys, an
// English word of which a part reads badly.
bool joined_reads_as_english(Converter& c, const char* p, const Joined_word& j) {
  if (c.settings.letters_read == Letters_read::as_keys) {
    bool bad = false;
    for (std::size_t i = 0, at = 0; i < j.parts && !bad; at += j.letters[i++] + 1) {
      read_keys(std::string_view(p + at, j.letters[i]), c.keys_pieces);
      bad = keys_read_badly(c.keys_pieces);
    }
    return bad && is_english_word(c.joined);
  }
  // The parts' readings are kept for placing them.
  int sum = 0;
  bool read = true;
  c.joined_syllables.clear();
  for (std::size_t i = 0, at = 0; i < j.parts && read; at += j.letters[i++] + 1) {
    int cost = 0;
    read = read_rr_part(c, std::string_view(p + at, j.letters[i]), i > 0, cost);
    sum += cost;
    c.joined_syllables.insert(c.joined_syllables.end(), c.rr_syllables.begin(),
                              c.rr_syllables.end());
  }
  return reads_as_english(c.joined, read ? std::optional<int>(sum) : std::nullopt);
}

// Whether part, after a hyphen, is a Korean ending that writers hyphenate
// after a Latin word (Linux-eseo, PNG-reul, git-eul): such a word is its
// two runs, each weighed by itself.
bool is_hyphenated_ending(std::string_view part) {
  static constexpr std::string_view endings[] = {
      "e",    "eseo", "eul", "reul", "eun",   "neun",  "i",    "ga",  "wa",  "gwa",    "ro",
      "euro", "ui",   "do",  "man",  "kkaji", "buteo", "hago", "ege", "ida", "imnida", "ya"};
  for (std::string_view e : endings)
    if (part.size() == e.size() && std::equal(part.begin(), part.end(), e.begin(),
                                              [](char a, char b) { return to_lower(a) == b; }))
      return true;
  return false;
}

// Reads the hyphenated word j at p (n bytes left): as text whole, hyphens
// and all, when it reads as English; as the list says when its letters are
// listed; else part by part, each delim character dropped after a
// syllable as everywhere. Returns the bytes taken.
template <typename Place>
std::size_t read_joined_word(Converter& c, const char* p, std::size_t n, const Joined_word& j,
                             Place&& place) {
  c.run_kind = Run_kind::other;
  c.joined.clear();
  for (std::size_t i = 0, at = 0; i < j.parts; at += j.letters[i++] + 1)
    c.joined.append(p + at, j.letters[i]);
  bool last_is_syllable = false;
  if (j.parts == 2 && is_hyphenated_ending(std::string_view(p + j.letters[0] + 1, j.letters[1]))) {
    for (std::size_t i = 0, at = 0; i < 2; at += j.letters[i++] + 1) {
      if (i > 0 && !last_is_syllable) place(std::string_view(p + at - 1, 1), Piece::text, -1);
      const std::string_view part(p + at, j.letters[i]);
      const std::optional<bool> read = read_whole_run(c, p + at, j.letters[i], place);
      if (!read) place(part, Piece::text, -1);
      last_is_syllable = read.value_or(false);
    }
    return j.bytes + (last_is_syllable && delim_at(c.settings, p + j.bytes, n - j.bytes) ? 1 : 0);
  }
  if (joined_reads_as_english(c, p, j)) {
    place(std::string_view(p, j.bytes), Piece::text, -1);
    return j.bytes;
  }
  if (c.settings.letters_read == Letters_read::as_rr && is_listed_spelling(c.joined) &&
      c.rr.read(c.joined, c.rr_syllables)) {
    last_is_syllable = place_rr_syllables(c.rr_syllables, c.joined, place);
  } else {
    std::span<const Rr_syllable> kept(c.joined_syllables);
    for (std::size_t i = 0, at = 0; i < j.parts; at += j.letters[i++]) {
      if (i > 0) {
        if (!last_is_syllable) place(std::string_view(p + at, 1), Piece::text, -1);
        ++at;
      }
      const std::string_view part(p + at, j.letters[i]);
      if (c.settings.letters_read == Letters_read::as_rr) {
        // Each part read as weighed: its syllables' letters add up to it.
        std::size_t count = 0;
        for (std::size_t letters = 0; letters < part.size();) letters += kept[count++].letters;
        last_is_syllable = place_rr_syllables(kept.first(count), part, place);
        kept = kept.subspan(count);
        continue;
      }
      const std::optional<bool> read = read_whole_run(c, p + at, j.letters[i], place, false, i > 0);
      if (!read) place(part, Piece::text, -1);
      last_is_syllable = read.value_or(false);
    }
  }
  return j.bytes + (last_is_syllable && delim_at(c.settings, p + j.bytes, n - j.bytes) ? 1 : 0);
}

// What romanized mode reads at p (n bytes left), handed to place(text,
// kind, index) piece by piece: an item after the nath character; under
// hangul, a run of letters as text; under the readings of whole runs, the
// run; under the natural mode, the run split as
// a whole; else what the syllable reader reads, or a run of letters as
// text. Returns the bytes taken, with a delim character after a syllable;
// 0 when nothing romanized begins at p. reader_until: where a run that the
// natural mode left to the reader ends.
template <typename Place>
std::size_t read_romanized(Converter& c, const char* line, const char* p, std::size_t n,
                           const char*& reader_until, Place&& place) {
  const Settings& s = c.settings;
  auto with_delim = [&](std::size_t taken, bool syllable) {
    return taken + (syllable && delim_at(s, p + taken, n - taken) ? 1 : 0);
  };
  if (s.hangul) {
    // Latin letters are text, whatever reading is set.
    if (const Reading r = read_nath(s, p); r.spelling != nullptr) {
      place(std::string_view(r.spelling, r.length), Piece::escaped, -1);
      return with_delim(r.consumed, true);
    }
    const std::size_t w = letter_run_length(s, p);
    if (w > 0) place(std::string_view(p, w), Piece::text, -1);
    return w;
  }
  if (!c.text_spans.empty() && in_text_span(c.text_spans, static_cast<std::size_t>(p - line))) {
    // Its letters are text; any other byte is one piece of text.
    if (!is_letter(*p)) return 0;
    const std::size_t w =
        s.letters_read != Letters_read::as_yv ? whole_run_length(s, p, n) : letter_run_length(s, p);
    if (w > 0) place(std::string_view(p, w), Piece::text, -1);
    return w;
  }
  if (s.letters_read != Letters_read::as_yv) {
    if (const Reading r = read_nath(s, p); r.spelling != nullptr) {
      place(std::string_view(r.spelling, r.length), Piece::escaped, -1);
      return with_delim(r.consumed, true);
    }
    const std::size_t w = whole_run_length(s, p, n);
    if (w == 0) return 0;
    if (w + 1 < n && p[w] == s.delim && is_letter(p[w + 1]) && delim_joins_words(s)) {
      if (const Joined_word j = joined_word_at(s, p, n); j.parts > 1)
        return read_joined_word(c, p, n, j, place);
    }
    const std::optional<bool> syllable_last =
        neighbours_count(s) ? read_run_among_neighbours(c, line, p, w, n, place)
                            : read_whole_run(c, p, w, place);
    if (syllable_last) return with_delim(w, *syllable_last);
    place(std::string_view(p, w), Piece::text, -1);
    return w;
  }
  if ((s.natural || latin_on(s)) && p >= reader_until && is_letter(*p)) {
    const Natural_run r = read_natural_run(c, p, n);
    if (r.english) {
      place(std::string_view(p, r.letters), Piece::text, -1);
      return r.letters;
    }
    if (r.split) {
      // Each syllable is handed over as one the reader read.
      for (const Natural_syllable& syllable : c.natural_syllables)
        place(syllable.view(), Piece::syllable, find_syllable(syllable.view()));
      return with_delim(r.letters, true);
    }
    reader_until = p + letter_run_length(s, p);
  }
  const Roman_piece r = read_roman_piece(c, line, p, n);
  switch (r.kind) {
    case Roman_piece::none:
      return 0;
    case Roman_piece::letters:
      place(r.text, Piece::text, -1);
      return r.consumed;
    case Roman_piece::syllable:
      place(r.text, r.drawable ? Piece::syllable : Piece::escaped,
            r.drawable ? find_syllable(r.text) : -1);
      return r.consumed + (r.delim_follows ? 1 : 0);
  }
  return 0;
}

}  // namespace

std::size_t convert_from(Converter& c, const char* line, std::size_t length, std::size_t start,
                         bool to_blank) {
  Settings& s = c.settings;
  start_line(c, line, length);
  const char* p = line + start;
  std::size_t n = length - start;
  // A run that the natural mode left to the reader is read by it to its end.
  const char* reader_until = p;
  auto piece = [&](std::size_t bytes) {
    emit(c, std::string_view(p, bytes), Piece::text);
    p += bytes;
    n -= bytes;
  };
  // A blank is a piece of its own unless it is the delim character, which
  // a syllable before it takes.
  const bool stop_at_blank = to_blank && s.delim != ' ';
  while (n > 0) {
    if (stop_at_blank && *p == ' ' && p > line + start) break;
    const auto lead = static_cast<unsigned char>(*p);
    const bool utf8_character = s.utf8_in && lead >= 0x80;
    // In UTF-8 a mode string may begin with any character, so it is looked
    // for before the character is taken as a piece.
    if (utf8_character && switch_mode_at(s, p, n)) continue;
    if (utf8_character) {
      // The line is valid UTF-8: a whole character is here.
      const std::size_t bytes = utf8_length(lead);
      const char32_t ch = decode_utf8(p);
      if (s.inyv && ch >= first_hangul && ch <= last_hangul) {
        emit_hangul(c, ch);
        p += bytes;
        n -= bytes;
        continue;
      }
      std::size_t jamo_bytes = 0;
      if (const char32_t syllable = s.inyv ? syllable_of_jamo_at(p, n, jamo_bytes) : 0;
          syllable != 0) {
        emit_hangul(c, syllable);
        p += jamo_bytes;
        n -= jamo_bytes;
        continue;
      }
      // An emoji sequence is one character, two columns wide.
      piece(std::max(bytes, emoji_sequence_length(std::string_view(p, n))));
      continue;
    }
    if (!s.utf8_in && is_sjis_lead(lead)) {
      piece(n >= 2 ? 2 : n);
      continue;
    }
    if (is_ks_escape(p)) {
      std::size_t bytes = std::min(n, ks_escape_length);
      // Without its ">" the escape may end inside a character: keep it whole.
      while (s.utf8_in && bytes < n && (static_cast<unsigned char>(p[bytes]) & 0xC0) == 0x80)
        ++bytes;
      piece(bytes);
      continue;
    }
    if (switch_mode_at(s, p, n)) continue;
    if (s.inyv) {
      const std::size_t taken = read_romanized(
          c, line, p, n, reader_until,
          [&](std::string_view text, Piece kind, int index) { emit_read(c, text, kind, index); });
      if (taken > 0) {
        p += taken;
        n -= taken;
        continue;
      }
    }
    piece(1);
  }
  return static_cast<std::size_t>(p - line);
}

namespace {

// Reads the run of letters as place_letter_run does, handing each piece to
// place(text, kind, index).
template <typename Place>
void read_letter_run(Converter& c, const char* line, std::size_t length, std::size_t start,
                     std::size_t letters, Place&& place) {
  start_line(c, line, length);
  // Where the natural mode left a run to the reader, the reader reads it.
  const char* reader_until = line + start;
  for (std::size_t at = start; at < start + letters;) {
    const std::size_t taken = read_romanized(c, line, line + at, length - at, reader_until, place);
    if (taken == 0) return;
    at += taken;
  }
}

}  // namespace

Run_placed place_letter_run(Converter& c, Band& band, const char* line, std::size_t length,
                            std::size_t start, std::size_t letters, bool cuts) {
  Run_placed placed;
  // Places one piece. A piece is a glyph when it marks the band as holding
  // one: the mark is taken from a scratch band for each piece and given back.
  read_letter_run(c, line, length, start, letters,
                  [&](std::string_view text, Piece kind, int index) {
                    // The cut after a piece is taken when another follows it.
                    if (cuts && placed.pieces > 0 && placed.pieces <= Word_table::max_pieces &&
                        !laid_cut(band, placed.cut[entry(placed.pieces - 1)]))
                      placed.cuts_fit = false;
                    const bool had_glyph = band.band_has_glyph;
                    if (cuts) band.band_has_glyph = false;
                    if (kind == Piece::text) {
                      band_put(band, Piece::text, text);
                    } else {
                      place_syllable(band, text, index, kind == Piece::syllable);
                    }
                    if (cuts && placed.pieces < Word_table::max_pieces && band.band_has_glyph)
                      placed.glyphs |= std::uint32_t{1} << placed.pieces;
                    if (cuts) band.band_has_glyph = band.band_has_glyph || had_glyph;
                    ++placed.pieces;
                    placed.ends_with_syllable = kind != Piece::text;
                  });
  return placed;
}

int letter_run_glyphs(Converter& c, const char* line, std::size_t length, std::size_t start,
                      std::size_t letters, std::span<std::int16_t, Word_table::max_pieces> glyphs) {
  const Settings& s = c.settings;
  int count = 0;
  if (reads_by_the_rule(s)) {
    // As read_letter_run reads the run, while each piece is a syllable the
    // reader reads: a piece that is the nath character's or begins a
    // capitalised run (its own rule) sends the run the longer way.
    start_line(c, line, length);
    std::size_t at = start;
    for (; at < start + letters; ++count) {
      const char* p = line + at;
      if (*p == s.nath || begins_capitalised_run(s, p)) break;
      const Indexed_reading r = c.reader.read_index(p, static_cast<long>(length - at));
      if (r.index < 0 || count == Word_table::max_pieces) return -1;
      glyphs[static_cast<std::size_t>(count)] = static_cast<std::int16_t>(r.index);
      at += r.consumed;
    }
    if (at >= start + letters) return count;
    count = 0;
  }
  read_letter_run(c, line, length, start, letters, [&](std::string_view, Piece kind, int index) {
    if (count < 0) return;
    if (kind != Piece::syllable || index < 0 || count == Word_table::max_pieces) {
      count = -1;
      return;
    }
    glyphs[static_cast<std::size_t>(count++)] = static_cast<std::int16_t>(index);
  });
  return count;
}
}  // namespace yv

// The settings of a yvts run: every field is named after the keyword that
// sets it and starts at its default. Option words and directive lines
// change them; the converter and the syllable reader read them.
#ifndef YVTS_SETTINGS_SETTINGS_H_
#define YVTS_SETTINGS_SETTINGS_H_

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace yv {

// A string setting: at most 19 bytes.
class Parameter {
 public:
  static constexpr std::size_t capacity = 19;

  constexpr Parameter() = default;
  constexpr Parameter(const char* text) { assign(text); }  // NOLINT: set from literals
  // The bytes past the value stay zero, so that equal values are equal
  // bytes.
  constexpr void assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), capacity));
    bytes_.fill(0);
    std::copy_n(text.data(), length_, bytes_.data());
  }
  constexpr std::string_view view() const { return {bytes_.data(), length_}; }
  constexpr bool empty() const { return length_ == 0; }
  friend constexpr bool operator==(const Parameter& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, capacity> bytes_{};
  std::uint8_t length_ = 0;
};

// Pass modes of directive lines.
enum class Optmode : std::uint8_t {
  optrm,    // drop every directive line
  optdft,   // drop the converter's own directives, pass the others
  optthru,  // pass every directive line
};

// How romanized letters are read: as YV-Roman, as the Revised Romanization
// written by ear, or as the keys of a Korean 2-set keyboard.
enum class Letters_read : std::uint8_t { as_yv, as_rr, as_keys };

// Where a band stands across the output's width.
enum class Align : std::uint8_t { left, center, right };

// Whether English words among romanized Korean stay text: as the reading
// says (with -rr and -keys, and not otherwise), or always, or never.
enum class Latin : std::uint8_t { as_reading, on, off };

// What a run of letters is read and laid out under: the settings that can
// change how a run of letters is read or laid out, and nothing else. Two
// runs of the same letters under equal keys convert to the same pieces and
// the same rows, so the converter's fast path keeps one reading of a word
// for each key. A setting that changes a reading goes here, and so into
// the key: one kept elsewhere would let a word read under one value be
// placed under another.
struct Reading_key {
  Parameter yvon = "]";   // switches romanized mode on
  Parameter yvoff = "[";  // switches it off
  char delim = '-';       // syllable separator, dropped after a syllable
  char nath = '*';        // escapes the letter after it
  bool capon = true;      // capitals end words
  bool seox = false;      // extra spellings of no catalogue syllable
  bool natural = false;   // split runs of letters as a Korean reader would
  bool utf8 = false;      // UTF-8 out instead of Shift-JIS: the glyphs and text
  bool utf8_in = false;   // UTF-8 in instead of Shift-JIS
  Letters_read letters_read = Letters_read::as_yv;
  bool hangul = false;    // Latin letters are text; only Hangul typed is drawn
  Latin latin = Latin::as_reading;

  // Keys are compared as bytes, which the fields fill with no padding, eight
  // at a time: the key of every line costs a few instructions.
  friend bool operator==(const Reading_key& a, const Reading_key& b) {
    constexpr std::size_t n = sizeof(Reading_key);
    static_assert(n >= 8);
    const auto* x = reinterpret_cast<const char*>(&a);
    const auto* y = reinterpret_cast<const char*>(&b);
    std::uint64_t differ = 0;
    auto compare = [&](std::size_t at) {
      std::uint64_t u, v;
      std::memcpy(&u, x + at, 8);
      std::memcpy(&v, y + at, 8);
      differ |= u ^ v;
    };
    for (std::size_t at = 0; at + 8 <= n; at += 8) compare(at);
    if (n % 8 != 0) compare(n - 8);
    return differ == 0;
  }
};
static_assert(std::has_unique_object_representations_v<Reading_key>);

// What standard output gets: the picture as it is written, or one document
// of the whole picture, written once the input has ended.
enum class Document : std::uint8_t { none, svg, html };

// The widths an output may be given, in columns.
inline constexpr int min_width = 20;
inline constexpr int max_width = 1000;
inline constexpr int default_width = 80;

// Reads the N of an option word "width=N": true, with width set, when N is
// a whole number from min_width to max_width.
bool parse_width(const char* word, int& width);

struct Settings : Reading_key {
  bool trans = true;  // convert input lines; off: pass them through
  bool inyv = true;   // romanized mode
  Optmode optmode = Optmode::optdft;
  bool norm = false;
  bool vvoice = false;
  bool dosv = false;
  bool kw = false;
  bool jh = false;
  bool an = false;
  bool kh = false;
  bool vtrig = false;
  Parameter kson;
  Parameter ksoff;
  bool jnew = false;
  bool dump = false;
  bool q = false;             // quiet: no notices from check_ks_flags
  bool output_switch = true;  // the option word silent turns it off
  bool debug1 = false;        // count of lines read
  bool debug2 = false;        // echo of every piece
  bool debug3 = false;        // echo of every string parameter
  bool debug4 = false;
  bool debug5 = false;        // trace of the syllable reader
  int width = default_width;  // columns of the output; bands are written 10 short of it
  Document document = Document::none;
  // Bands break between words, ending by width - 2 (on by default when
  // standard output is a terminal).
  bool wrap = false;
  Align align = Align::left;
};

constexpr const Reading_key& reading_key(const Settings& s) { return s; }

// Whether English words among romanized Korean stay text: by default under
// the readings of whole runs, the Revised Romanization and the keys.
constexpr bool latin_on(const Reading_key& k) {
  return k.latin == Latin::on ||
         (k.latin == Latin::as_reading && k.letters_read != Letters_read::as_yv);
}

}  // namespace yv

#endif  // YVTS_SETTINGS_SETTINGS_H_

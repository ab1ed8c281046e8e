// The settings of a yvts run: every field is named after the keyword that
// sets it and starts at its default. Option words and directive lines
// change them; the converter and the syllable reader read them.
#ifndef YVTS_SETTINGS_SETTINGS_H_
#define YVTS_SETTINGS_SETTINGS_H_

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace yv {

// A string setting: at most 19 bytes.
class Parameter {
 public:
  static constexpr std::size_t capacity = 19;

  constexpr Parameter() = default;
  constexpr Parameter(const char* text) { assign(text); }  // NOLINT: set from literals
  constexpr void assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), capacity));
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
inline constexpr int optrm = 0;    // drop every directive line
inline constexpr int optdft = 1;   // drop the converter's own directives, pass the others
inline constexpr int optthru = 2;  // pass every directive line

struct Settings {
  bool trans = true;  // convert input lines; off: pass them through
  bool inyv = true;   // romanized mode
  int optmode = optdft;
  char delim = '-';       // syllable separator, dropped after a syllable
  char nath = '*';        // escapes the letter after it
  bool capon = false;     // capitals end words; the main program switches it on
  Parameter yvon = "]";   // switches romanized mode on
  Parameter yvoff = "[";  // switches it off
  bool seox = false;      // extra spellings of no catalogue syllable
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
  bool debug5 = false;  // trace of the syllable reader
  bool utf8 = false;    // UTF-8 in and out instead of Shift-JIS
  int width = 80;       // columns of the output; bands are written 10 short of it
  bool natural = false;  // split runs of letters as a Korean reader would
};

}  // namespace yv

#endif  // YVTS_SETTINGS_SETTINGS_H_

// The syllable catalogue: the 2350 Hangul syllables of KS C 5601 in code
// order, their jamo, KS codes and romanizations, and the lookup from a
// romanization to a syllable index.
#ifndef YVTS_DATA_CATALOGUE_H_
#define YVTS_DATA_CATALOGUE_H_

#include <array>
#include <cstddef>
#include <string_view>

namespace yv {

inline constexpr int syllable_count = 2350;

// The three jamo of a syllable, numbered in the orders of the jamo tables
// below (the orders of the Unicode Hangul block); final 0 is no final.
struct Jamo {
  int initial;
  int vowel;
  int final;
};

inline constexpr int initial_count = 19;
inline constexpr int vowel_count = 21;
inline constexpr int final_count = 28;  // with "no final" as number 0

// Where a syllable index or a jamo's number (an int, as they are, -1
// standing for none) finds its entry in the tables numbered by it.
// REQUIRES: number >= 0.
constexpr std::size_t entry(int number) { return static_cast<std::size_t>(number); }

// Romanizations of the jamo; the silent initial and the missing final are "".
extern const std::array<std::string_view, initial_count> initial_roman;
extern const std::array<std::string_view, vowel_count> vowel_roman;
extern const std::array<std::string_view, final_count> final_roman;

// Jamo of the syllable with the given index (0 to 2349).
Jamo syllable_jamo(int index);

// The jamo of a spelling in the catalogue's form (initial, vowel and final
// romanizations joined), whether or not the catalogue holds the syllable:
// true, with jamo set, when text is one.
bool parse_roman(std::string_view text, Jamo& jamo);

// The Hangul syllables of Unicode, U+AC00 to U+D7A3: every syllable of
// modern jamo, in the jamo's orders.
inline constexpr char32_t first_hangul = 0xAC00, last_hangul = 0xD7A3;

// Unicode code point of a syllable made of the given jamo.
constexpr char32_t hangul_code_point(Jamo j) {
  return first_hangul +
         static_cast<char32_t>((j.initial * vowel_count + j.vowel) * final_count + j.final);
}

// The jamo of a Hangul syllable, first_hangul to last_hangul: the inverse
// of hangul_code_point.
constexpr Jamo hangul_jamo(char32_t syllable) {
  const int s = static_cast<int>(syllable - first_hangul);
  return {s / (vowel_count * final_count), s / final_count % vowel_count, s % final_count};
}

// Whether the catalogue holds the syllable of these jamo.
bool is_catalogue_syllable(Jamo j);

// The two bytes of a syllable in KS C 5601 (EUC-KR form). The programs
// never write one: the catalogue is in their order and a KS escape passes
// through unread. The tests read the catalogue against KS C 5601 by it.
struct Ks_code {
  unsigned char first;
  unsigned char second;
};
constexpr Ks_code ks_code(int index) {
  return {static_cast<unsigned char>(0xB0 + index / 94),
          static_cast<unsigned char>(0xA1 + index % 94)};
}

// Romanization of every syllable, indexed by syllable index, then a null
// entry. Each is initial + vowel + final, lower case, 1 to 7 letters.
extern const std::array<const char*, syllable_count + 1> roman_table;

// Index of the syllable whose romanization equals text exactly (case
// sensitive), or -1.
int find_syllable(std::string_view text);

// The number of a jamo's romanization in its table (initial_roman,
// vowel_roman or final_roman), or -1.
template <std::size_t N>
constexpr int jamo_number(const std::array<std::string_view, N>& roman, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i)
    if (roman[i] == text) return static_cast<int>(i);
  return -1;
}

}  // namespace yv

#endif  // YVTS_DATA_CATALOGUE_H_

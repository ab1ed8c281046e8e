// The syllable catalogue: the 2350 Hangul syllables of KS C 5601 in code
// order, their jamo, KS codes and romanizations, and the lookup from a
// romanization to a syllable index.
#ifndef YVTS_DATA_CATALOGUE_H_
#define YVTS_DATA_CATALOGUE_H_

#include <array>
#include <cstddef>
#include <cstdint>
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

// The jamo by name, numbered as in the tables above: each named by its
// romanization there (ㄱ k, ㅋ kh, ㄼ lp, ㄿ lph), the initial ㅇ as silent.
// clang-format off
enum Initial_jamo : int {
  initial_k, initial_kk, initial_n, initial_t, initial_tt, initial_r, initial_m,  // ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ
  initial_p, initial_pp, initial_s, initial_ss, initial_silent, initial_j,        // ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ
  initial_jj, initial_ch, initial_kh, initial_th, initial_ph, initial_h           // ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ
};
enum Vowel_jamo : int {
  vowel_a, vowel_ae, vowel_ya, vowel_yae, vowel_eo, vowel_e, vowel_yeo,  // ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ
  vowel_ye, vowel_o, vowel_wa, vowel_wae, vowel_oe, vowel_yo, vowel_u,   // ㅖ ㅗ ㅘ ㅙ ㅚ ㅛ ㅜ
  vowel_wo, vowel_we, vowel_wi, vowel_yu, vowel_eu, vowel_eui, vowel_i   // ㅝ ㅞ ㅟ ㅠ ㅡ ㅢ ㅣ
};
enum Final_jamo : int {
  final_none, final_k, final_kk, final_ks, final_n, final_nj, final_nh,       // ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ
  final_t, final_l, final_lk, final_lm, final_lp, final_ls, final_lth,        // ㄷ ㄹ ㄺ ㄻ ㄼ ㄽ ㄾ
  final_lph, final_lh, final_m, final_p, final_ps, final_s, final_ss,         // ㄿ ㅀ ㅁ ㅂ ㅄ ㅅ ㅆ
  final_ng, final_j, final_ch, final_kh, final_th, final_ph, final_h          // ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ
};
// clang-format on

// Jamo of the syllable with the given index (0 to 2349).
Jamo syllable_jamo(int index);

// The jamo of a spelling in the catalogue's form (initial, vowel and final
// romanizations joined), whether or not the catalogue holds the syllable:
// true, with jamo set, when text is one.
bool parse_roman(std::string_view text, Jamo& jamo);

// A syllable's spelling in the catalogue's form: 1 to 8 letters (phyaelth;
// at most 7 in the catalogue).
struct Roman {
  std::array<char, 9> letters{};  // ended by a NUL
  std::uint8_t length = 0;
  constexpr std::string_view view() const { return {letters.data(), length}; }
};

// The inverse of parse_roman: the romanizations of the jamo joined (han,
// kkwaeng), whether or not the catalogue holds the syllable.
Roman romanize(Jamo jamo);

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

#include "keys/keys.h"

#include <array>
#include <string_view>

#include "data/catalogue.h"

namespace yv {
namespace {

// The keys that type each jamo, in the catalogue's orders (those of the
// Unicode Hangul block): the 2-set layout, a capital for a shifted key; a
// compound vowel or final is typed as its two parts in turn.
// clang-format off
constexpr std::array<std::string_view, initial_count> initial_keys = {
    "r", "R", "s", "e", "E", "f", "a", "q", "Q", "t",  // ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ ㅂ ㅃ ㅅ
    "T", "d", "w", "W", "c", "z", "x", "v", "g"};      // ㅆ ㅇ ㅈ ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ

constexpr std::array<std::string_view, vowel_count> vowel_keys = {
    "k", "o", "i", "O", "j", "p", "u", "P",  // ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ
    "h", "hk", "ho", "hl", "y",              // ㅗ ㅘ ㅙ ㅚ ㅛ
    "n", "nj", "np", "nl", "b",              // ㅜ ㅝ ㅞ ㅟ ㅠ
    "m", "ml", "l"};                         // ㅡ ㅢ ㅣ

// ㄸ ㅃ ㅉ are no finals.
constexpr std::array<std::string_view, final_count> final_keys = {
    "",                                             // none
    "r", "R", "rt", "s", "sw", "sg", "e",           // ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ ㄷ
    "f", "fr", "fa", "fq", "ft", "fx", "fv", "fg",  // ㄹ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ
    "a", "q", "qt", "t", "T", "d", "w", "c",        // ㅁ ㅂ ㅄ ㅅ ㅆ ㅇ ㅈ ㅊ
    "z", "x", "v", "g"};                            // ㅋ ㅌ ㅍ ㅎ
// clang-format on

// What one key types: its jamo as an initial, a vowel or a final; -1 where
// it types none of that kind.
struct Key {
  std::int8_t initial = -1;
  std::int8_t vowel = -1;
  std::int8_t final = -1;
};

template <std::size_t n>
constexpr void mark_single_keys(const std::array<std::string_view, n>& table,
                                std::array<Key, 128>& keys, std::int8_t Key::*kind) {
  for (std::size_t i = 0; i < n; ++i)
    if (table[i].size() == 1)
      keys[static_cast<unsigned char>(table[i][0])].*kind = static_cast<std::int8_t>(i);
}

constexpr std::array<Key, 128> make_key_table() {
  std::array<Key, 128> keys{};
  mark_single_keys(initial_keys, keys, &Key::initial);
  mark_single_keys(vowel_keys, keys, &Key::vowel);
  mark_single_keys(final_keys, keys, &Key::final);
  return keys;
}

constexpr std::array<Key, 128> key_table = make_key_table();

// By the number of a jamo typed with one key and the next key: the compound
// that the two type, or -1.
template <std::size_t n>
constexpr std::array<std::array<std::int8_t, 128>, n> make_compounds(
    const std::array<std::string_view, n>& table) {
  std::array<std::array<std::int8_t, 128>, n> compounds{};
  for (auto& row : compounds) row.fill(-1);
  for (std::size_t i = 0; i < n; ++i) {
    if (table[i].size() != 2) continue;
    for (std::size_t first = 0; first < n; ++first)
      if (table[first] == table[i].substr(0, 1))
        compounds[first][static_cast<unsigned char>(table[i][1])] = static_cast<std::int8_t>(i);
  }
  return compounds;
}

constexpr auto compound_vowels = make_compounds(vowel_keys);
constexpr auto compound_finals = make_compounds(final_keys);

// The key as the layout reads it: a shifted key with no jamo of its own
// types that of its plain key; a byte that is no letter types nothing.
unsigned char plain_key(char c) {
  const auto key = static_cast<unsigned char>(c);
  if (key >= 128) return 0;
  const Key& k = key_table[key];
  if (key >= 'A' && key <= 'Z' && k.initial < 0 && k.vowel < 0) return key - 'A' + 'a';
  return key;
}

// The syllable being composed and the keys it has taken (one for each
// jamo, two for a compound).
struct Syllable {
  int initial = -1;  // -1: none yet
  int vowel = -1;
  int final = 0;  // 0: none
  int vowel_keys = 0;
  int final_keys = 0;

  bool open() const { return initial >= 0 && vowel >= 0; }
  int letters() const { return (initial >= 0 ? 1 : 0) + vowel_keys + final_keys; }
};

// Keys that compose no syllable join the letters piece before them.
void pass_letters(int letters, std::vector<Keys_piece>& out) {
  if (!out.empty() && out.back().syllable == 0 && out.back().letters + letters <= 255) {
    out.back().letters = static_cast<std::uint8_t>(out.back().letters + letters);
    return;
  }
  out.push_back({0, static_cast<std::uint8_t>(letters)});
}

// Ends the syllable being composed: a syllable if it has an initial and a
// vowel, else its keys pass as typed.
void commit(Syllable& s, std::vector<Keys_piece>& out) {
  const int letters = s.letters();
  if (s.open())
    out.push_back(
        {hangul_code_point({s.initial, s.vowel, s.final}), static_cast<std::uint8_t>(letters)});
  else if (letters > 0)
    pass_letters(letters, out);
  s = Syllable{};
}

// consonant -> final of an open syllable, or the second part of its
// compound final; else the initial of the next syllable.
void add_consonant(Syllable& s, unsigned char key, std::vector<Keys_piece>& out) {
  const Key& k = key_table[key];
  if (s.open() && s.final == 0 && k.final > 0) {
    s.final = k.final;
    s.final_keys = 1;
    return;
  }
  if (s.open() && s.final > 0 && compound_finals[entry(s.final)][key] >= 0) {
    s.final = compound_finals[entry(s.final)][key];
    s.final_keys = 2;
    return;
  }
  commit(s, out);
  s.initial = k.initial;
}

// vowel -> after a final, the vowel of the next syllable, which takes the
// final's last consonant as its initial; the second part of a compound
// vowel; the vowel of a consonant alone; else a vowel alone.
void add_vowel(Syllable& s, unsigned char key, std::vector<Keys_piece>& out) {
  const int vowel = key_table[key].vowel;
  if (s.final > 0) {
    const std::string_view parts = final_keys[entry(s.final)];
    const int moving = key_table[static_cast<unsigned char>(parts.back())].initial;
    s.final = parts.size() == 2 ? key_table[static_cast<unsigned char>(parts[0])].final : 0;
    --s.final_keys;
    commit(s, out);
    s.initial = moving;
  } else if (s.vowel >= 0 && compound_vowels[entry(s.vowel)][key] >= 0) {
    s.vowel = compound_vowels[entry(s.vowel)][key];
    s.vowel_keys = 2;
    return;
  } else if (s.vowel >= 0) {
    commit(s, out);
  }
  s.vowel = vowel;
  s.vowel_keys = 1;
}

}  // namespace

void read_keys(std::string_view run, std::vector<Keys_piece>& out) {
  out.clear();
  Syllable s;
  for (const char c : run) {
    const unsigned char key = plain_key(c);
    if (key_table[key].vowel >= 0) {
      add_vowel(s, key, out);
    } else if (key_table[key].initial >= 0) {
      add_consonant(s, key, out);
    } else {
      commit(s, out);
      pass_letters(1, out);
    }
  }
  commit(s, out);
}

}  // namespace yv

#include "data/catalogue.h"

#include <cstdint>

#include "data/ks_syllables.h"

namespace yv {

constexpr std::array<std::string_view, initial_count> initial_roman = {
    "k",  "kk", "n", "t",  "tt", "r",  "m",  "p",  "pp", "s",
    "ss", "",   "j", "jj", "ch", "kh", "th", "ph", "h"};

constexpr std::array<std::string_view, vowel_count> vowel_roman = {
    "a",  "ae", "ya", "yae", "eo", "e",  "yeo", "ye", "o",   "wa", "wae",
    "oe", "yo", "u",  "wo",  "we", "wi", "yu",  "eu", "eui", "i"};

constexpr std::array<std::string_view, final_count> final_roman = {
    "",    "k",  "kk", "ks", "n",  "nj", "nh", "t",  "l", "lk", "lm", "lp", "ls", "lth",
    "lph", "lh", "m",  "p",  "ps", "s",  "ss", "ng", "j", "ch", "kh", "th", "ph", "h"};

namespace {

// romanize, at compile time too.
constexpr Roman join_romanizations(Jamo j) {
  Roman out;
  for (std::string_view part : {initial_roman[static_cast<std::size_t>(j.initial)],
                                vowel_roman[static_cast<std::size_t>(j.vowel)],
                                final_roman[static_cast<std::size_t>(j.final)]})
    for (char c : part) out.letters[out.length++] = c;
  return out;
}

constexpr std::array<Roman, syllable_count> romanize_all() {
  std::array<Roman, syllable_count> out{};
  for (std::size_t i = 0; i < syllable_count; ++i) out[i] = join_romanizations(ks_syllables[i]);
  return out;
}

constexpr std::array<Roman, syllable_count> romanizations = romanize_all();

// find_syllable: open addressing over the romanizations packed into 64-bit
// keys (one byte a letter), so a lookup is a multiply and a probe or two.
constexpr int slot_bits = 12;
constexpr std::size_t slot_count = std::size_t{1} << slot_bits;
static_assert(slot_count > entry(3 * syllable_count / 2));

// Packs up to 8 bytes of text, stopping at a NUL; length tells how many.
constexpr std::uint64_t pack(std::string_view text, std::size_t& length) {
  std::uint64_t key = 0;
  for (length = 0; length < 8 && length < text.size() && text[length] != '\0'; ++length)
    key |= std::uint64_t{static_cast<unsigned char>(text[length])} << (8 * length);
  return key;
}

constexpr std::size_t slot_of(std::uint64_t key) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - slot_bits));
}

struct Slots {
  std::array<std::uint64_t, syllable_count> key{};
  std::array<std::int16_t, slot_count> index{};  // -1: empty
};

constexpr Slots build_slots() {
  Slots s;
  for (auto& i : s.index) i = -1;
  for (std::size_t i = 0; i < syllable_count; ++i) {
    std::size_t length = 0;
    s.key[i] = pack(romanizations[i].view(), length);
    std::size_t slot = slot_of(s.key[i]);
    while (s.index[slot] != -1) slot = (slot + 1) & (slot_count - 1);
    s.index[slot] = static_cast<std::int16_t>(i);
  }
  return s;
}

constexpr Slots slots = build_slots();

constexpr std::array<const char*, syllable_count + 1> make_roman_table() {
  std::array<const char*, syllable_count + 1> t{};
  for (std::size_t i = 0; i < syllable_count; ++i) t[i] = romanizations[i].letters.data();
  t[syllable_count] = nullptr;
  return t;
}

}  // namespace

constexpr std::array<const char*, syllable_count + 1> roman_table = make_roman_table();

Jamo syllable_jamo(int index) { return ks_syllables[entry(index)]; }

namespace {

// Vowel romanizations are made of these letters, and consonants of none of
// them, so the letters' kinds cut a spelling into its three parts.
constexpr bool is_vowel_letter(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'w' || c == 'y';
}

}  // namespace

bool parse_roman(std::string_view text, Jamo& jamo) {
  std::size_t v = 0;
  while (v < text.size() && !is_vowel_letter(text[v])) ++v;
  std::size_t f = v;
  while (f < text.size() && is_vowel_letter(text[f])) ++f;
  const int initial = jamo_number(initial_roman, text.substr(0, v));
  const int vowel = jamo_number(vowel_roman, text.substr(v, f - v));
  const int final = jamo_number(final_roman, text.substr(f));
  if (initial < 0 || vowel < 0 || final < 0) return false;
  jamo = {initial, vowel, final};
  return true;
}

Roman romanize(Jamo jamo) { return join_romanizations(jamo); }

bool is_catalogue_syllable(Jamo j) { return ((ks_finals[j.initial][j.vowel] >> j.final) & 1) != 0; }

int find_syllable(std::string_view text) {
  std::size_t length = 0;
  const std::uint64_t key = pack(text, length);
  // The text ends at a NUL, as a C string would; romanizations have 1 to 7 letters.
  if (length == 0 || length == 8) return -1;
  for (std::size_t slot = slot_of(key);; slot = (slot + 1) & (slot_count - 1)) {
    const int index = slots.index[slot];
    if (index < 0) return -1;
    if (slots.key[entry(index)] == key) return index;
  }
}

}  // namespace yv

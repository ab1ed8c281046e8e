/*
 * Checks how a romanized syllable is turned into its index, and that the data behind that index
 * agree with each other. The index is the shared key: find_syllable yields it, roman_table holds
 * the spelling at it, syllable_jamo splits it into letters and ks_code turns it into two bytes.
 * Known answers come first, then comparisons with independent sources: a plain linear scan for the
 * lookup, parse_roman for romanize, and the C library's converter for the character set. The
 * constants in the starts table serve both their own check and that scan.
 */
#include "data/catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sjis.h"

namespace yv {
namespace {

// A miss is -1, and the whole text has to match: "ka " with a blank, "Ka" with a capital and
// "kkwaenga", one letter longer than an entry, all miss.
TEST(FindSyllable, KnownAnswers) {
  struct Case {
    const char* text;
    int index;
  };
  const Case cases[] = {
      {"ka", 0},     {"kkwaeng", 236}, {"kha", 1890},
      {"cha", 1778}, {"a", 1353},      {"hing", 2349},  // the last entry
      {"tta", 560},                                     // past all the t syllables from 432
      {"kka", 171},                                     // past all the k syllables from 0
      {"", -1},      {"Ka", -1},       {"ca", -1},
      {"kx", -1},    {"gang", -1},     {"kkwaenga", -1},  // eight letters
      {"ka ", -1},   {"k", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(find_syllable(c.text), c.index) << '"' << c.text << '"';
}

// An embedded NUL cuts the text short even though the view is longer: "hin\0g" gives 2344 as
// "hin", not 2349 as "hing", and "\0ka" counts as empty and misses.
TEST(FindSyllable, TextEndsAtANul) {
  using namespace std::string_view_literals;
  struct Case {
    // The sv literals keep their inner NULs in the length; a view made from a plain const char*
    // would end at the first one and test nothing new.
    std::string_view text;
    int index;
  };
  const Case cases[] = {
      {"ka\0x"sv, 0},   {"han\0"sv, 2210},  {"\0ka"sv, -1},
      {"kk\0"sv, -1},   {"kkwaeng\0"sv, 236}, {"kkwaeng\0a"sv, 236},
      {"h\0ing"sv, -1}, {"hin\0g"sv, 2344},
  };
  for (const Case& c : cases) EXPECT_EQ(find_syllable(c.text), c.index) << c.text.size();
}

// Returning the own index i also rules out that an earlier entry answers for a later one.
TEST(FindSyllable, FindsEveryEntryAtItsOwnIndex) {
  for (int i = 0; i < syllable_count; ++i) EXPECT_EQ(find_syllable(roman_table[i]), i) << i;
}

// Where the lookup of a text starts: the first entry of the initial that its
// first letters name. Longer letters stand first; "" matches every text.
struct Start {
  const char* letters;
  int index;
  const char* first_entry;
};
// Order matters, since the first match wins: with "k" before "kh", the text "kha" would start at
// 0. Doubled letters have no line of their own, so "kka" starts at 0 with "k" and is reached at
// 171.
constexpr Start starts[] = {
    {"kh", 1890, "kha"}, {"k", 0, "ka"},    {"n", 291, "na"},  {"th", 1997, "tha"},
    {"t", 432, "ta"},    {"r", 646, "ra"},  {"m", 773, "ma"},  {"ph", 2103, "pha"},
    {"p", 902, "pa"},    {"s", 1104, "sa"}, {"j", 1561, "ja"}, {"c", 1778, "cha"},
    {"h", 2208, "ha"},   {"", 1353, "a"},
};

TEST(FindSyllable, StartIndicesAreTheFirstEntriesOfTheirInitials) {
  for (const Start& s : starts) {
    EXPECT_STREQ(roman_table[s.index], s.first_entry);
    // The entry before a start must belong to another initial, or the start would lie too late;
    // index 0 has no entry before it.
    if (s.index > 0) {
      EXPECT_NE(syllable_jamo(s.index - 1).initial, syllable_jamo(s.index).initial)
          << s.first_entry;
    }
  }
}

// The plain scan: from the start index of the text's first letters, compare
// with every entry up to the null entry.
int scan_from_start(const char* text) {
  int i = 0;
  for (const Start& s : starts) {
    // Comparing zero letters gives equality, so the last line, "", takes whatever is left, vowels
    // and foreign letters alike, and the loop always ends by a match.
    if (std::strncmp(text, s.letters, std::strlen(s.letters)) == 0) {
      i = s.index;
      break;
    }
  }
  // The scan doesn't stop where the initial changes, which is how "tta" is found at 560 from the
  // start at 432.
  for (; roman_table[i] != nullptr; ++i)
    if (std::strcmp(text, roman_table[i]) == 0) return i;
  return -1;
}

TEST(FindSyllable, AgreesWithThePlainScan) {
  std::set<std::string> texts;
  for (int i = 0; i < syllable_count; ++i) {
    const std::string entry = roman_table[i];
    texts.insert(entry);
    // Proper prefixes, the empty one included: "hing" adds "", "h", "hi" and "hin", of which some
    // are entries themselves.
    for (std::size_t n = 0; n < entry.size(); ++n) texts.insert(entry.substr(0, n));
    for (char c = 'a'; c <= 'z'; ++c) texts.insert(entry + c);
    // A letter in front can make another entry: "k" before "ka" is "kka", index 171.
    for (char c : std::string("aky")) texts.insert(c + entry);
    std::string upper = entry;
    upper[0] = static_cast<char>(upper[0] - 0x20);
    texts.insert(upper);
    // Clearing the bit leaves the first letter, already a capital, as it is; subtracting 0x20
    // again would spoil it.
    for (char& c : upper) c = static_cast<char>(c & ~0x20);
    texts.insert(upper);
    texts.insert(entry + entry);
    texts.insert(entry + "1");
    texts.insert(entry + " ");
  }
  texts.insert("kkwaengkkwaeng");
  texts.insert("abcdefghijklmnopqrstuvwxyz");
  // Bytes above 0x7F are negative where char is signed, so they try any step that uses a letter as
  // a number.
  texts.insert("\x83\x74\x83\x67");
  texts.insert("1");

  int misses = 0;
  for (const std::string& t : texts) {
    const int expected = scan_from_start(t.c_str());
    ASSERT_EQ(find_syllable(t.c_str()), expected) << '"' << t << '"';
    misses += expected == -1;
  }
  EXPECT_GT(misses, 10000);  // the set is mostly misses
}

TEST(RomanTable, Entries) {
  EXPECT_EQ(roman_table[syllable_count], nullptr);
  std::set<std::string> distinct;
  for (int i = 0; i < syllable_count; ++i) {
    // This has to stop the test, because building a std::string from a null pointer is undefined.
    ASSERT_NE(roman_table[i], nullptr) << i;
    const std::string entry = roman_table[i];
    EXPECT_GE(entry.size(), 1u) << i;
    EXPECT_LE(entry.size(), 7u) << i;
    for (char c : entry) EXPECT_TRUE(c >= 'a' && c <= 'z') << i << ' ' << entry;
    distinct.insert(entry);
  }
  // With a spelling held twice, the lookup could give just one of the two indices.
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(syllable_count));
  EXPECT_STREQ(roman_table[0], "ka");
  EXPECT_STREQ(roman_table[236], "kkwaeng");
  EXPECT_STREQ(roman_table[1353], "a");
  EXPECT_STREQ(roman_table[2349], "hing");
}

TEST(JamoRomanization, Tables) {
  // A blank follows each spelling, so an empty one still shows: the silent initial is the double
  // blank between "ss" and "j", and the missing final is the leading blank.
  auto joined = [](const auto& table) {
    std::string s;
    for (std::string_view r : table) s += std::string(r) + ' ';
    return s;
  };
  EXPECT_EQ(joined(initial_roman), "k kk n t tt r m p pp s ss  j jj ch kh th ph h ");
  EXPECT_EQ(joined(vowel_roman), "a ae ya yae eo e yeo ye o wa wae oe yo u wo we wi yu eu eui i ");
  EXPECT_EQ(joined(final_roman),
            " k kk ks n nj nh t l lk lm lp ls lth lph lh m p ps s ss ng j ch kh th ph h ");
}

// The names say which jamo they stand for: each is its romanization.
TEST(JamoRomanization, NamesAreTheirRomanizations) {
  struct Name {
    int jamo;
    std::string_view roman;
  };
  const Name initials[] = {
      {initial_k, "k"},   {initial_kk, "kk"}, {initial_n, "n"},   {initial_t, "t"},
      {initial_tt, "tt"}, {initial_r, "r"},   {initial_m, "m"},   {initial_p, "p"},
      {initial_pp, "pp"}, {initial_s, "s"},   {initial_ss, "ss"}, {initial_silent, ""},
      {initial_j, "j"},   {initial_jj, "jj"}, {initial_ch, "ch"}, {initial_kh, "kh"},
      {initial_th, "th"}, {initial_ph, "ph"}, {initial_h, "h"}};
  const Name vowels[] = {{vowel_a, "a"},   {vowel_ae, "ae"}, {vowel_ya, "ya"},   {vowel_yae, "yae"},
                         {vowel_eo, "eo"}, {vowel_e, "e"},   {vowel_yeo, "yeo"}, {vowel_ye, "ye"},
                         {vowel_o, "o"},   {vowel_wa, "wa"}, {vowel_wae, "wae"}, {vowel_oe, "oe"},
                         {vowel_yo, "yo"}, {vowel_u, "u"},   {vowel_wo, "wo"},   {vowel_we, "we"},
                         {vowel_wi, "wi"}, {vowel_yu, "yu"}, {vowel_eu, "eu"},   {vowel_eui, "eui"},
                         {vowel_i, "i"}};
  const Name finals[] = {{final_none, ""}, {final_k, "k"},     {final_kk, "kk"},   {final_ks, "ks"},
                         {final_n, "n"},   {final_nj, "nj"},   {final_nh, "nh"},   {final_t, "t"},
                         {final_l, "l"},   {final_lk, "lk"},   {final_lm, "lm"},   {final_lp, "lp"},
                         {final_ls, "ls"}, {final_lth, "lth"}, {final_lph, "lph"}, {final_lh, "lh"},
                         {final_m, "m"},   {final_p, "p"},     {final_ps, "ps"},   {final_s, "s"},
                         {final_ss, "ss"}, {final_ng, "ng"},   {final_j, "j"},     {final_ch, "ch"},
                         {final_kh, "kh"}, {final_th, "th"},   {final_ph, "ph"},   {final_h, "h"}};
  // Spellings within a table differ, so each constant is pinned to one place: initial_silent must
  // be 11, the place of "".
  for (const Name& n : initials) EXPECT_EQ(initial_roman[n.jamo], n.roman) << n.jamo;
  for (const Name& n : vowels) EXPECT_EQ(vowel_roman[n.jamo], n.roman) << n.jamo;
  for (const Name& n : finals) EXPECT_EQ(final_roman[n.jamo], n.roman) << n.jamo;
}

// romanize gives every modern syllable the spelling that parse_roman reads
// back, and the catalogue's syllables their entries of roman_table.
TEST(Romanize, InvertsParseRoman) {
  EXPECT_EQ(romanize({initial_h, vowel_a, final_n}).view(), "han");
  EXPECT_EQ(romanize({initial_kk, vowel_wae, final_ng}).view(), "kkwaeng");
  EXPECT_EQ(romanize({initial_silent, vowel_eui, final_none}).view(), "eui");
  // Eight letters, one more than the longest catalogue entry, so the buffer in Roman must hold
  // eight and the closing NUL.
  EXPECT_EQ(romanize({initial_ph, vowel_yae, final_lth}).view(), "phyaelth");
  for (char32_t c = first_hangul; c <= last_hangul; ++c) {
    const Roman roman = romanize(hangul_jamo(c));
    EXPECT_EQ(roman.letters[roman.length], '\0');
    Jamo back{};
    ASSERT_TRUE(parse_roman(roman.view(), back)) << roman.view();
    EXPECT_EQ(hangul_code_point(back), c) << roman.view();
  }
  for (int i = 0; i < syllable_count; ++i)
    EXPECT_EQ(romanize(syllable_jamo(i)).view(), roman_table[i]) << i;
}

TEST(KsCode, KnownAnswers) {
  struct Case {
    int index;
    unsigned char first;
    unsigned char second;
  };
  // A row has 94 cells: index 93 ends the first at 0xA1 + 93 = 0xFE, 94 opens the next, and 2349 =
  // 24 * 94 + 93 gives 0xC8, 0xFE.
  const Case cases[] = {
      {0, 0xB0, 0xA1},
      {93, 0xB0, 0xFE},
      {94, 0xB1, 0xA1},
      {2349, 0xC8, 0xFE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ks_code(c.index).first, c.first) << c.index;
    EXPECT_EQ(ks_code(c.index).second, c.second) << c.index;
  }
}

// The whole syllable set against the C library's EUC-KR converter: index i
// is the KS code of row 0xB0 + i / 94, cell 0xA1 + i % 94.
TEST(SyllableSet, MatchesEucKrConverter) {
  for (int i = 0; i < syllable_count; ++i) {
    const std::string ks = {static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)};
    ASSERT_EQ(ks_code(i).first, static_cast<unsigned char>(ks[0])) << i;
    ASSERT_EQ(ks_code(i).second, static_cast<unsigned char>(ks[1])) << i;
    bool ok = false;
    const std::string utf32 = test::iconv_convert("UTF-32LE", "EUC-KR", ks, ok);
    ASSERT_TRUE(ok && utf32.size() == 4) << i;
    char32_t code_point = 0;
    // UTF-32LE puts the lowest byte first, so the bytes are taken from the last: 00 AC 00 00
    // becomes 0xAC00. The cast keeps a byte such as AC from being sign-extended.
    for (int b = 3; b >= 0; --b)
      code_point = (code_point << 8) | static_cast<unsigned char>(utf32[b]);

    const Jamo j = syllable_jamo(i);
    ASSERT_EQ(code_point, hangul_code_point(j)) << i << ' ' << roman_table[i];
    EXPECT_EQ(std::string(roman_table[i]), std::string(initial_roman[j.initial]) +
                                               std::string(vowel_roman[j.vowel]) +
                                               std::string(final_roman[j.final]))
        << i;
  }
}

}  // namespace
}  // namespace yv

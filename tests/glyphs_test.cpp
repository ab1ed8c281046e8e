/*
 * Compares the stored glyph table with pictures written out by hand and with what the composition
 * rule draws. A syllable's index ties everything together: the same number selects its glyph in
 * glyph_table, its spelling in roman_table and, through syllable_jamo, the letters given to
 * compose_glyph. Expected rows are written in UTF-8 and converted to Shift-JIS before comparing,
 * so equality is byte for byte; failure messages convert back. The rule examples and the list of
 * hand-drawn exceptions together split the table into glyphs that must equal the rule and glyphs
 * that must differ from it, and the later tests sweep the whole table for counts, widths and
 * permitted characters.
 */
#include "data/glyphs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue.h"
#include "sjis.h"

namespace yv {
namespace {

using test::from_sjis;
using test::sjis;
using test::sjis_rows;

// Copies the first count rows into strings so that two glyphs compare with ==. An empty top row is
// kept, which is why most expected pictures begin with "".
std::vector<std::string> rows_of(const Glyph& g) {
  std::vector<std::string> out;
  for (std::size_t r = 0; r < g.count; ++r) out.emplace_back(g.row(r));
  return out;
}

// Puts each row in quotes, so leading blanks and an empty top row stay visible in a failure
// message: "ka" shows as "" "フト".
std::string shown(const std::vector<std::string>& rows) {
  std::string s;
  for (const std::string& r : rows) s += '"' + from_sjis(r) + "\" ";
  return s;
}

// EXPECT_NE records the failure but does not stop the test, so -1 is still returned and the caller
// has to check for it before indexing a table.
int index_of(const char* roman) {
  const int i = find_syllable(roman);
  EXPECT_NE(i, -1) << roman << " is not in the catalogue";
  return i;
}

// Rows run from top to bottom, and leading blanks are part of the picture: each one is a column,
// while a full-width character fills two.
struct Example {
  const char* roman;
  std::vector<std::string_view> rows;
};

// Glyphs that the composition rule draws.
const Example rule_examples[] = {
    // an initial beside its vowel
    {"ka", {"", "フト"}},
    {"na", {"", "レト"}},
    {"ha", {"ニ", "○ト"}},
    {"kke", {"", "フフ-ll"}},
    // an initial above its vowel
    {"kho", {"＿", "-丿", "亠"}},
    {"tto", {"", "匚匚", " 亠"}},
    {"kkyo", {"", "フフ", " |/", " ￣"}},
    {"jo", {"", "ス", "亠"}},
    {"kkeu", {"", "フフ", " 一"}},
    // initial and vowel merged
    {"ku", {"", "フ", "丁"}},
    {"kwe", {"", "フ", "丁-ll"}},
    {"kwa", {"", "ヱト"}},
    {"kwae", {"", "ヱＨ"}},
    {"koe", {"", "ヱ｜"}},
    {"keu", {"", "ユ"}},
    {"keui", {"", "ユ｜"}},
    {"kyu", {"", "ユ", "/|"}},
    {"kkyu", {"", "ユユ", " /|"}},
    {"kkeuk", {"", "ユユ", " フ"}},
    {"jwa", {"", "丕ト"}},
    {"jwae", {"", "丕Ｈ"}},
    {"joe", {"", "丕｜"}},
    {"jok", {"", "丕", "フ"}},
    {"jon", {"", "丕", "Ｌ"}},   // no 亡
    {"jos", {"", "丕", "人"}},   // no 大
    {"keun", {"", "ユ", "Ｌ"}},  // no 匸
    // vowel and final merged
    {"kon", {"＿", " 丿", "亡"}},
    {"kkon", {"", "フフ", " 亡"}},
    {"nos", {"", "Ｌ", "大"}},
    {"hos", {"ニ", "○", "大"}},
    {"kos", {"＿", " 丿", "亠", "人"}},  // not with k
    {"neun", {"", "Ｌ", "匸"}},
    {"kkeun", {"", "フフ", " 匸"}},
    {"kheun", {"＿", "-丿", "匸"}},
    {"teun", {"", "匚", "一", "Ｌ"}},  // not with t
    {"euh", {"", "○", "三", "○"}},
    // a final centred under the last body row
    {"kak", {"", "フト", " フ"}},
    {"kalk", {"", "フト", "己フ"}},
    {"kyaen", {"", "フl=l", "  Ｌ"}},
    {"kkek", {"", "フフ-ll", "   フ"}},
    {"kkwak", {"", "フフ", " 亠ト", "  フ"}},
    {"kah", {"", "フト", " ニ", " ○"}},
    {"jjanh", {"", "ススト", " Ｌニ", "   ○"}},
    {"han", {"ニ", "○ト", " Ｌ"}},
    {"keul", {"", "ユ", "己"}},
    // a final wider than the row above it moves the rows above right
    {"kulk", {"", " フ", " 丁", "己フ"}},
    {"kolh", {" ＿", "  丿", " 亠", "己ニ", "  ○"}},
    {"kolm", {" ＿", "  丿", " 亠", "己口"}},
    {"holth", {" ニ", " ○", " 亠", "己Ｅ"}},
    // neighbours of the hand-drawn glyphs
    {"ttess", {"", "[匚-ll", " 人人"}},
    {"peok", {"", "廿-l", " フ"}},
    {"peon", {"", "廿-l", " Ｌ"}},
    {"peos", {"", "廿-l", " 人"}},
    {"peolm", {"", "廿-l", "己口"}},
    {"pyeos", {"", "廿=l", " 人"}},
    {"pyeoss", {"", "廿=l", "人人"}},
    {"nes", {"", "Ｌ-ll", "  人"}},
    {"kess", {"", "フ-ll", " 人人"}},
    {"ttwa", {"", "匚匚", " 亠ト"}},
    {"yeol", {"", "○=l", " 己"}},
    {"yeom", {"", "○=l", " 口"}},
    {"myun", {"", "口", "TT", "Ｌ"}},
    {"myul", {"", "口", "TT", "己"}},
    // the remaining initials
    {"ppa", {"", "丗ト"}},
    {"ssa", {"", "从ト"}},
    {"ja", {"", "スト"}},
    {"cha", {"", "大ト"}},
    {"kha", {"", "ヲト"}},
    {"tha", {"", "Ｅト"}},
    {"pha", {"", "立ト"}},
};

TEST(GlyphTable, RuleExamples) {
  for (const Example& e : rule_examples) {
    const int i = index_of(e.roman);
    if (i < 0) continue;
    const std::vector<std::string> rows = rows_of(glyph_table[i]);
    EXPECT_EQ(rows, sjis_rows(e.rows)) << e.roman << ": " << shown(rows);
    // Composing again from the letters must give the rows just read from the table, so a
    // hand-drawn glyph listed among the rule examples would fail here.
    EXPECT_EQ(rows_of(compose_glyph(syllable_jamo(i))), rows) << e.roman;
  }
}

// Pins the numbering that hand_drawn relies on. "ttess" at 598 is the gap between "ttes" (597) and
// "tteng" (599) there: its neighbours are drawn by hand, while it follows the rule.
TEST(GlyphTable, IndicesOfNamedGlyphs) {
  EXPECT_EQ(find_syllable("han"), 2210);
  EXPECT_EQ(find_syllable("keul"), 152);
  EXPECT_EQ(find_syllable("kess"), 57);
  EXPECT_EQ(find_syllable("peok"), 932);
  EXPECT_EQ(find_syllable("peon"), 933);
  EXPECT_EQ(find_syllable("ttess"), 598);
}

struct Hand_drawn {
  int index;
  const char* roman;
  std::vector<std::string_view> rows;
  std::vector<std::string_view> rule_rows;  // what the rule would draw
};

// Example: the rule sets the フ of "ttek" after two blanks, the table after three. A new entry also
// needs the expected count of 27 in IsTheRuleEverywhereElse raised.
const Hand_drawn hand_drawn[] = {
    // final one column further right
    {592, "ttek", {"", "[匚-ll", "   フ"}, {"", "[匚-ll", "  フ"}},
    {593, "tten", {"", "[匚-ll", "   Ｌ"}, {"", "[匚-ll", "  Ｌ"}},
    {594, "ttel", {"", "[匚-ll", "   己"}, {"", "[匚-ll", "  己"}},
    {595, "ttem", {"", "[匚-ll", "   口"}, {"", "[匚-ll", "  口"}},
    {596, "ttep", {"", "[匚-ll", "   廿"}, {"", "[匚-ll", "  廿"}},
    {597, "ttes", {"", "[匚-ll", "   人"}, {"", "[匚-ll", "  人"}},
    {599, "tteng", {"", "[匚-ll", "   ○"}, {"", "[匚-ll", "  ○"}},
    {934, "peot", {"", "廿-l", "  匚"}, {"", "廿-l", " 匚"}},
    {935, "peol", {"", "廿-l", "  己"}, {"", "廿-l", " 己"}},
    {937, "peom", {"", "廿-l", "  口"}, {"", "廿-l", " 口"}},
    {938, "peop", {"", "廿-l", "  廿"}, {"", "廿-l", " 廿"}},
    {940, "peong", {"", "廿-l", "  ○"}, {"", "廿-l", " ○"}},
    {941, "peoj", {"", "廿-l", "  ス"}, {"", "廿-l", " ス"}},
    {953, "pyeok", {"", "廿=l", "  フ"}, {"", "廿=l", " フ"}},
    {954, "pyeon", {"", "廿=l", "  Ｌ"}, {"", "廿=l", " Ｌ"}},
    {955, "pyeol", {"", "廿=l", "  己"}, {"", "廿=l", " 己"}},
    {956, "pyeop", {"", "廿=l", "  廿"}, {"", "廿=l", " 廿"}},
    {959, "pyeong", {"", "廿=l", "  ○"}, {"", "廿=l", " ○"}},
    {960, "pyeoth", {"", "廿=l", "  Ｅ"}, {"", "廿=l", " Ｅ"}},
    // final one column further left
    {137, "kwes", {"", "フ", "丁-ll", " 人"}, {"", "フ", "丁-ll", "  人"}},
    {343, "ness", {"", "Ｌ-ll", "人人"}, {"", "Ｌ-ll", " 人人"}},
    {481, "tess", {"", "匚-ll", "人人"}, {"", "匚-ll", " 人人"}},
    {526, "tweng", {"", "匚", "丁-ll", " ○"}, {"", "匚", "丁-ll", "  ○"}},
    {608, "ttwal", {"", "匚匚", " 亠ト", " 己"}, {"", "匚匚", " 亠ト", "  己"}},
    // other pieces
    {1424, "yeolp", {"", "Ｏ=l", "己廿"}, {"", "○=l", "己廿"}},
    {1430, "yeong", {"", "Ｏ=l", " Ｏ"}, {"", "○=l", " ○"}},
    {882, "myum", {"", "口", "＿", "/|", " 口"}, {"", "口", "TT", "口"}},
};

TEST(GlyphTable, HandDrawnGlyphs) {
  for (const Hand_drawn& h : hand_drawn) {
    // Catches a shifted catalogue first: if an index no longer names its syllable, the row
    // mismatches below come from the numbering and not from the drawing.
    EXPECT_STREQ(roman_table[h.index], h.roman);
    const std::vector<std::string> rows = rows_of(glyph_table[h.index]);
    EXPECT_EQ(rows, sjis_rows(h.rows)) << h.roman << ": " << shown(rows);
    const std::vector<std::string> rule = rows_of(compose_glyph(syllable_jamo(h.index)));
    EXPECT_EQ(rule, sjis_rows(h.rule_rows)) << h.roman << ": " << shown(rule);
  }
}

TEST(GlyphTable, IsTheRuleEverywhereElse) {
  std::set<int> drawn;
  for (const Hand_drawn& h : hand_drawn) drawn.insert(h.index);
  // A set drops duplicates, so an index entered twice in hand_drawn would leave fewer than 27.
  // ASSERT stops here because the loop below depends on this set being right.
  ASSERT_EQ(drawn.size(), 27u);
  for (int i = 0; i < syllable_count; ++i) {
    const std::vector<std::string> rule = rows_of(compose_glyph(syllable_jamo(i)));
    if (drawn.count(i) != 0) {
      // An exception has to differ from the rule; an entry that the rule already draws the same
      // way does not belong in hand_drawn.
      EXPECT_NE(rows_of(glyph_table[i]), rule) << roman_table[i];
    } else {
      EXPECT_EQ(rows_of(glyph_table[i]), rule) << roman_table[i];
    }
  }
}

TEST(GlyphTable, Statistics) {
  std::map<int, int> by_row_count;
  std::map<std::string, int> by_top_row;
  int widest = 0;
  std::set<std::string> seven_wide;
  for (int i = 0; i < syllable_count; ++i) {
    const Glyph& g = glyph_table[i];
    ++by_row_count[g.count];
    // Leading blanks count in the key, so " ニ" and "ニ" are tallied apart; the shifted form occurs
    // where a wide final pushes the rows above it right, as in "holth".
    ++by_top_row[from_sjis(g.row(0))];
    for (std::size_t r = 0; r < g.count; ++r) {
      widest = std::max(widest, g.rows[r].width());
      // Seven columns are reached by, for example, フフ-ll: two full-width characters make four, and
      // three ASCII characters make the rest.
      if (g.rows[r].width() == 7) seven_wide.insert(roman_table[i]);
    }
  }
  // Each syllable adds one to each map, so both sets of numbers sum to 2350. Redrawing a glyph
  // with another row count moves two of these figures at once.
  EXPECT_EQ(by_row_count, (std::map<int, int>{{2, 157}, {3, 1317}, {4, 827}, {5, 49}}));
  EXPECT_EQ(by_top_row, (std::map<std::string, int>{
                            {"", 2138}, {"ニ", 138}, {" ニ", 4}, {"＿", 67}, {" ＿", 3}}));
  EXPECT_EQ(widest, 7);

  // The kk and jj syllables with e or ye, and no others.
  std::set<std::string> kk_jj_e_ye;
  // The expected set is built from the letters, independently of the drawn widths, so a missing
  // wide syllable and an unexpected one both show up.
  for (int i = 0; i < syllable_count; ++i) {
    const Jamo j = syllable_jamo(i);
    if ((initial_roman[j.initial] == "kk" || initial_roman[j.initial] == "jj") &&
        (vowel_roman[j.vowel] == "e" || vowel_roman[j.vowel] == "ye"))
      kk_jj_e_ye.insert(roman_table[i]);
  }
  // Two empty sets would also compare equal; requiring "kke" by name rules that out.
  EXPECT_TRUE(seven_wide.count("kke") == 1);
  EXPECT_EQ(seven_wide, kk_jj_e_ye);
}

// The characters the rows may hold, as UTF-8 and as Shift-JIS code.
struct Glyph_char {
  const char* utf8;
  // The lead byte is in the high eight bits and the second byte in the low eight: 0x8374 becomes
  // the bytes 83 74.
  unsigned code;
};
// ○ (0x819B) and Ｏ (0x826E) look alike but are separate entries. The list has to be exact, since
// an entry that no glyph uses fails the test as well.
constexpr Glyph_char glyph_chars[] = {
    {"フ", 0x8374}, {"Ｌ", 0x826B}, {"ス", 0x8358}, {"ト", 0x8367}, {"レ", 0x838C}, {"大", 0x91E5},
    {"Ｈ", 0x8267}, {"匚", 0x99B7}, {"ヲ", 0x8392}, {"｜", 0x8162}, {"己", 0x8CC8}, {"Ｅ", 0x8264},
    {"亠", 0x98B3}, {"口", 0x8CFB}, {"立", 0x97A7}, {"丁", 0x929A}, {"廿", 0x93F9}, {"ニ", 0x836A},
    {"一", 0x88EA}, {"丗", 0x99C0}, {"ヱ", 0x8391}, {"￣", 0x8150}, {"人", 0x906C}, {"ユ", 0x8386},
    {"＿", 0x8151}, {"从", 0x98B8}, {"丕", 0x98A1}, {"丿", 0x98A6}, {"○", 0x819B},  {"亡", 0x9653},
    {"匸", 0x99BC}, {"三", 0x8E4F}, {"Ｏ", 0x826E},
};
// The blank is left out on purpose: characters() skips leading ones, so a blank between two
// characters of a row would be reported as not allowed.
constexpr std::string_view ascii_chars = "l-=T|/[";

// Shift-JIS characters that begin in these ranges take two bytes. The parameter is unsigned
// because a plain char may be negative from 0x80 up, and the comparisons would then fail.
bool is_lead_byte(unsigned char c) {
  return (c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The characters of a row after its leading blanks, one string each.
std::vector<std::string> characters(std::string_view row) {
  std::vector<std::string> out;
  // For an empty row this is npos, the largest value, so the loop does not run and the result is
  // empty.
  std::size_t i = row.find_first_not_of(' ');
  while (i < row.size()) {
    // Rows must be walked from the front, because a second byte can equal an ASCII letter: フ is 83
    // 74, and 74 alone is "t".
    const std::size_t n = is_lead_byte(static_cast<unsigned char>(row[i])) ? 2 : 1;
    out.emplace_back(row.substr(i, n));
    i += n;
  }
  return out;
}

TEST(GlyphTable, RowsUseOnlyTheGlyphCharacters) {
  std::set<std::string> allowed;
  for (const Glyph_char& c : glyph_chars) {
    const std::string code = {static_cast<char>(c.code >> 8), static_cast<char>(c.code & 0xFF)};
    ASSERT_EQ(sjis(c.utf8), code) << c.utf8;  // the helper gives the listed codes
    allowed.insert(code);
  }
  for (char c : ascii_chars) allowed.insert(std::string(1, c));

  std::set<std::string> used;
  for (int i = 0; i < syllable_count; ++i) {
    const Glyph& g = glyph_table[i];
    ASSERT_GE(g.count, 2) << roman_table[i];
    ASSERT_LE(g.count, 5) << roman_table[i];
    for (std::size_t r = 0; r < g.count; ++r) {
      const std::string_view row = g.row(r);
      // Bytes stand for columns here, as a two-byte character is also two columns wide.
      EXPECT_LE(row.size(), 7u) << roman_table[i];
      // Only the top row may be empty, as it is for syllables with nothing above the body, such as
      // "ka".
      if (r > 0) {
        EXPECT_FALSE(row.empty()) << roman_table[i] << " row " << r;
      }
      for (const std::string& c : characters(row)) {
        EXPECT_TRUE(allowed.count(c) == 1)
            << roman_table[i] << " row " << r << ": \"" << from_sjis(row) << '"';
        used.insert(c);
      }
    }
  }
  EXPECT_EQ(used, allowed);  // and every one of them is drawn somewhere
}

// A laid-out word placed in parts finds where a part's shown bytes end by
// going back over blanks: that holds only while no glyph row ends in one.
TEST(GlyphTable, NoRowEndsInABlank) {
  // Looking at the last byte is enough, since 0x20 cannot be the second byte of a Shift-JIS
  // character. An empty row passes.
  for (int i = 0; i < syllable_count; ++i)
    for (std::size_t r = 0; r < glyph_table[i].count; ++r)
      EXPECT_FALSE(glyph_table[i].row(r).ends_with(' ')) << roman_table[i] << " row " << r;
}

TEST(GlyphTable, FullWidthOOnlyInYeongAndYeolp) {
  const std::string full_o = "\x82\x6E";
  for (int i = 0; i < syllable_count; ++i) {
    int n = 0;
    for (std::size_t r = 0; r < glyph_table[i].count; ++r)
      for (const std::string& c : characters(glyph_table[i].row(r))) n += c == full_o;
    // "yeong" (1430) has the full-width letter as both initial and final, "yeolp" (1424) as its
    // initial only; other syllables with a circle use ○.
    const int expected = i == 1430 ? 2 : i == 1424 ? 1 : 0;
    EXPECT_EQ(n, expected) << roman_table[i];
  }
}

}  // namespace
}  // namespace yv

// The glyphs in UTF-8 and the composed glyphs of all modern syllables.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue.h"
#include "data/glyph_chars.h"
#include "data/glyphs.h"
#include "sjis.h"
#include "encoding/utf8.h"

namespace yv {
namespace {

using test::from_sjis;
using test::iconv_convert;

constexpr std::string_view circle_utf8 = "○";        // U+25CB, what Shift-JIS 0x819B is
constexpr std::string_view wide_circle_utf8 = "〇";  // U+3007, its two-column stand-in

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// Columns of UTF-8 text as the C library counts them; -1 when it holds a
// character it cannot print.
int terminal_columns(const std::string& utf8) {
  std::wstring wide(utf8.size() + 1, L'\0');
  const std::size_t n = std::mbstowcs(wide.data(), utf8.c_str(), wide.size());
  if (n == static_cast<std::size_t>(-1)) return -1;
  return wcswidth(wide.c_str(), n);
}

bool same_rows(const Glyph& a, const Glyph& b) {
  if (a.count != b.count) return false;
  for (std::size_t r = 0; r < a.count; ++r)
    if (a.row(r) != b.row(r)) return false;
  return true;
}

// Catalogue index of a syllable by its KS code, which the C library's
// EUC-KR conversion gives; -1 for the syllables that KS X 1001 leaves out.
int ks_index(char32_t syllable) {
  std::string utf8;
  append_utf8(utf8, syllable);
  bool ok = false;
  const std::string euc = iconv_convert("EUC-KR", "UTF-8", utf8, ok);
  if (!ok) return -1;
  EXPECT_EQ(euc.size(), 2u);
  const int first = static_cast<unsigned char>(euc[0]), second = static_cast<unsigned char>(euc[1]);
  return (first - 0xB0) * 94 + (second - 0xA1);
}

class Utf8Glyphs : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr) << "no C.UTF-8 locale";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(Utf8Glyphs, CharactersAreTheShiftJisOnesExceptTheCircle) {
  std::set<char32_t> seen;
  for (const glyph_chars::Glyph_char& g : glyph_chars::glyph_char_table) {
    bool ok = false;
    const std::string converted = iconv_convert("UTF-8", "SHIFT_JIS", g.sjis, ok);
    ASSERT_TRUE(ok) << from_sjis(g.sjis);
    std::string ours;
    append_utf8(ours, g.unicode);
    EXPECT_EQ(ours, converted == circle_utf8 ? wide_circle_utf8 : converted) << converted;
    EXPECT_TRUE(seen.insert(g.unicode).second) << "listed twice: " << ours;
  }
}

TEST_F(Utf8Glyphs, EveryCatalogueGlyphConvertsBackAndKeepsItsColumns) {
  for (int i = 0; i < syllable_count; ++i) {
    const Glyph& g = glyph_table[i];
    const Utf8_glyph& u = utf8_glyph_table[i];
    ASSERT_EQ(u.count, g.count) << roman_table[i];
    for (std::size_t r = 0; r < g.count; ++r) {
      const std::string row(u.row(r));
      bool ok = false;
      const std::string back =
          iconv_convert("SHIFT_JIS", "UTF-8", replace_all(row, wide_circle_utf8, circle_utf8), ok);
      EXPECT_TRUE(ok && back == g.row(r)) << roman_table[i] << " row " << r << ": \"" << row
                                          << "\" for \"" << from_sjis(g.row(r)) << '"';
      EXPECT_EQ(terminal_columns(row), g.rows[r].width())
          << roman_table[i] << " row " << r << ": \"" << row << '"';
      EXPECT_EQ(u.rows[r].width(), g.rows[r].width()) << roman_table[i] << " row " << r;
      EXPECT_EQ(u.views().rows[r], row);
    }
  }
}

// All 11172 modern syllables: the rule draws each within the glyph limits,
// and the catalogue holds the rule's glyph except where it is hand-drawn.
TEST_F(Utf8Glyphs, ComposedGlyphsOfAllModernSyllables) {
  int catalogue_syllables = 0, hand_drawn = 0, six_rows = 0;
  for (int initial = 0; initial < initial_count; ++initial) {
    for (int vowel = 0; vowel < vowel_count; ++vowel) {
      for (int final = 0; final < final_count; ++final) {
        const Jamo jamo{initial, vowel, final};
        const char32_t syllable = hangul_code_point(jamo);
        std::string name;
        append_utf8(name, syllable);
        Glyph g;
        ASSERT_NO_THROW(g = compose_glyph(jamo)) << name;
        ASSERT_GE(g.count, 2) << name;
        ASSERT_LE(g.count, max_glyph_rows) << name;
        for (std::size_t r = 1; r < g.count; ++r)
          EXPECT_FALSE(g.rows[r].empty()) << name << " row " << r;
        for (std::size_t r = 0; r < g.count; ++r)
          EXPECT_LE(g.rows[r].width(), 7) << name << " row " << r;
        const Utf8_glyph u = glyph_to_utf8(g);
        ASSERT_EQ(u.count, g.count) << name;
        for (std::size_t r = 0; r < g.count; ++r)
          EXPECT_EQ(terminal_columns(std::string(u.row(r))), g.rows[r].width())
              << name << " row " << r << ": \"" << u.row(r) << '"';

        const int index = ks_index(syllable);
        if (index < 0) {
          six_rows += g.count == 6;
          continue;
        }
        ++catalogue_syllables;
        ASSERT_LT(index, syllable_count) << name;
        const Jamo listed = syllable_jamo(index);
        EXPECT_TRUE(listed.initial == initial && listed.vowel == vowel && listed.final == final)
            << name << " is " << roman_table[index] << " in the catalogue";
        hand_drawn += !same_rows(glyph_table[index], g);
        EXPECT_LE(g.count, 5) << name;
      }
    }
  }
  EXPECT_EQ(catalogue_syllables, syllable_count);
  EXPECT_EQ(hand_drawn, 27);
  EXPECT_GT(six_rows, 0);  // a two-row final under the two rows of yo
}

TEST_F(Utf8Glyphs, SixRowGlyph) {
  // kyolh: k over yo, and the final lh one column wider than yo's last row.
  const Glyph g = compose_glyph({0, 12, 15});
  const Utf8_glyph u = glyph_to_utf8(g);
  std::vector<std::string> rows;
  for (std::size_t r = 0; r < u.count; ++r) rows.emplace_back(u.row(r));
  EXPECT_EQ(rows, (std::vector<std::string>{" ＿", "  丿", " |/", " ￣", "己ニ", "  〇"}));
}

}  // namespace
}  // namespace yv

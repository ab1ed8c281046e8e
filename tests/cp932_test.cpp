#include "encoding/cp932.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "data/glyph_chars.h"
#include "sjis.h"
#include "encoding/utf8.h"

namespace yv {
namespace {

std::string hex(std::string_view bytes) {
  std::string out;
  char cell[4];
  for (char c : bytes) {
    std::snprintf(cell, sizeof cell, "%02X ", static_cast<unsigned char>(c));
    out += cell;
  }
  return out;
}

std::string code_point(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

char32_t to_unicode(std::string_view code) {
  return cp932_to_unicode(static_cast<unsigned char>(code[0]),
                          code.size() > 1 ? static_cast<unsigned char>(code[1]) : 0);
}

std::string to_cp932(char32_t c) {
  char bytes[2];
  return std::string(bytes, unicode_to_cp932(c, bytes));
}

// Every one- and two-byte code that can stand for a character.
template <typename F>
void for_each_code(F f) {
  for (int b = 0; b < 0x100; ++b) f(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail)
      f(std::string{static_cast<char>(lead), static_cast<char>(trail)});
  }
}

struct Known {
  const char* what;
  std::string_view code;
  char32_t unicode;
};

// As glibc's CP932 converter reads them; where it differs from plain
// Shift-JIS (SHIFT_JIS in iconv), the line says so.
const Known known[] = {
    {"hiragana a", "\x82\xA0", 0x3042},
    {"katakana a", "\x83\x41", 0x30A2},
    {"katakana n", "\x83\x93", 0x30F3},
    {"kanji a (first of level 1)", "\x88\x9F", 0x4E9C},
    {"kanji kan", "\x8A\xBF", 0x6F22},
    {"kanji ji", "\x8E\x9A", 0x5B57},
    {"ideographic space", "\x81\x40", 0x3000},
    {"geta mark", "\x81\xAC", 0x3013},
    {"ideographic number zero", "\x81\x5A", 0x3007},
    {"white circle", "\x81\x9B", 0x25CB},
    {"wave dash as fullwidth tilde, not U+301C", "\x81\x60", 0xFF5E},
    {"parallel to, not U+2016", "\x81\x61", 0x2225},
    {"fullwidth hyphen-minus, not U+2212", "\x81\x7C", 0xFF0D},
    {"horizontal bar, not U+2014", "\x81\x5C", 0x2015},
    {"fullwidth cent sign, not U+00A2", "\x81\x91", 0xFFE0},
    {"fullwidth not sign, not U+00AC", "\x81\xCA", 0xFFE2},
    {"NEC row 13: circled one", "\x87\x40", 0x2460},
    {"NEC row 13: roman numeral one", "\x87\x54", 0x2160},
    {"NEC row 13: parenthesized ideograph stock", "\x87\x8A", 0x3231},
    {"NEC's selection of IBM kanji", "\xED\x40", 0x7E8A},
    {"IBM kanji", "\xFA\x5C", 0x7E8A},
    {"IBM small roman numeral one", "\xFA\x40", 0x2170},
    {"last IBM kanji", "\xFC\x4B", 0x9ED1},
    {"first user-defined code", "\xF0\x40", 0xE000},
    {"last user-defined code", "\xF9\xFC", 0xE757},
    {"half-width ideographic full stop", "\xA1", 0xFF61},
    {"half-width katakana a", "\xB1", 0xFF71},
    {"half-width semi-voiced sound mark", "\xDF", 0xFF9F},
    {"reverse solidus, not the yen sign", "\x5C", 0x5C},
    {"tilde, not the overline", "\x7E", 0x7E},
    {"delete", "\x7F", 0x7F},
};

TEST(Cp932, KnownAnswers) {
  for (const Known& k : known)
    EXPECT_EQ(code_point(to_unicode(k.code)), code_point(k.unicode)) << k.what;
}

// The glyphs' characters read as the Unicode characters the UTF-8 output
// draws them with; only the circle is drawn with another (U+3007 for U+25CB).
TEST(Cp932, TheGlyphsCharacters) {
  for (const glyph_chars::Glyph_char& g : glyph_chars::glyph_char_table) {
    const char32_t read = to_unicode(g.sjis);
    EXPECT_EQ(code_point(read), code_point(g.sjis == glyph_chars::circle ? 0x25CB : g.unicode))
        << hex(g.sjis);
    EXPECT_EQ(hex(to_cp932(read)), hex(g.sjis)) << code_point(read);
  }
  EXPECT_EQ(hex(to_cp932(0x3007)), "81 5A ");
}

TEST(Cp932, CodesThatStandForNothing) {
  const std::string_view none[] = {
      "\x80",     "\xA0",     "\xFD",     "\xFE",     "\xFF",  // bytes that are no character
      "\x81",                                                  // a lead byte alone
      "\x81\xAD", "\x85\x40", "\xEF\x40", "\xFC\xFC",          // unassigned
      "\x88\x40",                                              // before the first kanji
      "\x81\x7F", "\x81\x3F", "\x81\xFD",                      // no trail byte
  };
  for (std::string_view code : none) EXPECT_EQ(to_unicode(code), 0u) << hex(code);
  EXPECT_EQ(cp932_to_unicode('A', 'B'), 0u);  // a byte that leads nothing, with a trail
  for (char32_t c : {0xAC00u, 0x1F600u, 0x0301u, 0x200Du, 0xFE0Fu, 0x110000u})
    EXPECT_EQ(to_cp932(c), "") << code_point(c);
}

// Characters glibc writes in CP932 but no code reads back as: Japanese text
// from other converters has them (the wave dash, the minus sign), and a
// Shift-JIS console shows the code they are written as.
TEST(Cp932, OneWayCharactersAreWrittenAsGlibcWritesThem) {
  const struct {
    char32_t c;
    std::string_view code;
  } one_way[] = {
      {0x301C, "\x81\x60"},  // 〜 WAVE DASH, read back as ～
      {0x2212, "\x81\x7C"},  // − MINUS SIGN, read back as －
      {0x2014, "\x81\x5C"},  // — EM DASH, read back as ―
      {0x00A5, "\x5C"},       // ¥, as a console shows 5C
      {0x00A2, "\x81\x91"},  // ¢
  };
  for (const auto& w : one_way) {
    EXPECT_EQ(hex(to_cp932(w.c)), hex(w.code)) << code_point(w.c);
    bool ok = false;
    std::string utf8;
    append_utf8(utf8, w.c);
    EXPECT_EQ(hex(test::iconv_convert("CP932", "UTF-8", utf8, ok)), hex(w.code));
    EXPECT_TRUE(ok);
  }
}

// Where several codes stand for one character, the reverse is the code
// glibc writes: JIS X 0208 before NEC's row 13, row 13 before IBM's codes,
// and IBM's codes (FA-FC) before NEC's selection of them (ED-EE).
TEST(Cp932, DuplicatesGoBackToTheCodeGlibcWrites) {
  const struct {
    char32_t c;
    std::string_view codes[3];  // the code written first
  } duplicates[] = {
      {0xFFE2, {"\x81\xCA", "\xEE\xF9", "\xFA\x54"}},  // ¬
      {0x2235, {"\x81\xE6", "\x87\x9A", "\xFA\x5B"}},  // ∵
      {0x2252, {"\x81\xE0", "\x87\x90"}},              // ≒
      {0x2160, {"\x87\x54", "\xFA\x4A"}},              // Ⅰ
      {0x2116, {"\x87\x82", "\xFA\x59"}},              // №
      {0x3231, {"\x87\x8A", "\xFA\x58"}},              // ㈱
      {0x2170, {"\xFA\x40", "\xEE\xEF"}},              // ⅰ
      {0xFF02, {"\xFA\x57", "\xEE\xFC"}},              // ＂
      {0x7E8A, {"\xFA\x5C", "\xED\x40"}},              // 纊
  };
  for (const auto& d : duplicates) {
    for (std::string_view code : d.codes) {
      if (code.empty()) continue;
      EXPECT_EQ(code_point(to_unicode(code)), code_point(d.c)) << hex(code);
    }
    EXPECT_EQ(hex(to_cp932(d.c)), hex(d.codes[0])) << code_point(d.c);
  }
}

// Each code read by glibc's converter at test time, each character written
// back by it: the generated table is what the C library says.
TEST(Cp932, AgreesWithTheCLibrarysConverter) {
  int codes = 0;
  for_each_code([&](const std::string& code) {
    bool ok = false;
    const std::string utf8 = test::iconv_convert("UTF-8", "CP932", code, ok);
    const char32_t expected =
        ok && utf8.size() == utf8_length(utf8[0]) ? decode_utf8(utf8.c_str()) : 0;
    ASSERT_EQ(code_point(to_unicode(code)), code_point(ok ? expected : 0)) << hex(code);
    if (!ok || expected == 0) return;
    ++codes;
    const std::string back = test::iconv_convert("CP932", "UTF-8", utf8, ok);
    ASSERT_TRUE(ok) << code_point(expected);
    ASSERT_EQ(hex(to_cp932(expected)), hex(back)) << code_point(expected);
  });
  EXPECT_EQ(codes, 127 + 63 + 9604);  // ASCII but NUL, half-width katakana, two-byte codes
}

// Every code goes to its character and back to itself or to the code glibc
// writes for it, which stands for the same character.
TEST(Cp932, RoundTripsOverTheWholeTable) {
  for_each_code([](const std::string& code) {
    const char32_t c = to_unicode(code);
    if (c == 0) return;
    const std::string back = to_cp932(c);
    ASSERT_FALSE(back.empty()) << hex(code);
    ASSERT_EQ(to_unicode(back), c) << hex(code) << "-> " << hex(back);
  });
}

TEST(Cp932, TextRoundTripsThroughBothAppends) {
  std::string sjis;
  for_each_code([&](const std::string& code) {
    if (to_unicode(code) != 0 && to_cp932(to_unicode(code)) == code) sjis += code;
  });
  std::string utf8;
  append_sjis_as_utf8(utf8, sjis);
  EXPECT_TRUE(is_valid_utf8(utf8));
  std::string again;
  append_utf8_as_sjis(again, utf8);
  EXPECT_TRUE(again == sjis);
}

struct Conversion {
  const char* name;
  std::string_view in;
  std::string_view out;
};

const Conversion sjis_to_utf8[] = {
    {"empty", "", ""},
    {"ascii longer than a block of eight", "a\\b~c 0123456789 xyz\t\n",
     "a\\b~c 0123456789 xyz\t\n"},
    {"kana and kanji between ascii", "x\x82\xA0\x83\x41\x8A\xBF\x8E\x9Ay", "xあア漢字y"},
    {"half-width katakana", "\xB1\xB2\xDF", "ｱｲﾟ"},
    {"the glyphs' circle, as a converter reads it", "\x81\x9B", "○"},
    {"a lead byte at the end", "a\x82", "a\xEF\xBF\xBD"},
    {"a lead byte before a blank, read anew", "\x82 a", "\xEF\xBF\xBD a"},
    {"a lead byte before a digit", "\x82\x31", "\xEF\xBF\xBD\x31"},
    {"a lead byte is a trail too", "\x82\x82\xA0", "ｂ\xEF\xBF\xBD"},
    {"a lead byte before delete", "\x82\x7F", "\xEF\xBF\xBD\x7F"},
    {"an unassigned code is one replacement", "\x85\x40z", "\xEF\xBF\xBDz"},
    {"bytes that stand for nothing", "\x80\xA0\xFD\xFE\xFF",
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
};

TEST(AppendSjisAsUtf8, Cases) {
  for (const Conversion& c : sjis_to_utf8) {
    std::string out = "<";
    append_sjis_as_utf8(out, c.in);
    EXPECT_EQ(out, "<" + std::string(c.out)) << c.name;
  }
}

const Conversion utf8_to_sjis[] = {
    {"empty", "", ""},
    {"ascii longer than a block of eight", "a\\b~c 0123456789 xyz\t\n",
     "a\\b~c 0123456789 xyz\t\n"},
    {"kana and kanji", "xあア漢字ｱy", "x\x82\xA0\x83\x41\x8A\xBF\x8E\x9A\xB1y"},
    {"the glyphs' circles", "〇○", "\x81\x5A\x81\x9B"},
    {"a hangul syllable", "한x", "\x81\xACx"},
    {"a conjoining jamo", "\xE1\x84\x92", "\x81\xAC"},
    {"an emoji", "😀", "\x81\xAC"},
    {"a ZWJ sequence is one character", "👨‍👩‍👧!", "\x81\xAC!"},
    {"a flag is one character", "🇯🇵", "\x81\xAC"},
    {"a character with U+FE0F is one", "©️♀️", "\x81\xAC\x81\xAC"},
    {"an unlisted ZWJ pair is three characters", "👨‍🍕", "\x81\xAC\x81\xAC\x81\xAC"},
    {"a keycap is three characters", "*️⃣", "*\x81\xAC\x81\xAC"},
    {"a combining mark", "e\xCC\x81", "e\x81\xAC"},
    {"signs glibc converts one way only", "¥〜", "\x5C\x81\x60"},
    {"a character beyond the BMP", "𠀀", "\x81\xAC"},
    {"a character cut short at the end", "a\xE3\x81", "a\x81\xAC\x81\xAC"},
    {"a stray continuation byte", "a\x80z", "a\x81\xACz"},
};

TEST(AppendUtf8AsSjis, Cases) {
  for (const Conversion& c : utf8_to_sjis) {
    std::string out = "<";
    append_utf8_as_sjis(out, c.in);
    EXPECT_EQ(hex(out), hex("<" + std::string(c.out))) << c.name;
  }
}

// Any bytes, in a buffer of their exact size (so that the sanitizers see a
// read past the end): Shift-JIS becomes well-formed UTF-8, and UTF-8 that
// is not well-formed is still read within its bounds.
TEST(Cp932, AnyTwoBytesAreReadWithinBounds) {
  for (int first = 0x80; first <= 0xFF; ++first) {
    for (int second = 0; second <= 0xFF; ++second) {
      for (std::size_t size : {1u, 2u}) {
        const std::unique_ptr<char[]> bytes(new char[size]);
        bytes[0] = static_cast<char>(first);
        if (size > 1) bytes[1] = static_cast<char>(second);
        const std::string_view in(bytes.get(), size);
        std::string utf8;
        append_sjis_as_utf8(utf8, in);
        ASSERT_TRUE(is_valid_utf8(utf8)) << hex(in);
        std::string sjis;
        append_utf8_as_sjis(sjis, in);
        ASSERT_FALSE(sjis.empty()) << hex(in);
      }
    }
  }
}

}  // namespace
}  // namespace yv

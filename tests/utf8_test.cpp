#include "encoding/utf8.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/glyph_chars.h"
#include "sjis.h"
#include "encoding/emoji_sequences.h"

namespace yv {
namespace {

using namespace std::string_literals;

const std::string fffd = "\xEF\xBF\xBD";

std::string hex(std::string_view bytes) {
  std::string out;
  char cell[4];
  for (char c : bytes) {
    std::snprintf(cell, sizeof cell, "%02X ", static_cast<unsigned char>(c));
    out += cell;
  }
  return out;
}

// "U+XXXX", for messages.
std::string code_point(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

std::string repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct Validation {
  const char* name;
  std::string in;
  std::string out;
};

// Ill-formed parts become one U+FFFD for each maximal subpart: the longest
// start of a well-formed sequence, or else a single byte.
const Validation validations[] = {
    {"empty", "", ""},
    {"ascii_and_nul", "a\0b\x7F"s, "a\0b\x7F"s},
    {"shortest_and_longest_of_each_length",
     "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    {"next_to_the_surrogates", "\xED\x9F\xBF\xEE\x80\x80", "\xED\x9F\xBF\xEE\x80\x80"},
    {"hangul_and_glyph_characters", "한글〇ト", "한글〇ト"},
    {"overlong_c0", "\xC0\x80", fffd + fffd},
    {"overlong_c1", "\xC1\xBF", fffd + fffd},
    {"overlong_e0", "\xE0\x80\x80", repeat(fffd, 3)},
    {"overlong_e0_9f", "\xE0\x9F\xBF", repeat(fffd, 3)},
    {"overlong_f0", "\xF0\x8F\xBF\xBF", repeat(fffd, 4)},
    {"surrogate_first", "\xED\xA0\x80", repeat(fffd, 3)},
    {"surrogate_last", "\xED\xBF\xBF", repeat(fffd, 3)},
    {"above_u10ffff", "\xF4\x90\x80\x80", repeat(fffd, 4)},
    {"f5_lead", "\xF5\x80\x80\x80", repeat(fffd, 4)},
    {"bytes_f8_to_ff", "\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF", repeat(fffd, 8)},
    {"lone_continuation", "a\x80z", "a" + fffd + "z"},
    {"continuations_in_a_row", "\x80\xBF\xBF", repeat(fffd, 3)},
    {"two_byte_truncated_at_end", "a\xC2", "a" + fffd},
    {"three_byte_truncated_at_end", "a\xE1\x80", "a" + fffd},
    {"four_byte_truncated_at_end", "a\xF0\x90\x80", "a" + fffd},
    {"f4_truncated_at_end", "\xF4\x8F\xBF", fffd},
    {"two_byte_truncated_in_middle", "\xC2z", fffd + "z"},
    {"three_byte_truncated_in_middle", "\xE1\x80z", fffd + "z"},
    {"four_byte_truncated_in_middle", "\xF0\x90\x80z", fffd + "z"},
    {"truncated_before_a_lead", "\xE1\x80\xE1\x80\x80", fffd + "\xE1\x80\x80"},
    {"truncated_before_replacement", "\xE1\xEF\xBF\xBD", fffd + fffd},
    // The example of the Unicode standard (table 3-8).
    {"unicode_table_3_8", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
     "a" + repeat(fffd, 3) + "b" + fffd + "c" + fffd + fffd + "d"},
};

TEST(ValidUtf8, KeepsWellFormedAndReplacesEachMaximalSubpart) {
  for (const Validation& v : validations)
    EXPECT_EQ(valid_utf8(v.in), v.out) << v.name << ": " << hex(valid_utf8(v.in));
}

// is_valid_utf8 answers whether valid_utf8 would change the text, also
// where a broken sequence stands after eight bytes of ASCII or across them.
TEST(IsValidUtf8, AgreesWithValidUtf8) {
  for (const Validation& v : validations) {
    for (const std::string& prefix : {std::string(), std::string("abcdefg"), std::string(13, 'x')}) {
      const std::string in = prefix + v.in;
      EXPECT_EQ(is_valid_utf8(in), valid_utf8(in) == in) << v.name << " after " << prefix.size();
    }
  }
}

// well_formed_utf8_prefix ends where valid_utf8 would first replace.
TEST(WellFormedUtf8Prefix, EndsAtTheFirstReplacement) {
  for (const Validation& v : validations) {
    for (const std::string& prefix : {std::string(), std::string(13, 'x')}) {
      const std::string in = prefix + v.in;
      const std::size_t n = well_formed_utf8_prefix(in);
      EXPECT_TRUE(is_valid_utf8(in.substr(0, n))) << v.name;
      EXPECT_EQ(n == in.size(), is_valid_utf8(in)) << v.name;
      if (n < in.size()) {
        EXPECT_TRUE(valid_utf8(in.substr(n)).starts_with(fffd)) << v.name;
      }
    }
  }
}

// A text that a longer well-formed one may begin with, and the lines read
// as UTF-8 where no word names the input's encoding.
TEST(MayBeginUtf8, AndUtf8BeyondAscii) {
  struct Case {
    const char* name;
    std::string text;
    bool may_begin;
    bool beyond_ascii;
  };
  const Case cases[] = {
      {"empty", "", true, false},
      {"ascii", std::string(20, 'a'), true, false},
      {"hangul", "한글", true, true},
      {"after_ascii_chunks", std::string(13, 'x') + "é", true, true},
      {"cut_after_its_lead", "a\xC2", true, false},
      {"cut_after_two_of_three", "a\xE1\x80", true, false},
      {"cut_after_three_of_four", "\xF0\x90\x80", true, false},
      {"cut_but_above_u10ffff", "\xF4\x90", false, false},
      {"cut_but_overlong", "\xE0\x80", false, false},
      {"broken_then_ascii", "\xC2z", false, false},
      {"lead_of_none", "\xC0", false, false},
      {"broken_after_ascii_chunks", "abcdefgh\xFF", false, false},
      {"shift_jis", "\x83\x74\x83\x67", false, false},
      {"half_width_katakana", "\xB6\xC5", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(may_begin_utf8(c.text), c.may_begin) << c.name;
    EXPECT_EQ(is_utf8_beyond_ascii(c.text), c.beyond_ascii) << c.name;
  }
}

// Every scalar value, encoded by append_utf8 one after another, against the
// C library's conversion of the same values.
TEST(AppendUtf8, EncodesEveryScalarValueAsIconvDoes) {
  std::string utf32;  // big-endian
  std::string ours;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    for (int shift = 24; shift >= 0; shift -= 8) utf32.push_back(static_cast<char>(c >> shift));
    append_utf8(ours, c);
  }
  bool ok = false;
  const std::string expected = test::iconv_convert("UTF-8", "UTF-32BE", utf32, ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(ours.size(), expected.size());
  EXPECT_TRUE(ours == expected);
}

TEST(DecodeUtf8, RoundTripsEveryScalarValue) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string s;
    append_utf8(s, c);
    ASSERT_EQ(utf8_length(static_cast<unsigned char>(s[0])), s.size()) << code_point(c);
    ASSERT_EQ(decode_utf8(s.c_str()), c) << code_point(c);
    ASSERT_EQ(valid_utf8(s), s) << code_point(c);
    ASSERT_TRUE(is_valid_utf8(s)) << code_point(c);
  }
}

// Columns as the C library counts them in a UTF-8 locale: none for marks,
// format characters and conjoining jamo after the leading one, two for East
// Asian Wide and Fullwidth characters, one for the ambiguous ones.
class CharColumns : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr) << "no C.UTF-8 locale";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

struct Range {
  const char* name;
  char32_t first;
  char32_t last;
};

// Blocks where the columns matter to the bands.
const Range column_ranges[] = {
    {"ascii", 0x20, 0x7E},
    {"latin_1", 0xA0, 0xFF},
    {"combining_diacritical_marks", 0x300, 0x36F},
    {"hebrew_and_arabic_marks", 0x591, 0x6FF},
    {"hangul_jamo", 0x1100, 0x11FF},
    {"general_punctuation", 0x2000, 0x206F},
    {"combining_marks_for_symbols", 0x20D0, 0x20F0},
    {"box_drawing", 0x2500, 0x257F},
    {"geometric_shapes", 0x25A0, 0x25FF},
    {"cjk_symbols", 0x3000, 0x303F},
    {"hiragana", 0x3041, 0x309F},
    {"katakana", 0x30A0, 0x30FF},
    {"hangul_compatibility_jamo", 0x3131, 0x318E},
    {"katakana_extension", 0x31F0, 0x31FF},
    {"cjk_extension_a", 0x3400, 0x4DBF},
    {"cjk_unified", 0x4E00, 0x9FFF},
    {"hangul_jamo_extended_a", 0xA960, 0xA97C},
    {"hangul_syllables", 0xAC00, 0xD7A3},
    {"hangul_jamo_extended_b", 0xD7B0, 0xD7FB},
    {"variation_selectors", 0xFE00, 0xFE0F},
    {"combining_half_marks", 0xFE20, 0xFE2F},
    {"byte_order_mark", 0xFEFF, 0xFEFF},
    {"cjk_compatibility", 0xF900, 0xFAFF},
    {"halfwidth_and_fullwidth_forms", 0xFF01, 0xFFEE},
    {"object_and_replacement_characters", 0xFFFC, 0xFFFD},
    {"cjk_extension_b", 0x20000, 0x2A6DF},
    {"variation_selectors_supplement", 0xE0100, 0xE01EF},
};

TEST_F(CharColumns, AgreeWithWcwidth) {
  for (const Range& r : column_ranges) {
    int compared = 0;
    for (char32_t c = r.first; c <= r.last; ++c) {
      const int expected = wcwidth(static_cast<wchar_t>(c));
      if (expected < 0) continue;  // unassigned here
      EXPECT_EQ(char_columns(c), expected) << r.name << ": " << code_point(c);
      ++compared;
    }
    EXPECT_GT(compared, 0) << r.name;
  }
}

TEST_F(CharColumns, OfTheCharactersTheGlyphsAreDrawnWith) {
  for (const glyph_chars::Glyph_char& g : glyph_chars::glyph_char_table) {
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(g.unicode)), 2) << code_point(g.unicode);
    EXPECT_EQ(char_columns(g.unicode), 2) << code_point(g.unicode);
  }
  // "○", the character that U+3007 stands in for, is ambiguous: one column.
  EXPECT_EQ(wcwidth(0x25CB), 1);
  EXPECT_EQ(char_columns(0x25CB), 1);
  EXPECT_EQ(char_columns(replacement_character), 1);
}

TEST_F(CharColumns, Utf8ColumnsOfText) {
  const char* const texts[] = {
      "", "abc", "한글", "〇ト Ｌ", "○é─", "漢字かなｶﾅ", "😀𠀀", "\xEF\xBF\xBDx",
      "e\xCC\x81", "a\xE2\x80\x8D\xE2\x80\x8D" "b", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB",
  };
  for (const char* text : texts) {
    std::wstring wide(std::string_view(text).size() + 1, L'\0');
    const std::size_t n = std::mbstowcs(wide.data(), text, wide.size());
    ASSERT_NE(n, static_cast<std::size_t>(-1)) << text;
    wide.resize(n);
    EXPECT_EQ(utf8_columns(text), wcswidth(wide.c_str(), wide.size())) << text;
  }
}

struct Emoji_case {
  const char* name;
  std::string text;
  std::size_t sequence;  // bytes of the emoji sequence at its start
  int columns;
};

const std::string zwj = "\u200D";
const std::string man = "\U0001F468", woman = "\U0001F469", girl = "\U0001F467", boy = "\U0001F466";
const std::string family = man + zwj + woman + zwj + girl;  // listed

// An emoji sequence is one character two columns wide; anything else,
// unlisted or cut short, is measured a code point at a time.
const Emoji_case emoji_cases[] = {
    {"zwj_sequence", family, 18, 2},
    {"longest_listed_wins", family + zwj + boy, 25, 2},
    {"zwj_sequence_then_text", family + "ab", 18, 4},
    {"zwj_sequence_with_a_variation_selector", "\U0001F3F3\uFE0F\u200D\U0001F308", 14, 2},
    {"flag", "\U0001F1F0\U0001F1F7", 8, 2},
    {"two_flags", "\U0001F1F0\U0001F1F7\U0001F1EF\U0001F1F5", 8, 4},
    {"skin_tone_modifier", "\U0001F44B\U0001F3FD", 8, 2},
    {"tag_sequence",
     "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", 28, 2},
    {"emoji_presentation_of_a_narrow_character", "\u00A9\uFE0F", 5, 2},
    {"emoji_presentation_of_a_wide_character", "\u231A\uFE0F", 6, 2},
    {"zwj_at_the_end", man + zwj, 0, 2},
    {"listed_sequence_then_a_zwj_at_the_end", family + zwj, 18, 2},
    {"unlisted_zwj_pair", man + zwj + "\U0001F355", 0, 4},
    {"zwj_pair_short_of_a_family", man + zwj + woman, 0, 4},
    {"lone_regional_indicator", "\U0001F1F0a", 0, 2},
    {"text_presentation", "\u263A\uFE0E", 0, 1},
    {"keycap_asterisk", "*\uFE0F\u20E3", 0, 1},
    {"keycap_number_sign", "#\uFE0F\u20E3", 0, 1},
    {"keycap_digit", "1\uFE0F\u20E3", 0, 1},
    {"asterisk_with_emoji_presentation", "*\uFE0F", 0, 1},
    {"hangul", "한글", 0, 4},
    {"emoji_alone", "\U0001F600", 0, 2},
    {"ascii", "ab", 0, 2},
    {"empty", "", 0, 0},
};

TEST(EmojiSequences, LengthAndColumns) {
  for (const Emoji_case& e : emoji_cases) {
    EXPECT_EQ(emoji_sequence_length(e.text), e.sequence) << e.name;
    EXPECT_EQ(utf8_columns(e.text), e.columns) << e.name;
    EXPECT_EQ(utf8_columns("x" + e.text + "y"), e.columns + 2) << e.name;
  }
}

// Each listed sequence is found whole, whatever its first two characters.
TEST(EmojiSequences, EveryListedSequenceIsFoundWhole) {
  std::size_t sequences = 0;
  for (std::size_t l = 0; l < emoji_sequence_lists_count; ++l) {
    const Emoji_sequence_list& list = emoji_sequence_lists[l];
    for (std::size_t i = 0; i < list.count; ++i) {
      std::string text;
      for (std::size_t k = 0; k < list.length; ++k)
        append_utf8(text, list.code_points[i * list.length + k]);
      ASSERT_EQ(emoji_sequence_length(text + "a"), text.size())
          << code_point(list.code_points[i * list.length]);
      // Cut short at any byte, in a buffer of its exact size: read within
      // bounds, and at most a shorter sequence is found.
      for (std::size_t cut = 1; cut < text.size(); ++cut) {
        const std::unique_ptr<char[]> bytes(new char[cut]);
        std::memcpy(bytes.get(), text.data(), cut);
        ASSERT_LE(emoji_sequence_length(std::string_view(bytes.get(), cut)), cut);
      }
      ++sequences;
    }
  }
  EXPECT_GT(sequences, 2000u);
}

// Every fully-qualified emoji of Unicode's emoji-test.txt, from the list
// tools/gen_emoji_sequences.py writes: each is listed whole and measures
// two columns, but the keycaps, which measure what their code points do.
TEST(EmojiSequences, EveryFullyQualifiedEmojiButTheKeycapsIsTwoColumns) {
  std::FILE* file = std::fopen(FULLY_QUALIFIED_EMOJI, "r");
  ASSERT_NE(file, nullptr) << FULLY_QUALIFIED_EMOJI;
  int emoji = 0;
  int keycaps = 0;
  char line[512];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (line[0] == '#') continue;
    std::string text;
    int per_code_point = 0;
    char32_t last = 0;
    char* end = nullptr;
    for (const char* p = line;; p = end) {
      const char32_t c = std::strtoul(p, &end, 16);
      if (end == p) break;
      append_utf8(text, last = c);
      per_code_point += char_columns(c);
    }
    ++emoji;
    if (last == 0x20E3) {
      ++keycaps;
      EXPECT_EQ(utf8_columns(text), per_code_point) << line;
      continue;
    }
    EXPECT_EQ(utf8_columns(text), 2) << line;
    if (text.size() > utf8_length(static_cast<unsigned char>(text[0]))) {
      EXPECT_EQ(emoji_sequence_length(text), text.size()) << line;
    }
  }
  std::fclose(file);
  EXPECT_GT(emoji, 3000);
  EXPECT_EQ(keycaps, 12);
}

}  // namespace
}  // namespace yv

// End-to-end runs of yvts and glyphchart with the words for UTF-8
// terminals and wider bands: -utf8, -width=N, --help and --version.
#include <gtest/gtest.h>
#include <yvts/yvts.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue.h"
#include "data/glyphs.h"
#include "encoding/utf8.h"
#include "help_text.h"
#include "program_case.h"
#include "run_program.h"
#include "sjis.h"

namespace yv {
namespace {

using namespace std::string_literals;
using test::Case;
using test::case_name;
using test::from_sjis;
using test::iconv_convert;
using test::repeat;
using test::run;
using test::sjis;

const std::string fffd = "\xEF\xBF\xBD";

// What a UTF-8 terminal shows for Shift-JIS output: the same characters,
// with "○" drawn two columns wide as "〇".
std::string as_utf8_output(std::string_view sjis_bytes) {
  bool ok = false;
  std::string text = iconv_convert("UTF-8", "SHIFT_JIS", sjis_bytes, ok);
  EXPECT_TRUE(ok) << "output that is no Shift-JIS";
  for (std::size_t at = 0; (at = text.find("○", at)) != std::string::npos;)
    text.replace(at, std::string_view("○").size(), "〇");
  return text;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.emplace_back(text.substr(start, nl - start));
  EXPECT_EQ(start, text.size()) << "the output ends in the middle of a line";
  return lines;
}

// The bands of glyph output, each with its rows and the empty line after
// them. Glyph rows are never empty, so a band ends at the first "\n\n".
std::vector<std::string> bands_of(std::string_view text) {
  std::vector<std::string> bands;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\n\n", start)) != std::string::npos; start = end + 2)
    bands.emplace_back(text.substr(start, end + 2 - start));
  EXPECT_EQ(start, text.size()) << "output after the last band";
  return bands;
}

// Columns of UTF-8 text as the C library counts them in a UTF-8 locale
// (which the fixtures that call this set); -1 for text it cannot print.
int terminal_columns(const std::string& utf8) {
  std::wstring wide(utf8.size() + 1, L'\0');
  const std::size_t n = std::mbstowcs(wide.data(), utf8.c_str(), wide.size());
  if (n == static_cast<std::size_t>(-1)) return -1;
  return wcswidth(wide.c_str(), n);
}

class Utf8_locale : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr) << "no C.UTF-8 locale";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

class Yvts : public testing::TestWithParam<Case> {};

TEST_P(Yvts, Run) {
  const Case& c = GetParam();
  const test::Program_result r = run(YVTS, c.args, c.in);
  EXPECT_EQ(r.out, c.out) << "standard output:\n" << r.out;
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.signal, 0);
}

const char* const han_geul_band = "ニ\n〇ト ユ\n Ｌ  己\n\n";
// 쓔뷁햏똠, none of them in KS X 1001, typed or romanized.
const char* const outside_catalogue_band =
    "         ニ\n"
    "从 廿    〇Ｈ 匚匚\n"
    "TT 丁-ll  ニ   亠\n"
    "    己フ  〇   口\n"
    "\n";

std::vector<Case> typed_hangul_cases() {
  return {
      {"typed_syllables", {"-utf8"}, "한글\n", han_geul_band, ""},
      {"typed_beside_romanized", {"-utf8"}, "한geul\n", han_geul_band, ""},
      {"typed_on_the_command_line", {"-utf8", "한글"}, "", han_geul_band, ""},
      {"utf8_written_with_slashes", {"//utf8", "한글"}, "", han_geul_band, ""},
      // None of these is in KS X 1001: the composition rule draws them.
      {"syllables_outside_the_catalogue", {"-utf8"}, "쓔뷁햏똠\n", outside_catalogue_band, ""},
      // The same four romanized: the reader reads them, and UTF-8 draws
      // every modern syllable.
      {"romanized_syllables_outside_the_catalogue",
       {"-utf8"},
       "ssyu-pwelk-haeh-ttom\n",
       outside_catalogue_band,
       ""},
      // Decomposed, as some systems write file names: conjoining jamo.
      {"conjoining_jamo_compose",
       {"-utf8"},
       "\u1112\u1161\u11AB\u1100\u1173\u11AF\n",
       han_geul_band,
       ""},
      {"conjoining_jamo_without_a_trailing_consonant",
       {"-utf8"},
       "\u1112\u1161\u1100\u1173\u11AF\n",
       "ニ\n〇ト ユ\n     己\n\n",
       ""},
      // A vowel or trailing consonant that follows no leading consonant is
      // text, as is an old jamo: the leading consonant U+1113.
      {"conjoining_jamo_that_compose_nothing",
       {"-utf8"},
       "\u1161\u11AB\u1113\u1161ka\n",
       "\u1161\u11AB\u1113\u1161フト\n\n",
       ""},
      {"conjoining_jamo_after_yvoff_are_text",
       {"-utf8"},
       "[\u1112\u1161\u11AB\n",
       "\u1112\u1161\u11AB\n",
       ""},
      {"six_row_glyph", {"-utf8"}, "굟\n", " ＿\n  丿\n |/\n ￣\n己ニ\n  〇\n\n", ""},
      {"after_yvoff_typed_hangul_is_text", {"-utf8"}, "ka[한글]ka\n", "フト 한글フト\n\n", ""},
      {"text_only_line_with_hangul", {"-utf8"}, "[한글 漢字\n", "한글  漢字\n", ""},
      {"untranslated_line", {"-utf8", "-notrans"}, "한 ka\n", "한 ka\n", ""},
      {"fifteen_typed_glyphs_to_a_band",
       {"-utf8"},
       repeat("한", 16) + "\n",
       "ニ" + repeat("   ニ", 14) + "\n〇ト" + repeat(" 〇ト", 14) + "\n Ｌ" + repeat("   Ｌ", 14) +
           "\n\nニ\n〇ト\n Ｌ\n\n",
       ""},
      // Sixty columns of text take 90 bytes: the band is measured in columns.
      {"wide_text_counts_in_columns",
       {"-utf8"},
       repeat("漢", 30) + "한한한한\n",
       repeat(" ", 60) + "ニ   ニ   ニ\n" + repeat("漢", 30) + "〇ト 〇ト 〇ト\n" +
           repeat(" ", 61) + "Ｌ   Ｌ   Ｌ\n\nニ\n〇ト\n Ｌ\n\n",
       ""},
  };
}
INSTANTIATE_TEST_SUITE_P(TypedHangul, Yvts, testing::ValuesIn(typed_hangul_cases()), case_name);

std::vector<Case> utf8_text_cases() {
  return {
      {"narrow_wide_and_ambiguous_text",
       {"-utf8"},
       "漢字ｶﾅ○é─ha\n",
       "         ニ\n漢字ｶﾅ○é─〇ト\n\n",
       ""},
      {"four_byte_characters", {"-utf8"}, "😀𠀀ha\n", "    ニ\n😀𠀀〇ト\n\n", ""},
      {"invalid_bytes_in_a_line",
       {"-utf8"},
       "\xFF\xC0\xAF"
       "ka\xE1\x80\n",
       fffd + fffd + fffd + "フト " + fffd + "\n\n",
       ""},
      {"invalid_bytes_in_an_untranslated_line",
       {"-utf8", "-notrans"},
       "a\x80z\xED\xA0\x80\n",
       "a" + fffd + "z" + repeat(fffd, 3) + "\n",
       ""},
      {"invalid_bytes_in_a_passed_directive",
       {"-utf8"},
       "//optthru\n//x \xFF\n",
       "//optthru\n//x " + fffd + "\n",
       ""},
      {"invalid_bytes_in_a_text_word", {"-utf8", "\xFF", "ka"}, "", fffd + "  フト\n\n", ""},
      // The Shift-JIS bytes of "ヂ" are a stray trail byte and an "a".
      {"shift_jis_is_not_read", {"-utf8"}, sjis("ヂ") + "\n", fffd + "〇ト\n\n", ""},
      {"ks_escape", {"-utf8"}, "<ks:b0a1>한\n", "         ニ\n<ks:b0a1>〇ト\n          Ｌ\n\n", ""},
  };
}
INSTANTIATE_TEST_SUITE_P(Utf8Text, Yvts, testing::ValuesIn(utf8_text_cases()), case_name);

std::vector<Case> utf8_word_cases() {
  return {
      {"utf8_is_matched_exactly",
       {"-UTF8", "ka"},
       "",
       "",
       "unknown or illegal option \"UTF8\"\n",
       1},
      {"utf8_with_more_letters", {"-utf8x"}, "", "", "unknown or illegal option \"utf8x\"\n", 1},
      {"utf8_directive_is_dropped", {}, "//utf8\nka\n", sjis("フト\n\n"), ""},
      {"utf8_directive_is_unknown_to_optdft",
       {},
       "//optdft\n//utf8\nka\n",
       "//utf8\n" + sjis("フト\n\n"),
       ""},
      {"utf8_mode_strings",
       {"-utf8", "-yvon=《", "-yvoff=》"},
       "ka》ka《ka\n",
       "フト kaフト\n\n",
       ""},
      {"utf8_mode_string_from_a_directive", {"-utf8"}, "//yvoff 》\nka》ka\n", "フト ka\n\n", ""},
      {"utf8_parameter_echo",
       {"-utf8", "-debug3", "-yvon=《", "-yvoff=\xFF"},
       "",
       "",
       "debug3: //opt yvon: 《\ndebug3: //opt yvoff: " + fffd + "\n"},
  };
}
INSTANTIATE_TEST_SUITE_P(Utf8Words, Yvts, testing::ValuesIn(utf8_word_cases()), case_name);

std::vector<Case> echo_cases() {
  return {
      {"typed_syllables_echo_their_romanization",
       {"-utf8", "-debug2"},
       "한 ka 쓔\n",
       "ニ\n〇ト   フト   从\n Ｌ           TT\n\n",
       "<han> <ka> <ssyu>\n"},
      {"romanized_syllables_outside_the_catalogue_echo_as_such",
       {"-utf8", "-debug2", "-silent"},
       "ttom kyong reui\n",
       "",
       "<#ttom> <#kyong> <#reui>\n"},
      {"decomposed_syllables_echo_their_romanization",
       {"-utf8", "-debug2", "-silent"},
       "\u1112\u1161\u11AB\n",
       "",
       "<han>\n"},
      {"silent_echo_is_utf8", {"-utf8", "-debug2", "-silent"}, "\xFF한\n", "", fffd + "<han>\n"},
      {"typed_hangul_after_yvoff_echoes_as_text", {"-utf8", "-debug2"}, "[한\n", "한\n", "한\n"},
  };
}
INSTANTIATE_TEST_SUITE_P(Echo, Yvts, testing::ValuesIn(echo_cases()), case_name);

std::string width_error(std::string_view word) {
  return std::string(word) + ": the width must be a number from 20 to 1000\n";
}

std::string ka_bands(const std::vector<int>& glyphs_per_band) {
  std::string out;
  for (int n : glyphs_per_band) out += "フト" + repeat(" フト", n - 1) + "\n\n";
  return sjis(out);
}

std::string ka_line(int syllables) { return "ka" + repeat("-ka", syllables - 1) + "\n"; }

// The readings of whole runs, by what -debug2 echoes: the Revised
// Romanization as it sounds, and the keys of a Korean keyboard. The input
// is the case's one line; the echo is all the case expects.
std::vector<Case> reading_cases() {
  const std::vector<std::string> echo = {"-debug2", "-silent"};
  auto words = [&echo](std::vector<std::string> w) {
    w.insert(w.end(), echo.begin(), echo.end());
    return w;
  };
  return {
      {"rr_sentences", words({"-rr"}),
       "gamsahamnida. jeoneun haksaengimnida. hangugeo gongbureul haeyo\n", "",
       "<kam><sa><hap><ni><ta>. <jeo><neun> <hak><saeng><ip><ni><ta>. <han><kuk><eo> "
       "<kong><pu><reul> <hae><yo>\n"},
      {"rr_places", words({"-rr"}), "Pohang Seoul Busan Jeju\n", "",
       "<pho><hang> <seo><ul> <pu><san> <je><ju>\n"},
      {"rr_as_people_write", words({"-rr"}),
       "Pohang Pyeongchang Itaewon taekwondo Kakao keopi tokki Park Choi Lee Jimin igeo "
       "eolmayeyo bangapseumnida hangul\n",
       "",
       "<pho><hang> <phyeong><chang> <i><thae><won> <thae><kwon><to> <kha><kha><o> <kheo><phi> "
       "<tho><kki> <pak> <choe> <i> <ji><min> <i><keo> <eol><ma><ye><yo> "
       "<pan><kap><seup><ni><ta> <han><keul>\n"},
      // Capitals end no run; the delim character splits one and is dropped
      // after a syllable; nath, the mode strings and runs that do not read
      // are as always.
      {"rr_case_delim_nath_and_mode_strings", words({"-rr"}),
       "Gil-dong jung-ang BUSAN *ng [Seoul] Seoul xyz\n", "",
       "<kil><tong> <jung><ang> <pu><san> <#ng> Seoul <seo><ul> xyz\n"},
      {"rr_other_delim", words({"-rr", "-delim=+"}), "Gil-dong jung+ang\n", "",
       "<kil>-<tong> <jung><ang>\n"},
      // No syllable of the 2350 in Shift-JIS: drawn by the composition
      // rule, as typed Hangul is.
      {"rr_outside_the_catalogue_in_shift_jis", words({"-rr", "-sjis"}), "ttom\n", "",
       "<#ttolm>\n"},
      {"rr_without_seox_or_trace", words({"-rr", "-seox", "-debug5"}), "zap ka@\n", "",
       "zap <kha>@\n"},
      {"keys", words({"-keys"}), "gksrmf dkssudgktpdy\n", "",
       "<han><keul> <an><nyeong><ha><se><yo>\n"},
      {"keys_delim_shift_and_lone_keys", words({"-keys"}), "rks-k ekfrdl Gksrmf qwrt rkE\n", "",
       "<kan>k <talk><i> <han><keul> qwrt <ka>E\n"},
      {"keys_after_rr", words({"-rr", "-keys"}), "gksrmf\n", "", "<han><keul>\n"},
      {"rr_after_keys", words({"-keys", "-rr"}), "gamsa\n", "", "<kam><sa>\n"},
      {"norr_leaves_keys", words({"-keys", "-norr"}), "gksrmf\n", "", "<han><keul>\n"},
      {"directives", echo,
       "Seoul\n//rr\nSeoul\n//keys\ngksrmf\n//norr\ngksrmf\n//nokeys\nhan-geul\n", "",
       "<seo><ul>\n<seo><ul>\n<han><keul>\n<han><keul>\n<han><keul>\n"},
      // Under optdft their directive lines are dropped, as yvts' own.
      {"directives_dropped_under_optdft",
       {"-utf8"},
       "//optdft\n//rr\n//norr\n//keys x\n//nokeys\nka\n",
       "\xe3\x83\x95\xe3\x83\x88\n\n"},
  };
}
INSTANTIATE_TEST_SUITE_P(Readings, Yvts, testing::ValuesIn(reading_cases()), case_name);

// A letter in UTF-8 into Shift-JIS: its Hangul drawn as the romanization
// draws it, its other characters written by the CP932 mapping, one geta
// mark for a character Shift-JIS lacks (an emoji sequence is one), its byte
// order mark skipped; glibc's iconv reads the whole output as CP932. And
// the other way, Shift-JIS text written in UTF-8.
TEST(YvtsRun, Utf8InputIntoShiftJisAndBack) {
  const std::string geta = "\x81\xAC";
  const test::Program_result r =
      run(YVTS, {"-utf8in"},
          "\xEF\xBB\xBF한글 han-geul 漢字ｶﾅ \\ ~ 😀 👨‍👩‍👧 ☃\n");
  const test::Program_result romanized =
      run(YVTS, {},
          "han-geul han-geul " + sjis("漢字ｶﾅ") + " \\ ~ " + geta + " " + geta + " " + geta + "\n");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, romanized.out);
  bool cp932 = false;
  test::iconv_convert("UTF-8", "CP932", r.out, cp932);
  EXPECT_TRUE(cp932);
  // A syllable outside the 2350, typed, drawn by the composition rule in
  // Shift-JIS rows.
  const Glyph g = compose_glyph({4, 8, 16});  // 똠
  std::string band;
  for (std::size_t row = 0; row < g.count; ++row)
    if (!g.rows[row].empty()) band += std::string(g.rows[row].view()) + "\n";
  EXPECT_EQ(run(YVTS, {"-utf8in", "똠"}, "").out, band + "\n");
  // Shift-JIS in, UTF-8 out: the same as UTF-8 in and out.
  EXPECT_EQ(run(YVTS, {"-utf8", "-sjisin"}, "han-geul " + sjis("漢字ｶﾅ「」") + "\n").out,
            run(YVTS, {"-utf8"}, "han-geul 漢字ｶﾅ「」\n").out);
  // Messages in the output's encoding.
  EXPECT_EQ(run(YVTS, {"-utf8in", "-한"}, "").err, "unknown or illegal option \"" + geta + "\"\n");
}

// Where no word names the input's encoding, each line that is UTF-8 with a
// byte above 127 is read as -utf8in reads it, and every other line as
// Shift-JIS: each case is a run and the run that must write the same
// bytes, status and messages.
struct Same_run {
  std::string name;
  std::vector<std::string> args;
  std::string in;
  std::vector<std::string> same_args;
  std::string same_in;
};

void PrintTo(const Same_run& c, std::ostream* os) { *os << c.name; }

class ReadWithoutAWord : public testing::TestWithParam<Same_run> {};

TEST_P(ReadWithoutAWord, WritesWhatTheNamedEncodingWrites) {
  const Same_run& c = GetParam();
  const test::Program_result r = run(YVTS, c.args, c.in);
  const test::Program_result same = run(YVTS, c.same_args, c.same_in);
  EXPECT_EQ(r.out, same.out) << from_sjis(r.out) << "\nexpected:\n" << from_sjis(same.out);
  EXPECT_EQ(r.err, same.err);
  EXPECT_EQ(r.status, same.status);
}

const std::string letter = "안녕하세요 han-geul, café – naïve 😀\n";
const std::string bom = "\xEF\xBB\xBF";

std::vector<Same_run> read_without_a_word_cases() {
  const std::string long_utf8 = repeat("ka 한 ", 12500);  // 100 KB
  const std::string kanji = sjis("漢字ｶﾅ「」");
  const std::string geta = "\x81\xAC";
  return {
      {"utf8_letter", {}, letter, {"-utf8in"}, letter},
      {"utf8_letter_under_directives",
       {},
       "//yvon=<<\n" + letter + "<<han-geul\n",
       {"-utf8in"},
       "//yvon=<<\n" + letter + "<<han-geul\n"},
      // Each line by its own bytes: Shift-JIS stays Shift-JIS.
      {"lines_of_both", {}, kanji + " ka\n" + letter + kanji + "\n", {"-sjis"},
       kanji + " ka\nan-nyeong-ha-se-yo han-geul, caf" + geta + " " + geta + " na" + geta + "ve " +
           geta + "\n" + kanji + "\n"},
      {"broken_utf8_is_shift_jis", {}, "\xED\x95 han\n", {"-sjisin"}, "\xED\x95 han\n"},
      {"words", {"한글", "han-geul", "–"}, "", {"-utf8in", "한글", "han-geul", "–"}, ""},
      {"words_of_shift_jis", {kanji, "ka"}, "", {"-sjis", kanji, "ka"}, ""},
      {"utf8_into_utf8", {"-utf8"}, letter, {"-utf8in", "-utf8"}, letter},
      {"sjis_named", {"-sjisin"}, kanji + "\n", {"-sjis"}, kanji + "\n"},
      // A UTF-8 line has no limit; any other keeps the limit of 7998 bytes.
      {"utf8_line_of_100_kb", {}, long_utf8 + "\n", {"-utf8in"}, long_utf8 + "\n"},
      {"utf8_after_7998_bytes",
       {},
       repeat("ka", 4000) + "é\n",
       {"-utf8in"},
       repeat("ka", 4000) + "é\n"},
      {"ascii_line_of_8000_bytes", {}, repeat("ka", 4000) + "\n", {"-sjis"},
       repeat("ka", 4000) + "\n"},
      {"utf8_broken_after_7998_bytes",
       {},
       "ka\n" + repeat("한", 2700) + "\xFF\n",
       {"-sjis"},
       "ka\n" + repeat("한", 2700) + "\xFF\n"},
      {"utf8_then_nul_then_broken", {}, "한\0"s + repeat("\xFF", 9000) + "\n", {"-utf8in"},
       "한\0"s + repeat("\xFF", 9000) + "\n"},
      // Lines passed unconverted keep their bytes.
      {"notrans_keeps_the_bytes", {"-notrans"}, letter + kanji + "\n", {"-sjis", "-notrans"},
       letter + kanji + "\n"},
      {"passed_directive_keeps_the_bytes",
       {},
       "//optthru\n//한글 café\n",
       {"-sjis"},
       "//optthru\n//한글 café\n"},
      // A byte order mark makes the input UTF-8 unless Shift-JIS is named.
      {"bom", {}, bom + "han-geul\n\xFF 한\n", {"-utf8in"}, "han-geul\n\xFF 한\n"},
      {"bom_notrans", {"-notrans"}, bom + "한글\n\xFF\n", {"-utf8in", "-notrans"}, "한글\n\xFF\n"},
      {"bom_long_line", {}, bom + repeat("\xFF", 9000) + "\n", {"-utf8in"},
       repeat("\xFF", 9000) + "\n"},
      {"bom_utf8", {"-utf8"}, bom + "han-geul\n", {"-utf8"}, "han-geul\n"},
      {"bom_utf8in", {"-utf8in"}, bom + "한글\n", {"-utf8in"}, "한글\n"},
      {"bom_sjis_after_utf8in", {"-utf8in", "-sjis"}, bom + "ka\n", {"-sjis"}, bom + "ka\n"},
      {"bom_sjisin", {"-utf8", "-sjisin"}, bom + "ka\n", {"-utf8", "-sjisin"}, bom + "ka\n"},
      {"bom_on_a_later_line", {}, "ka\n" + bom + "ka\n", {"-utf8in"}, "ka\n" + bom + "ka\n"},
      {"bom_and_words", {"ka"}, bom, {"ka"}, ""},
  };
}
INSTANTIATE_TEST_SUITE_P(Utf8Unasked, ReadWithoutAWord,
                         testing::ValuesIn(read_without_a_word_cases()),
                         [](const testing::TestParamInfo<Same_run>& info) {
                           return info.param.name;
                         });

// The letter into a file: Shift-JIS that glibc's iconv reads as CP932, its
// Hangul drawn, its other characters by the CP932 mapping, each that
// Shift-JIS lacks as a geta mark.
TEST(YvtsRun, Utf8LetterIntoAFileIsCp932) {
  const test::Program_result r = run(YVTS, {}, letter);
  ASSERT_EQ(r.status, 0);
  bool cp932 = false;
  const std::string text = test::iconv_convert("UTF-8", "CP932", r.out, cp932);
  EXPECT_TRUE(cp932);
  EXPECT_NE(text.find("caf〓  〓"), std::string::npos) << text;
  EXPECT_NE(text.find("○ト"), std::string::npos) << text;
}

// A UTF-8 line may be any length: a pasted paragraph of 30 KB is drawn whole.
TEST(YvtsRun, LongUtf8LineIsDrawnWhole) {
  const std::string line = repeat("ka ", 10000);
  const test::Program_result r = run(YVTS, {"-utf8"}, line + "\n" + line + "\n");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::size_t glyphs = 0;
  for (std::size_t at = r.out.find("フト"); at != std::string::npos;
       at = r.out.find("フト", at + 1))
    ++glyphs;
  EXPECT_EQ(glyphs, 20000u);
}

// Every fully-qualified emoji, keycaps aside, is one character two columns
// wide, as terminals that cluster emoji draw it: the glyph after it stands
// in the same column on each of its rows.
TEST(YvtsRun, EmojiKeepTheRowsOfABandAligned) {
  std::FILE* file = std::fopen(FULLY_QUALIFIED_EMOJI, "r");
  ASSERT_NE(file, nullptr) << FULLY_QUALIFIED_EMOJI;
  std::vector<std::string> emoji;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
    const std::string line = buffer;
    if (line.empty() || line[0] == '#') continue;
    std::string e;
    std::istringstream points(line.substr(0, line.find(';')));
    for (unsigned cp; points >> std::hex >> cp;) append_utf8(e, cp);
    // Keycaps keep the meaning * has in romanized mode.
    if (e.find("\u20E3") != std::string::npos) continue;
    emoji.push_back(e);
  }
  std::fclose(file);
  ASSERT_GT(emoji.size(), 3600u);
  std::string input;
  for (const std::string& e : emoji) input += "han " + e + " geul\n";
  const test::Program_result r = run(YVTS, {"-utf8"}, input);
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> bands = bands_of(r.out);
  ASSERT_EQ(bands.size(), emoji.size());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    // The glyph of geul: ユ on its first row, 己 on its second.
    const std::vector<std::string> rows = lines_of(bands[i]);
    ASSERT_GE(rows.size(), 3u);
    const std::size_t yu = rows[1].rfind("ユ"), self = rows[2].rfind("己");
    ASSERT_NE(yu, std::string::npos);
    ASSERT_NE(self, std::string::npos);
    EXPECT_EQ(utf8_columns(rows[1].substr(0, yu)), utf8_columns(rows[2].substr(0, self)))
        << emoji[i];
  }
}

// A reading draws what it reads as typed Hangul is drawn.
TEST(YvtsRun, ReadingsDrawWhatTheyRead) {
  const struct {
    std::vector<std::string> words;
    std::string hangul;
  } cases[] = {
      {{"-rr", "gamsahamnida", "Seoul", "ttom"}, "감사합니다 서울 똚"},
      {{"-keys", "gksrmf", "dkssud"}, "한글 안녕"},
      // Latin letters as text, as between the mode strings, over every
      // reading.
      {{"-hangul", "너의 모든 순간 (I love you)"}, "너의 모든 순간 [(I love you)]"},
      {{"-hangul", "-rr", "-natural", "사랑 saranghae *ng"}, "사랑 [saranghae] *ng"},
      // English words read worse as Korean stay text beside it.
      {{"-rr", "download wallyo"}, "[download] 완료"},
      {{"-rr", "update silpae. I love you"}, "[update] 실패. [I love you]"},
      {{"-natural", "-latin", "hangukeun update"}, "한국은 [update]"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), "-utf8");
    const test::Program_result read = run(YVTS, words, "");
    const test::Program_result typed = run(YVTS, {"-utf8", c.hangul}, "");
    EXPECT_EQ(read.out, typed.out) << c.hangul;
    EXPECT_EQ(read.status, 0);
  }
}

// What people type beside Korean: what is not Korean stays text, what is
// Korean by convention reads as it is meant.
TEST(YvtsRun, WhatIsTypedBesideKoreanReadsAsMeant) {
  const struct {
    std::vector<std::string> words;
    std::string meant;
  } cases[] = {
      {{"-rr", "OK, naeil bwa"}, "[OK], 내일 봐"},
      {{"-rr", "https://youtu.be/dQw4w9, kim@example.com"},
       "[https://youtu.be/dQw4w9, kim@example.com]"},
      {{"-rr", "@bts_twt ./build.sh docs/report.pdf bwa"},
       "[@bts_twt ./build.sh docs/report.pdf] 봐"},
      {{"-rr", "WAL pail"}, "[WAL] 파일"},
      {{"-rr", "PC USB AI SEOUL BIBIMBAP"}, "[PC USB AI] 서울 비빔밥"},
      // Wherever -latin is on; without it the capitals read as designed.
      {{"-natural", "-latin", "OK www.naver.com hangukeun"}, "[OK www.naver.com] 한국은"},
      {{"-natural", "AI"}, "아이"},
      // A hyphenated word is decided whole: kept as text with its hyphens,
      // or read part by part, the hyphens dropped.
      {{"-rr", "sa-rang Jimin-ah Haeundae-gu"}, "사랑 지민아 해운대구"},
      {{"-rr", "Wi-Fi bimilbeonho"}, "[Wi-Fi] 비밀번호"},
      {{"-rr", "e-mail, K-pop"}, "[e-mail, K-pop]"},
      {{"-rr", "-delim=_", "sa-rang sa_rang"}, "사[-rang] 사랑"},
      // A Korean ending hyphenated after a Latin word or a path reads.
      {{"-rr", "Linux-eseo /dev/hda-wa"}, "[Linux-]에서 [/dev/hda-]와"},
      // Names as they are written, over the model and over -latin.
      {{"-rr", "Jungkook, Lotte World, Naver"}, "정국, 롯데 [World], 네이버"},
      {{"-rr", "Pyongyang, Pusan, Kim Il-sung"}, "평양, 부산, 김 일성"},
      {{"-rr", "JEJU Gyeonggi-do Gangnam-gu"}, "제주 경기도 강남구"},
      // -latin is on with the keys too: an English word whose keys read
      // badly stays text.
      {{"-keys", "gksrmf YouTube"}, "한글 [YouTube]"},
      {{"-keys", "gksrmf OK, dkssud"}, "한글 [OK], 안녕"},
      {{"-keys", "-nolatin", "gksrmf YouTube"}, "한글 [You]쎠[be]"},
      // A word that is both English and Korean follows its neighbours.
      {{"-rr", "Let it go"}, "[Let it go]"},
      {{"-rr", "jal ga, uri do naeil go"}, "잘 가, 우리 도 내일 고"},
      {{"-rr", "I want to go home. uri do"}, "[I want to go home]. 우리 도"},
      {{"-keys", "Let it go"}, "[Let it go]"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), "-utf8");
    const test::Program_result read = run(YVTS, words, "");
    const test::Program_result typed = run(YVTS, {"-utf8", c.meant}, "");
    EXPECT_EQ(read.out, typed.out) << c.meant;
    EXPECT_EQ(read.status, 0);
  }
}

// In Shift-JIS too, the readings draw a syllable outside the 2350 as typed
// Hangul is drawn.
TEST(YvtsRun, ReadingsComposeSyllablesOutsideTheCatalogueInShiftJis) {
  const struct {
    std::vector<std::string> words;
    std::string hangul;
  } cases[] = {
      {{"-keys", "EO"}, "떄"},
      {{"-keys", "gksrmf EOfh"}, "한글 떄로"},
      {{"-rr", "ttom"}, "똚"},
  };
  for (const auto& c : cases) {
    const test::Program_result read = run(YVTS, c.words, "");
    const test::Program_result typed = run(YVTS, {"-utf8in"}, c.hangul + "\n");
    EXPECT_EQ(read.out, typed.out) << c.hangul;
    EXPECT_EQ(read.status, 0);
  }
}

std::vector<Case> width_cases() {
  return {
      // Blocks of ka are five columns: a band is written once it passes N - 10.
      {"width_20", {"-width=20"}, ka_line(7), ka_bands({3, 3, 1}), ""},
      {"width_25_band_at_the_threshold_waits", {"-width=25"}, ka_line(7), ka_bands({4, 3}), ""},
      {"width_80_is_the_default", {"-width=80"}, ka_line(16), ka_bands({15, 1}), ""},
      {"no_width_word", {}, ka_line(16), ka_bands({15, 1}), ""},
      {"width_1000", {"-width=1000"}, ka_line(200), ka_bands({199, 1}), ""},
      {"width_written_with_slashes", {"//width=20"}, ka_line(4), ka_bands({3, 1}), ""},
      {"width_directive_is_no_option", {}, "//width=20\n" + ka_line(4), ka_bands({4}), ""},
      {"width_with_utf8",
       {"-utf8", "-width=20"},
       "漢字漢字한한\n",
       "        ニ\n漢字漢字〇ト\n         Ｌ\n\nニ\n〇ト\n Ｌ\n\n",
       ""},
      {"width_19", {"-width=19", "ka"}, "", "", width_error("-width=19"), 1},
      {"width_1001", {"-width=1001", "ka"}, "", "", width_error("-width=1001"), 1},
      {"width_empty", {"-width="}, "ka\n", "", width_error("-width="), 1},
      {"width_not_a_number", {"-width=8x"}, "ka\n", "", width_error("-width=8x"), 1},
      {"width_without_equals", {"-widthx"}, "ka\n", "", width_error("-widthx"), 1},
      {"width_negative", {"-width=-80"}, "ka\n", "", width_error("-width=-80"), 1},
      {"width_far_too_big",
       {"-width=100000000000000000000080"},
       "ka\n",
       "",
       width_error("-width=100000000000000000000080"),
       1},
      {"width_error_with_slashes", {"//width=19"}, "ka\n", "", width_error("-width=19"), 1},
  };
}
INSTANTIATE_TEST_SUITE_P(Width, Yvts, testing::ValuesIn(width_cases()), case_name);

std::vector<Case> version_cases() {
  return {
      {"version", {"--version"}, "", "yvts 1.0.0\n", ""},
      {"version_ends_the_run", {"ka", "--version", "-foo"}, "ka\n", "yvts 1.0.0\n", ""},
  };
}
INSTANTIATE_TEST_SUITE_P(Version, Yvts, testing::ValuesIn(version_cases()), case_name);

class Glyphchart : public testing::TestWithParam<Case> {};

TEST_P(Glyphchart, Run) {
  const Case& c = GetParam();
  const test::Program_result r = run(GLYPHCHART, c.args, c.in);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.signal, 0);
}

std::vector<Case> glyphchart_cases() {
  return {
      {"version", {"--version"}, "", "glyphchart 1.0.0\n", ""},
      {"width_19", {"-width=19"}, "", "", width_error("-width=19"), 1},
      {"width_1001", {"-width=1001"}, "", "", width_error("-width=1001"), 1},
      {"width_empty", {"-width="}, "", "", width_error("-width="), 1},
      {"width_not_a_number", {"-width=8x"}, "", "", width_error("-width=8x"), 1},
      {"width_without_equals", {"-widthx"}, "", "", width_error("-widthx"), 1},
      {"width_error_after_utf8", {"-utf8", "foo", "-width=0"}, "", "", width_error("-width=0"), 1},
  };
}
INSTANTIATE_TEST_SUITE_P(Words, Glyphchart, testing::ValuesIn(glyphchart_cases()), case_name);

// The same romanized text with and without -utf8.
TEST(YvtsRun, Utf8OutputIsTheShiftJisOutputOnAUtf8Terminal) {
  const test::Program_result typed = run(YVTS, {"-utf8"}, "안녕하세요 han-geul\n");
  const test::Program_result roman = run(YVTS, {}, "an-nyeong-ha-se-yo han-geul\n");
  EXPECT_EQ(typed.out, as_utf8_output(roman.out)) << typed.out << "\n" << from_sjis(roman.out);
  EXPECT_EQ(bands_of(typed.out).size(), 1u);
  EXPECT_EQ(typed.err, "");
  EXPECT_EQ(typed.status, 0);
}

// Every catalogue syllable, typed and romanized, one a line: the same band.
TEST(YvtsRun, EveryCatalogueSyllableTypedDrawsAsItsRomanization) {
  std::string typed, roman;
  std::vector<std::string> names;
  for (int i = 0; i < syllable_count; ++i) {
    const Ks_code code = ks_code(i);
    bool ok = false;
    const std::string euc = {static_cast<char>(code.first), static_cast<char>(code.second)};
    names.push_back(iconv_convert("UTF-8", "EUC-KR", euc, ok));
    ASSERT_TRUE(ok) << roman_table[i];
    typed += names.back() + "\n";
    roman += roman_table[i] + "\n"s;
  }
  const test::Program_result t = run(YVTS, {"-utf8"}, typed);
  const test::Program_result r = run(YVTS, {}, roman);
  ASSERT_EQ(t.status, 0);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(t.err, "");
  const std::vector<std::string> typed_bands = bands_of(t.out);
  const std::vector<std::string> roman_bands = bands_of(as_utf8_output(r.out));
  ASSERT_EQ(typed_bands.size(), static_cast<std::size_t>(syllable_count));
  ASSERT_EQ(roman_bands.size(), static_cast<std::size_t>(syllable_count));
  for (int i = 0; i < syllable_count; ++i)
    EXPECT_EQ(typed_bands[i], roman_bands[i]) << names[i] << " " << roman_table[i];
}

// Every syllable that KS X 1001 leaves out, one a line: the rule's glyph.
TEST(YvtsRun, EverySyllableOutsideTheCatalogueDrawsItsComposedGlyph) {
  std::string typed;
  std::vector<std::string> names, expected;
  for (int initial = 0; initial < initial_count; ++initial) {
    for (int vowel = 0; vowel < vowel_count; ++vowel) {
      for (int final = 0; final < final_count; ++final) {
        const Jamo jamo{initial, vowel, final};
        std::string name;
        append_utf8(name, hangul_code_point(jamo));
        bool in_ks = false;
        iconv_convert("EUC-KR", "UTF-8", name, in_ks);
        if (in_ks) continue;
        const Utf8_glyph g = glyph_to_utf8(compose_glyph(jamo));
        std::string band;
        for (std::size_t r = 0; r < g.count; ++r)
          if (!g.rows[r].empty()) band += std::string(g.row(r)) + "\n";
        names.push_back(name);
        expected.push_back(band + "\n");
        typed += name + "\n";
      }
    }
  }
  ASSERT_EQ(names.size(), 11172u - syllable_count);
  const test::Program_result t = run(YVTS, {"-utf8"}, typed);
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(t.err, "");
  const std::vector<std::string> bands = bands_of(t.out);
  ASSERT_EQ(bands.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(bands[i], expected[i]) << names[i];
}

// A line that ends with "햏", whose four rows are all drawn; the columns
// of what stands before it, as the band lays it out.
struct Alignment {
  const char* name;
  std::string line;
  int columns_before;
};

const Alignment alignments[] = {
    {"wide_text", "漢字햏", 4},
    {"glyph_then_text", "햏漢字햏", 9},
    {"halfwidth_and_ambiguous_text", "ｶﾅ○é─햏", 5},
    {"four_byte_characters_and_jamo", "😀𠀀ㅎ햏", 6},
    {"typed_romanized_and_text", "한 ka 漢 똠햏", 23},
    {"replacement_characters", "\xFF\xE3\x81햏", 2},
    {"text_after_yvoff", "[漢字]햏", 4},
    {"ks_escape_before_wide_text", "<ks:b0a1漢字햏", 12},
    {"combining_mark", "1\u0301 햏", 3},
    {"joiner_and_variation_selector", "漢\u200D\uFE0F字햏", 4},
    {"byte_order_mark", "\uFEFF漢햏", 2},
    {"decomposed_hangul", "\u1112\u1161\u11AB햏", 5},
    {"conjoining_jamo_alone", "\u1161\u11AB\u1112햏", 2},
    {"romanized_outside_the_catalogue", "ttom햏", 5},
    {"tab", "1\t햏", 8},
};

class YvtsBand : public Utf8_locale {};

// Every row of the band is as wide as the band's layout makes it: the last
// glyph's rows all start at the same column.
TEST_F(YvtsBand, RowsLineUpOnAUtf8Terminal) {
  const int last_glyph_widths[] = {2, 4, 3, 3};  // "ニ", "〇Ｈ", " ニ", " 〇"
  for (const Alignment& a : alignments) {
    const test::Program_result r = run(YVTS, {"-utf8"}, a.line + "\n");
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_GE(lines.size(), 5u) << a.name << ":\n" << r.out;
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(terminal_columns(lines[row]), a.columns_before + last_glyph_widths[row])
          << a.name << " row " << row << ":\n"
          << r.out;
  }
}

// A delim that is a multibyte character still leaves the output UTF-8 and
// the rows lined up.
TEST_F(YvtsBand, MultibyteDelimKeepsTheOutputUtf8) {
  const test::Program_result r = run(YVTS, {"-utf8", "-delim=・"}, "ka・ka・햏\n");
  EXPECT_TRUE(valid_utf8(r.out) == r.out) << r.out;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 4u) << r.out;
  EXPECT_EQ(terminal_columns(lines[0]) + 2, terminal_columns(lines[1])) << r.out;
  EXPECT_EQ(r.status, 0);
}

// A long line of the widest glyphs: no row is longer than N - 2 columns.
TEST_F(YvtsBand, NoLineIsLongerThanTheWidthAllows) {
  const std::string line =
      repeat("kkye-jjanh-ttwal-kkyo-kolh-myum-kkwaeng-pyeoth-han-geul-", 12) + "\n";
  for (int width : {20, 37, 80, 1000}) {
    const std::string word = "-width=" + std::to_string(width);
    const test::Program_result shift_jis = run(YVTS, {word}, line);
    const test::Program_result utf8 = run(YVTS, {word, "-utf8"}, line);
    EXPECT_EQ(utf8.out, as_utf8_output(shift_jis.out)) << word;
    for (const std::string& l : lines_of(shift_jis.out))
      EXPECT_LE(static_cast<int>(l.size()), width - 2) << word << ": " << from_sjis(l);
    for (const std::string& l : lines_of(utf8.out))
      EXPECT_LE(terminal_columns(l), width - 2) << word << ": " << l;
    if (width == 1000) {
      EXPECT_EQ(bands_of(shift_jis.out).size(), 1u);
    }
  }
}

// yvts in this process, with the words of its command line.
yvts::Result convert(const std::string& input, const std::vector<std::string>& words) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  return yvts::convert(input, views);
}

std::vector<std::string> with(std::vector<std::string> words,
                              const std::vector<std::string>& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

// The widest row of a band, in columns.
int widest_row(const std::string& band) {
  int widest = 0;
  for (const std::string& row : lines_of(band)) widest = std::max(widest, terminal_columns(row));
  return widest;
}

// A word of a line and the blanks after it.
struct Spaced_word {
  std::string word;
  std::string blanks;
};

std::vector<Spaced_word> words_of(const std::string& line) {
  std::vector<Spaced_word> words;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    const std::size_t next = std::min(line.find_first_not_of(" \t", end), line.size());
    words.push_back({line.substr(at, end - at), line.substr(end, next - end)});
    at = next;
  }
  return words;
}

// Words from..to of a line as they stand in it, without the blanks after
// the last.
std::string joined_words(const std::vector<Spaced_word>& words, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i)
    text += words[i].word + (i + 1 < to ? words[i].blanks : "");
  return text;
}

// A -wrap picture cut into its bands: each band is the words it holds
// drawn alone, in order, none cut and no blank carried over; no row ends
// past N - 2; and each band but the last would pass N - 2 with the next
// word. A band of text alone is its line without the empty line after it,
// so the picture is cut where the words drawn alone match it.
TEST_F(YvtsBand, WrapBreaksBetweenWordsAndEachBandIsItsWordsAlone) {
  struct Reading {
    const char* name;
    std::vector<std::string> words;
    std::string line;
  };
  const Reading readings[] = {
      {"yv-roman",
       {},
       "i bu-bun-i TESSERAN han-geul-ro phyo-si-doen-da, dae-han-min-guk-eui "
       "su-do-neun seo-ul-i-da. kkye-jjanh-ttwal  kkwaeng\tpyeoth ka"},
      {"typed hangul",
       {},
       "민주 공화국 대한민국의 수도는 서울이다. 한국어 공부\t하기 좋은 "
       "날입니다 쓔뷁햏똠 가"},
      {"rr",
       {"-rr"},
       "saranghae, bogo sipeo. hangugeo gongbu jeongmal jaemiitda gamsahamnida "
       "Seoul Busan"},
  };
  for (const Reading& reading : readings) {
    const std::vector<Spaced_word> words = words_of(reading.line);
    auto alone = [&](std::size_t from, std::size_t to) {
      return convert(joined_words(words, from, to) + "\n",
                     with({"-utf8", "-width=1000"}, reading.words))
          .out;
    };
    // The widths at which every word fits in a band.
    int widest_word = 0;
    for (std::size_t i = 0; i < words.size(); ++i)
      widest_word = std::max(widest_word, widest_row(alone(i, i + 1)));
    int widths_tried = 0;
    for (int width : {20, 24, 30, 40, 57, 80}) {
      if (width - 2 < widest_word) continue;
      ++widths_tried;
      SCOPED_TRACE(std::string(reading.name) + " at " + std::to_string(width));
      const std::string N = "-width=" + std::to_string(width);
      const yvts::Result picture =
          convert(reading.line + "\n", with({"-utf8", "-wrap", N}, reading.words));
      ASSERT_EQ(picture.status, 0);
      std::size_t next = 0, at = 0;
      while (at < picture.out.size()) {
        std::size_t end = 0;
        std::string band;
        for (std::size_t to = next + 1; to <= words.size(); ++to) {
          const std::string drawn = alone(next, to);
          if (picture.out.compare(at, drawn.size(), drawn) != 0) continue;
          end = to;
          band = drawn;
        }
        ASSERT_GT(end, 0u) << "no run of words drawn alone at:\n" << picture.out.substr(at);
        EXPECT_LE(widest_row(band), width - 2) << band;
        at += band.size();
        if (at < picture.out.size()) {
          EXPECT_GT(widest_row(alone(next, end + 1)), width - 2) << "the next word fits:\n" << band;
        }
        next = end;
      }
      EXPECT_EQ(next, words.size());
    }
    EXPECT_GE(widths_tried, 4);
  }
}

// A word wider than a band is cut where its next piece would pass N - 2;
// a line of text alone, and a file or a pipe without -wrap, keep the
// designed layout.
TEST_F(YvtsBand, WrapCutsWordsWiderThanABandAndLeavesTextAlone) {
  const std::string wide = repeat("kkye-jjanh-ttwal-kkyo-", 6) + " ka\n";
  for (int width : {20, 40}) {
    const std::string N = "-width=" + std::to_string(width);
    const std::vector<std::string> bands = bands_of(convert(wide, {"-utf8", "-wrap", N}).out);
    ASSERT_GE(bands.size(), 2u);
    for (const std::string& band : bands) EXPECT_LE(widest_row(band), width - 2) << band;
    const std::string text = repeat("[text alone], 1234 ", 30) + "\n";
    EXPECT_EQ(convert(text, {"-wrap", N}).out, convert(text, {N}).out);
  }
  const std::string line = "han-geul phyo-si-doen-da dae-han-min-guk su-do seo-ul\n";
  EXPECT_EQ(convert(line, {"-width=40"}).out, convert(line, {"-width=40", "-nowrap"}).out);
  EXPECT_NE(convert(line, {"-width=40"}).out, convert(line, {"-width=40", "-wrap"}).out);
}

// -center and -right shift every row of a band by the same blanks,
// (N - w) / 2 or N - w for the band's widest row w, in UTF-8 and in
// Shift-JIS, with and without -wrap, and from a directive line on.
TEST_F(YvtsBand, CenterAndRightShiftEachBandWhole) {
  const std::string input =
      "han-geul phyo-si-doen-da\n1234\ni bu-bun-i han-geul-ro phyo-si-doen-da ka\n";
  struct Alignment {
    std::string word;
    int (*shift)(int room);
  };
  const Alignment alignments[] = {{"-center", [](int room) { return room / 2; }},
                                  {"-right", [](int room) { return room; }},
                                  {"-left", [](int) { return 0; }}};
  for (const Alignment& a : alignments) {
    for (int width : {20, 33, 80, 101}) {
      for (const std::vector<std::string>& words :
           {std::vector<std::string>{"-utf8"}, {"-utf8", "-wrap"}, {"-sjis"}}) {
        const std::string N = "-width=" + std::to_string(width);
        SCOPED_TRACE(a.word + " " + N + " " + words.back());
        const bool sjis = words[0] == "-sjis";
        const std::vector<std::string> plain = lines_of(convert(input, with(words, {N})).out);
        const std::vector<std::string> shifted =
            lines_of(convert(input, with(words, {N, a.word})).out);
        ASSERT_EQ(plain.size(), shifted.size());
        // Each band: the lines up to an empty one, or a line of text alone.
        for (std::size_t first = 0; first < plain.size();) {
          if (plain[first].empty()) {
            // The line end after a band written as the line ended.
            EXPECT_EQ(shifted[first++], "");
            continue;
          }
          const bool text_alone = plain[first] == "1234";
          std::size_t last = first + 1;
          while (!text_alone && last < plain.size() && !plain[last].empty()) ++last;
          int widest = 0;
          for (std::size_t i = first; i < last; ++i)
            widest = std::max(
                widest, sjis ? static_cast<int>(plain[i].size()) : terminal_columns(plain[i]));
          const std::string blanks(static_cast<std::size_t>(a.shift(std::max(0, width - widest))),
                                   ' ');
          for (std::size_t i = first; i < last; ++i) EXPECT_EQ(shifted[i], blanks + plain[i]);
          first = text_alone ? last : last + 1;
        }
      }
    }
  }
  const std::string directed = "ka\n//right\nka\n//left\nka\n";
  EXPECT_EQ(convert(directed, {"-utf8", "-width=40"}).out,
            convert("ka\n", {"-utf8", "-width=40"}).out +
                convert("ka\n", {"-utf8", "-width=40", "-right"}).out +
                convert("ka\n", {"-utf8", "-width=40"}).out);
}

// Whether text names the option word: it stands there with no letter, digit,
// "-" or "/" right before it, and, unless it ends in "=", none of them and no
// "=" right after it.
bool names_word(const std::string& text, const std::string& word) {
  auto joins = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/';
  };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if (at > 0 && joins(text[at - 1])) continue;
    if (word.back() != '=' && end < text.size() && (joins(text[end]) || text[end] == '=')) continue;
    return true;
  }
  return false;
}

// A help for a screen: on standard output, plain ASCII, no line of 80
// columns or more, and the same wherever --help stands.
void check_long_help(const std::string& program, const std::vector<std::string>& words) {
  std::string first;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"ka", "-utf8", "--help", "-width=19", "-foo"}}) {
    const test::Program_result r = run(program, args, "ka\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_FALSE(r.out.empty());
    if (first.empty()) first = r.out;
    EXPECT_EQ(r.out, first);
  }
  for (const std::string& line : lines_of(first)) {
    EXPECT_LT(line.size(), 80u) << line;
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        << line;
  }
  for (const std::string& word : words) EXPECT_TRUE(names_word(first, word)) << word;
  EXPECT_NE(first.find("Exit status"), std::string::npos);
}

TEST(YvtsRun, HelpNamesEveryWord) {
  check_long_help(YVTS,
                  {// The keywords, in the order they are matched.
                   "-kw", "-jh", "-an", "-kh", "-capon", "-capoff", "-jnew", "-dump", "-q", "-jold",
                   "-vtrig", "-ntrig", "-vvoice", "-nvoice", "-norm", "-seox", "-dosv", "-notrans",
                   "-trans", "-inyv", "-outyv", "//optrm", "//optdft", "//optthru", "-delim=",
                   "-nath=", "-yvon=", "-yvoff=", "-kson=", "-ksoff=", "-natural", "-nonatural",
                   // The words of the command line only.
                   "-?", "-silent", "-debug1", "-debug2", "-debug3", "-debug4", "-debug5", "-utf8",
                   "-sjis", "-width=", "-t", "--", "--help", "--version"});
}

TEST(YvtsRun, ShortHelpStaysOnStandardError) {
  const test::Program_result r = run(YVTS, {"-?", "--help"}, "");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, test::help_text);
  EXPECT_EQ(r.status, 0);
}

TEST(GlyphchartRun, HelpNamesEveryWord) {
  check_long_help(GLYPHCHART, {"-utf8", "-sjis", "-width=", "-t", "--", "--help", "--version"});
  EXPECT_EQ(run(GLYPHCHART, {"--help"}, "").out.find("ka   kak"), std::string::npos);
}

// What a new user tries first asks for the help or the version.
TEST(YvtsRun, NewUsersWordsForHelpAndVersion) {
  for (const std::string& program : {std::string(YVTS), std::string(GLYPHCHART)}) {
    const std::string help = run(program, {"--help"}, "").out;
    const std::string version = run(program, {"--version"}, "").out;
    ASSERT_FALSE(help.empty());
    for (const char* word : {"-h", "-help", "//h", "//help"}) {
      const test::Program_result r = run(program, {word}, "");
      EXPECT_EQ(r.out, help) << program << " " << word;
      EXPECT_EQ(r.status, 0);
    }
    for (const char* word : {"-v", "-version", "//v"}) {
      const test::Program_result r = run(program, {word}, "");
      EXPECT_EQ(r.out, version) << program << " " << word;
      EXPECT_EQ(r.status, 0);
    }
  }
  // A keyword that begins so is still the keyword.
  EXPECT_EQ(run(YVTS, {"-hangukeun"}, "").err, "unknown or illegal option \"hangukeun\"\n");
}

TEST(GlyphchartRun, IgnoresOtherArguments) {
  const test::Program_result plain = run(GLYPHCHART, {}, "");
  ASSERT_EQ(plain.status, 0);
  const std::vector<std::vector<std::string>> ignored = {
      {"foo", "-x"}, {"-?"}, {"-hel"}, {"-versions"}, {"-UTF8"}, {"-", "//", ""}, {"/utf8"},
  };
  for (const std::vector<std::string>& args : ignored) {
    const test::Program_result r = run(GLYPHCHART, args, "ka\n");
    EXPECT_TRUE(r.out == plain.out) << args[0];
    EXPECT_EQ(r.err, "") << args[0];
    EXPECT_EQ(r.status, 0) << args[0];
  }
}

class GlyphchartUtf8 : public Utf8_locale {};

TEST_F(GlyphchartUtf8, IsTheShiftJisChartOnAUtf8Terminal) {
  for (int width : {80, 160}) {
    const std::string word = "-width=" + std::to_string(width);
    const test::Program_result shift_jis = run(GLYPHCHART, {word}, "");
    const test::Program_result utf8 = run(GLYPHCHART, {"-utf8", word}, "");
    EXPECT_EQ(utf8.status, 0);
    EXPECT_TRUE(utf8.out == as_utf8_output(shift_jis.out)) << word;
    for (const std::string& l : lines_of(utf8.out))
      EXPECT_LE(terminal_columns(l), width - 2) << word << ": " << l;
  }
}

// A chart band cut into its blocks: each block is its label and the rows
// that show something, sliced at the columns where the labels start.
struct Chart_band {
  std::vector<std::string> labels;
  std::vector<std::vector<std::string>> blocks;  // the rows of each block
  std::vector<int> starts;                       // the column of each block
  int columns = 0;                               // where the last block ends
};

std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

Chart_band cut_band(const std::string& band_text) {
  Chart_band b;
  const std::vector<std::string> lines = lines_of(band_text.substr(0, band_text.size() - 1));
  const std::string& labels = lines.at(0);
  for (std::size_t p = 0; p < labels.size(); ++p)
    if (labels[p] != ' ' && (p == 0 || labels[p - 1] == ' '))
      b.starts.push_back(static_cast<int>(p));
  int last_width = 0;
  for (std::size_t k = 0; k < b.starts.size(); ++k) {
    const std::size_t from = b.starts[k];
    const std::size_t to = k + 1 < b.starts.size() ? b.starts[k + 1] : std::string::npos;
    b.labels.push_back(trimmed(labels.substr(from, to - from)));
    std::vector<std::string> rows;
    int width = static_cast<int>(b.labels.back().size());
    for (std::size_t r = 1; r < lines.size(); ++r) {
      const std::string cell =
          from < lines[r].size() ? trimmed(lines[r].substr(from, to - from)) : "";
      if (!cell.empty()) rows.push_back(cell);
      width = std::max(width, static_cast<int>(cell.size()));
    }
    b.blocks.push_back(rows);
    last_width = width + 1;
  }
  b.columns = b.starts.empty() ? 0 : b.starts.back() + last_width;
  return b;
}

std::vector<Chart_band> chart_bands(const std::string& out) {
  const std::string total = "total 2350/2350\n";
  EXPECT_GE(out.size(), total.size());
  EXPECT_EQ(out.substr(out.size() - total.size()), total);
  std::vector<Chart_band> bands;
  for (const std::string& text : bands_of(out.substr(0, out.size() - total.size())))
    bands.push_back(cut_band(text));
  return bands;
}

// The chart at several widths: the same blocks in the same order, each
// band written once it passes N - 10 columns, no line over N - 2.
TEST(GlyphchartRun, WidthKeepsTheBlocksAndMovesTheBandEnds) {
  const std::vector<Chart_band> standard = chart_bands(run(GLYPHCHART, {}, "").out);
  EXPECT_EQ(standard.size(), 175u);
  std::vector<std::string> labels;
  std::vector<std::vector<std::string>> blocks;
  for (const Chart_band& b : standard) {
    labels.insert(labels.end(), b.labels.begin(), b.labels.end());
    blocks.insert(blocks.end(), b.blocks.begin(), b.blocks.end());
  }
  ASSERT_EQ(labels.size(), static_cast<std::size_t>(syllable_count));
  for (int i = 0; i < syllable_count; ++i) EXPECT_EQ(labels[i], roman_table[i]);

  for (int width : {20, 80, 160, 1000}) {
    const std::string word = "-width=" + std::to_string(width);
    const test::Program_result r = run(GLYPHCHART, {word}, "");
    ASSERT_EQ(r.status, 0) << word;
    for (const std::string& l : lines_of(r.out))
      EXPECT_LE(static_cast<int>(l.size()), width - 2) << word << ": " << from_sjis(l);
    const std::vector<Chart_band> bands = chart_bands(r.out);
    std::vector<std::string> these_labels;
    std::vector<std::vector<std::string>> these_blocks;
    for (std::size_t k = 0; k < bands.size(); ++k) {
      const Chart_band& b = bands[k];
      ASSERT_FALSE(b.starts.empty()) << word << " band " << k;
      EXPECT_LE(b.starts.back(), width - 10) << word << " band " << k;
      if (k + 1 < bands.size()) {
        EXPECT_GT(b.columns, width - 10) << word << " band " << k;
      }
      these_labels.insert(these_labels.end(), b.labels.begin(), b.labels.end());
      these_blocks.insert(these_blocks.end(), b.blocks.begin(), b.blocks.end());
    }
    EXPECT_EQ(these_labels, labels) << word;
    EXPECT_TRUE(these_blocks == blocks) << word;
    if (width == 80) {
      EXPECT_EQ(bands.size(), standard.size());
    }
    if (width == 160) {
      // About half as many bands as at 80 columns.
      EXPECT_LE(2 * bands.size(), standard.size() + 1);
      EXPECT_GE(5 * bands.size(), 2 * standard.size());
    }
  }
}

}  // namespace
}  // namespace yv

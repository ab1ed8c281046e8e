// End-to-end runs of the yvts program: arguments and standard input in,
// standard output, standard error and exit status compared byte for byte.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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
using test::repeat;
using test::run;
using test::sjis;

// What yvts writes after failing to write its standard output.
std::string write_error(const char* program) {
  return program + ": write error: "s + std::strerror(ENOSPC) + "\n";
}

const std::string twenty_bytes = repeat("a", 20);

// Bands that several cases expect. Each glyph band ends with an empty line.
const char* const ka_band = "フト\n\n";
const char* const han_geul_band = "ニ\n○ト ユ\n Ｌ  己\n\n";
const char* const ko_re_a_band = "＿\n 丿 己-ll ○ト\n亠\n\n";

class Yvts : public testing::TestWithParam<Case> {};

TEST_P(Yvts, Run) {
  const Case& c = GetParam();
  const test::Program_result r = run(YVTS, c.args, c.in);
  EXPECT_EQ(r.out, c.out) << "standard output as text:\n" << from_sjis(r.out);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.signal, 0);
}

// Lines of romanized text, Shift-JIS characters and KS escapes.
std::vector<Case> line_cases() {
  return {
      {"road_of_one_line", {}, "han-geul\n", sjis(han_geul_band), ""},
      {"run_together_syllables", {}, "hangeul\n", sjis(han_geul_band), ""},
      {"phyo_si_doen_da",
       {},
       "phyo-si-doen-da\n",
       sjis("立 人｜ 匚   匚ト\n"
            "|/      亠｜\n"
            "￣       Ｌ\n"
            "\n"),
       ""},
      {"bu_bun_i", {}, "bu-bun-i\n", sjis("廿 廿 ○｜\n丁 丁\n   Ｌ\n\n"), ""},
      {"empty_and_blank_lines", {}, "\n  \t\nka\n", "\n\n" + sjis(ka_band), ""},
      {"blank_between_text_is_two_columns", {}, "1 2\n", "1  2\n", ""},
      {"delim_dropped_only_after_a_syllable",
       {},
       "ka--ka -ka\n",
       sjis("フト -フト   -フト\n\n"),
       ""},
      {"letter_runs_that_are_no_syllable",
       {},
       "xka halt hal-t\n",
       sjis("           ニ\n"
            "xka  halt  ○ト t\n"
            "            己\n"
            "\n"),
       ""},
      // The trail bytes of these two are "a" and "n".
      {"shift_jis_characters_pass_whole", {}, sjis("ヂka ハka\n"), sjis("ヂフト   ハフト\n\n"), ""},
      {"lone_lead_byte_at_line_end", {}, "ka\x83\n", sjis("フト ") + "\x83\n\n", ""},
      {"ks_escape_in_romanized_mode", {}, "<ks:b0a1>ka\n", sjis("<ks:b0a1>フト\n\n"), ""},
      // The "b" inside the escape would switch romanized mode on.
      {"ks_escape_outside_romanized_mode", {"-yvon=b"}, "[<ks:b0a1>ka\n", "<ks:b0a1>ka\n", ""},
      {"ks_escape_needs_no_closing_bracket", {}, "<ks:b0a1ka\n", sjis("<ks:b0a1k○ト\n\n"), ""},
      {"ks_escape_with_blanks_is_nine_bytes", {}, "<ks: b0 a1>\n", "<ks: b0 a1>\n", ""},
      {"one_number_is_no_ks_escape", {}, "<ks:b>ka\n", sjis("<ks:b>フト\n\n"), ""},
      {"letters_of_a_failed_escape_are_read", {}, "<ks:ba>\n", sjis("<ks:廿ト >\n\n"), ""},
      {"ks_escape_near_the_line_end", {}, "ka<ks:b0a\n", sjis("フト <ks:b0a\n\n"), ""},
      // A text band written at 70 columns keeps its blanks; the line's own
      // trailing blanks go.
      {"long_text_line_keeps_its_blanks",
       {},
       "x" + repeat(" x", 59) + "   \n",
       "x" + repeat("  x", 59) + "\n",
       ""},
  };
}
INSTANTIATE_TEST_SUITE_P(Lines, Yvts, testing::ValuesIn(line_cases()), case_name);

// Bands that keep their rows together: a glyph band never starts inside a
// line, and tabs in a glyph band become the blanks up to their tab stops.
std::vector<Case> layout_cases() {
  const std::string x70 = repeat("x", 70);
  return {
      {"glyph_after_text_written_at_70_columns",
       {x70 + " han"},
       "",
       x70 + "  \n" + sjis("ニ\n○ト\n Ｌ\n\n"),
       ""},
      {"text_after_text_written_at_70_columns", {x70 + " x"}, "", x70 + "  x\n", ""},
      {"tab_between_glyphs", {}, "han\tgeul\n", sjis("ニ\n○ト    ユ\n Ｌ     己\n\n"), ""},
      // Nine tabs pass 70 columns: that part of the line is text, written
      // with its tabs; the glyph band after it starts a line of its own.
      {"tabs_before_a_glyph_past_70_columns",
       {},
       repeat("x\t", 12) + "han\n",
       repeat("x\t", 9) + "\n" +
           sjis(repeat(" ", 24) + "ニ\n" + repeat("x       ", 3) + "○ト\n" +
                repeat(" ", 25) + "Ｌ\n\n"),
       ""},
      {"tabs_in_a_text_line_stay", {}, "1\t2 \t3\t\n", "1\t2  \t3\n", ""},
      // The check of a capitalised run reads before it counts: "A" is the
      // delim character and a run of no letters, which does not read.
      {"capitalised_run_of_no_letters", {}, "//delim=A\nMAL\n", "MAL\n", ""},
      {"capitalised_run_of_no_letters_traced",
       {"-delim=A", "-debug5"},
       "MAL\n",
       "MAL\n",
       "yvsyllable(\"MAL\")yvsyllable(\"AL\")yvsyllable(\"L\")yvsyllable(\"L\")"},
  };
}
INSTANTIATE_TEST_SUITE_P(Layout, Yvts, testing::ValuesIn(layout_cases()), case_name);

// The strings that switch romanized mode off and on.
std::vector<Case> mode_cases() {
  return {
      {"brackets_switch_off_and_on", {}, "ka[ka\nka]ka\n", sjis("フト ka\n\nkaフト\n\n"), ""},
      {"span_across_line_ends", {}, "[ka\nka\nka]ka\n", "ka\nka\n" + sjis("kaフト\n\n"), ""},
      {"both_mode_strings_empty",
       {"-yvon=", "-yvoff="},
       "ka[ka]ka\n",
       sjis("フト [フト ]フト\n\n"),
       ""},
      {"empty_yvoff_falls_off_at_once", {"-yvoff="}, "ka]ka\nka\n", "kaka\nka\n", ""},
      {"empty_yvon_comes_back_at_once", {"-yvon="}, "ka[ka]\n", sjis("フト フト ]\n\n"), ""},
      {"mode_string_from_a_directive",
       {},
       "//yvoff <<  more words\nka<<ka[ka\n",
       sjis("フト ka[ka\n\n"),
       ""},
      {"mode_string_with_a_lead_byte_never_matches",
       {"-yvoff=" + sjis("ヂ")},
       sjis("ヂka\n"),
       sjis("ヂフト\n\n"),
       ""},
  };
}
INSTANTIATE_TEST_SUITE_P(ModeStrings, Yvts, testing::ValuesIn(mode_cases()), case_name);

std::vector<Case> capital_cases() {
  return {
      // A capitalised run is drawn only when all of it reads: in "OK" the "O"
      // reads, the "K" does not.
      {"capitalised_runs_with_capon",
       {},
       "SEOUL AI Seoul\nKOREA OK\n",
       sjis("SEOUL  ○ト ○｜   人-l ○\n" + repeat(" ", 24) + "丁\n" + repeat(" ", 24) +
            "己\n\nKOREA  OK\n"),
       ""},
      {"capitalised_runs_with_capoff",
       {"-capoff"},
       "SEOUL\nKOREA\n",
       sjis("人-l ○\n     丁\n     己\n\n"s + ko_re_a_band),
       ""},
  };
}
INSTANTIATE_TEST_SUITE_P(Capitals, Yvts, testing::ValuesIn(capital_cases()), case_name);

// The echo of the pieces on standard error.
std::vector<Case> echo_cases() {
  return {
      {"nath_items_and_spellings",
       {"-debug2"},
       "*ng *a han kkyae\n",
       sjis("       ニ\n"
            "ng  a  ○ト   kkyae\n"
            "        Ｌ\n"
            "\n"),
       "<#ng> <*a> <han> <#kkyae>\n"},
      {"whole_line",
       {"-debug2"},
       "han-geul [ka] x, 1\n",
       sjis("ニ\n○ト ユ   ka  x,  1\n Ｌ  己\n\n"),
       "<han><keul> ka x, 1\n"},
      {"silent_writes_only_the_echo", {"-silent", "-debug2"}, "han-geul\n", "", "<han><keul>\n"},
      {"untranslated_line_is_not_echoed", {"-notrans", "-debug2"}, "han\n", "han\n", ""},
      {"untranslated_line_is_echoed_when_silent",
       {"-notrans", "-silent", "-debug2"},
       "han\n",
       "",
       "han\n"},
  };
}
INSTANTIATE_TEST_SUITE_P(Echo, Yvts, testing::ValuesIn(echo_cases()), case_name);

std::vector<Case> untranslated_cases() {
  return {
      {"notrans_writes_lines_unchanged",
       {"-notrans"},
       "  han-geul [ka]  \nka\n",
       "  han-geul [ka]  \nka\n",
       ""},
      {"notra_and_trans_directives",
       {},
       "ka\n//notra\n  han  \n[\n//trans\nka\n",
       sjis(ka_band) + "  han  \n[\n" + sjis(ka_band),
       ""},
      {"directives_still_apply_with_trans_off",
       {"-notrans"},
       "//optthru\n[ka\n",
       "//optthru\n[ka\n",
       ""},
  };
}
INSTANTIATE_TEST_SUITE_P(Untranslated, Yvts, testing::ValuesIn(untranslated_cases()), case_name);

// Which directive lines reach the output.
std::vector<Case> pass_mode_cases() {
  return {
      {"dropped_by_default_whatever_the_options",
       {"-optthru"},
       "//kw\n//optrm\n// a remark\n//\nka\n",
       sjis(ka_band),
       ""},
      {"dropped_lines_still_change_settings",
       {},
       "//capoff\n\t//delim +\nKOREA+ka\n",
       sjis("＿\n 丿 己-ll ○ト フト\n亠\n\n"),
       ""},
      {"optthru_passes_itself_and_later_lines",
       {},
       "//optthru\n//kw\n   //optthru\nka\n//optdft\n//kw\n",
       "//optthru\n//kw\n   //optthru\n" + sjis(ka_band) + "//kw\n",
       ""},
      {"optdft_drops_own_and_common_keywords",
       {},
       "//optdft\n//delim +\n//Trans\n//transfer\n//capoff\n"
       "//kw\n//seox\n// a remark\n//silent\n//\n",
       "//kw\n//seox\n// a remark\n//silent\n//\n",
       ""},
      {"single_slash_lines_are_text", {}, "/ /x\n  /x\n", "/  /x\n    /x\n", ""},
      {"empty_directive_by_mode", {}, "//\n//optthru\n//\n", "//optthru\n//\n", ""},
  };
}
INSTANTIATE_TEST_SUITE_P(PassModes, Yvts, testing::ValuesIn(pass_mode_cases()), case_name);

// Option words and text words.
std::vector<Case> command_line_cases() {
  return {
      {"text_words_are_one_line_and_stdin_is_unread",
       {"ka", "ka"},
       "han\n",
       sjis("フト   フト\n\n"),
       ""},
      {"option_word_after_text_words", {"KOREA", "-capoff"}, "", sjis(ko_re_a_band), ""},
      {"empty_option_words_and_single_slash_text", {"-", "//", "/ka"}, "", sjis("/フト\n\n"), ""},
      {"no_input_no_output", {}, "", "", ""},
      {"help", {"han", "-?"}, "han\n", "", test::help_text},
      {"help_ends_the_run_at_once", {"//?", "-foo"}, "", "", test::help_text},
      {"unknown_option", {"han", "-foo"}, "han\n", "", "unknown or illegal option \"foo\"\n", 1},
      {"debug_out_of_range", {"-debug6", "han"}, "", "", "-debug6 opt out of range\n", 1},
      {"parameter_too_long",
       {"-yvon=" + twenty_bytes, "han"},
       "",
       "",
       "line #00000, parameter too long: \"//opt yvon " + twenty_bytes + ".. \"\n",
       1},
      {"an_notice", {"-an"}, "ka\n", sjis(ka_band), "YVKS/KSYV: //kw is auto-set for //an\n"},
      {"kh_notice", {"-kh"}, "", "", "YVKS/KSYV: //jh is auto-set for //kh \n"},
      {"an_and_kh_notice_an_only",
       {"-an", "-kh"},
       "",
       "",
       "YVKS/KSYV: //kw is auto-set for //an\n"},
      {"q_silences_the_notice", {"-q", "-anything"}, "", "", ""},
      {"kw_and_jh", {"-kw", "-jh"}, "", "", "YVKS/KSYV: cannot accept both //kw AND //jh\n", 1},
      {"jh_directive_after_kw", {"-kw"}, "//jh\nka\n", sjis(ka_band), ""},
  };
}
INSTANTIATE_TEST_SUITE_P(CommandLine, Yvts, testing::ValuesIn(command_line_cases()), case_name);

// "--" ends the option words: every word after it is text.
std::vector<Case> double_dash_cases() {
  return {
      {"option_words_after_it_are_text",
       {"--", "-ka", "//ka", "-?"},
       "",
       sjis("-フト   //フト   -?\n\n"),
       ""},
      {"after_text_words", {"ka", "--", "-ka"}, "", sjis("フト   -フト\n\n"), ""},
      {"option_words_before_it_apply", {"-capoff", "--", "KOREA"}, "", sjis(ko_re_a_band), ""},
      {"a_second_one_is_text", {"--", "--"}, "", "--\n", ""},
      {"alone_standard_input_is_read", {"--"}, "ka\n", sjis(ka_band), ""},
      {"utf8_after_it_is_text", {"--", "-utf8", "\xFF"}, "", "-utf8  \xFF\n", ""},
      {"with_slashes_it_is_no_word",
       {"//--", "ka"},
       "",
       "",
       "unknown or illegal option \"--\"\n",
       1},
  };
}
INSTANTIATE_TEST_SUITE_P(DoubleDash, Yvts, testing::ValuesIn(double_dash_cases()), case_name);

TEST(YvtsCommandLine, TextAfterDoubleDashIsConvertedAsAnInputLine) {
  const test::Program_result words = run(YVTS, {"--", "-ka"}, "");
  const test::Program_result line = run(YVTS, {}, "-ka\n");
  EXPECT_EQ(words.status, 0);
  EXPECT_FALSE(words.out.empty());
  EXPECT_EQ(words.out, line.out);
  EXPECT_EQ(words.err, line.err);
}

// Reading standard input: line ends, limits and the line count.
std::vector<Case> input_cases() {
  const std::string too_long = repeat("x", 7998) + "\n";  // 7999 bytes
  return {
      {"too_long_line_after_converted_lines",
       {},
       "han-geul\nka\n" + too_long + "ka\n",
       sjis(han_geul_band) + sjis(ka_band),
       "line #3 too long\n",
       1},
      {"longest_lines_accepted",
       {},
       "ka\n" + repeat("x", 7997) + "\n" + repeat("x", 7998),
       sjis(ka_band) + repeat("x", 7997) + "\n" + repeat("x", 7998) + "\n",
       ""},
      {"parameter_too_long_in_a_directive",
       {},
       "han-geul\n//yvon   " + twenty_bytes + " more\nka\n",
       sjis(han_geul_band),
       "line #00002, parameter too long: \"//opt yvon " + twenty_bytes + " more.. \"\n",
       1},
      {"parameter_too_long_in_a_passed_directive",
       {},
       "//optthru\nka\n//yvoff =  " + twenty_bytes + "\nka\n",
       "//optthru\n" + sjis(ka_band),
       "line #00003, parameter too long: \"//opt yvoff   " + twenty_bytes + ".. \"\n",
       1},
      {"debug1_counts_every_line",
       {"-debug1"},
       "ka\n//kw\n\nka",
       sjis(ka_band) + "\n" + sjis(ka_band),
       "total #00004 lines\n"},
      {"debug1_empty_input", {"-debug1"}, "", "", "total #00000 lines\n"},
      {"debug1_after_text_words", {"ka", "-debug1"}, "ka\n", sjis(ka_band), "total #00000 lines\n"},
      {"cr_lf_line_ends",
       {},
       "han-geul\r\n//yvon >>\r\n[ka>>ka\r\n",
       sjis(han_geul_band) + sjis("kaフト\n\n"),
       ""},
      {"cr_not_before_a_line_feed_stays", {}, "ka\r", sjis("フト ") + "\r\n\n", ""},
      {"nul_ends_the_line_text",
       {},
       "\0abc\nka\0ka\nka\n"s,
       "\n" + sjis(ka_band) + sjis(ka_band),
       ""},
  };
}
INSTANTIATE_TEST_SUITE_P(Input, Yvts, testing::ValuesIn(input_cases()), case_name);

// A read error is no end of input: what was read is written, then the
// error, and the run fails.
TEST(ReadError, IsReportedAfterTheOutput) {
  const test::Program_result r = run("/bin/sh", {"-c", "printf 'ka\\n' | \"$0\"; \"$0\" < /", YVTS}, "");
  EXPECT_EQ(r.out, sjis(ka_band));
  EXPECT_EQ(r.err, "yvts: read error: "s + std::strerror(EISDIR) + "\n");
  EXPECT_EQ(r.status, 1);
}

// Plain recursion makes some 2^40 calls on this line: its trace stops at
// 16 MiB with a note, and the run goes on to convert the line.
TEST(DebugTrace, StopsAfterSixteenMebibytesALine) {
  const std::string line = repeat("kka", 40) + "tt";
  const test::Program_result r = run(YVTS, {"-debug5"}, line + "\n" + line + "\n");
  ASSERT_EQ(r.status, 0);
  const std::string note = "\nyvts: the -debug5 trace of this line was cut after 16 MiB\n";
  const std::size_t limit = std::size_t{16} << 20;
  ASSERT_EQ(r.err.size(), 2 * (limit + note.size()));
  EXPECT_EQ(r.err.substr(limit, note.size()), note);
  EXPECT_EQ(r.err.substr(0, 32), "yvsyllable(\"" + line.substr(0, 20));
  EXPECT_EQ(r.err.substr(limit + note.size(), limit + note.size()),
            r.err.substr(0, limit + note.size()));
  EXPECT_EQ(r.out, run(YVTS, {}, line + "\n" + line + "\n").out);
}

TEST(YvtsCommandLine, JoinedTextHasNoLengthLimit) {
  const std::vector<std::string> words(3000, "han");
  const test::Program_result r = run(YVTS, words, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Every word is drawn: the glyph of han has "○ト" on its middle row.
  const std::string middle = sjis("○ト");
  int drawn = 0;
  for (std::size_t at = 0; (at = r.out.find(middle, at)) != std::string::npos; at += middle.size())
    ++drawn;
  EXPECT_EQ(drawn, 3000);
  ASSERT_GE(r.out.size(), 2u);
  // The first band holds eleven syllables and the blanks between them.
  const std::string first_band =
      sjis("ニ" + repeat("     ニ", 10) + "\n○ト" + repeat("   ○ト", 10) + "\n Ｌ" +
           repeat("     Ｌ", 10) + "\n\n");
  EXPECT_EQ(r.out.substr(0, first_band.size()), first_band)
      << from_sjis(r.out.substr(0, first_band.size()));
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "\n\n");
}

TEST(WriteError, YvtsDoesEverythingThenReportsIt) {
  // Enough output to fail in the middle of the run, not only at its end.
  const test::Program_result r =
      run(YVTS, {"-debug1", "-debug2"}, repeat("han-geul\n", 5000), "/dev/full");
  EXPECT_EQ(r.err, repeat("<han><keul>\n", 5000) + "total #05000 lines\n" + write_error("yvts"));
  EXPECT_EQ(r.status, 1);
}

TEST(WriteError, Glyphchart) {
  const test::Program_result r = run(GLYPHCHART, {}, "", "/dev/full");
  EXPECT_EQ(r.err, write_error("glyphchart"));
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace yv

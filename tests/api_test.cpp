// The library against the programs: yvts::convert and yvts::glyph_chart
// give what yvts and glyphchart write, byte for byte, with the same exit
// status, alone and on many threads at once.
#include <gtest/gtest.h>
#include <yvts/yvts.h>

#include <algorithm>
#include <cstddef>
#include <latch>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "program_case.h"
#include "run_program.h"
#include "sjis.h"

namespace yv {
namespace {

using namespace std::literals;
using test::repeat;
using test::sjis;

// A run of one program: its words and standard input.
struct Program_run {
  std::string name;
  std::string program;  // YVTS or GLYPHCHART
  std::vector<std::string> words;
  std::string in{};
};

void PrintTo(const Program_run& r, std::ostream* os) { *os << r.name; }
std::string run_name(const testing::TestParamInfo<Program_run>& info) { return info.param.name; }

const std::string directive_lines =
    "//optthru\n//delim +\nhan+geul SEOUL Seoul HanGeul\n//capoff\n"
    "KOREA <ks:b0a1> *ng [not romanized] bu-bun-i\n   //yvon <<\n<<phyo-si-doen-da\n";

std::vector<Program_run> runs() {
  return {
      {"words", YVTS, {"han-geul", "phyo-si-doen-da"}},
      {"words_and_option_after_them", YVTS, {"HanGeul", "-capoff"}},
      {"standard_input", YVTS, {}, "han-geul\nhangeul\n\n  \nkang-a-ji\n"},
      {"words_leave_input_unread", YVTS, {"ka"}, "han-geul\n"},
      {"no_words_no_input", YVTS, {}},
      {"directives_and_debug_echo", YVTS, {"-debug2"}, directive_lines},
      {"pass_modes", YVTS, {}, "//optdft\n//capoff\n//other directive\nka\n//optrm\n//x\nna\n"},
      {"shift_jis_passes", YVTS, {}, sjis("ka「ナ」na\n")},
      {"notrans", YVTS, {"-notrans"}, "han-geul\n//trans\nhan-geul\n"},
      {"silent", YVTS, {"-silent", "-debug1"}, "han\ngeul\n"},
      {"line_count", YVTS, {"-debug1"}, "a\nb\nc"},
      {"utf8_words", YVTS, {"-utf8", "-width=40", "han-geul 한글", "안녕하세요"}},
      {"utf8_input", YVTS, {"-utf8"}, "안녕하세요 han-geul\n漢字 ｶﾅ text\n"},
      {"utf8_bad_bytes", YVTS, {"//utf8", "ka\xff\xc3"}, "na\x80\n"},
      {"natural", YVTS, {"-natural", "-utf8"}, "annyeonghaseyo hangugeo\nsaranghae\n"},
      {"wide_band", YVTS, {"-width=1000"}, repeat("han-geul phyo-si-doen-da ", 60) + "\n"},
      {"long_input", YVTS, {}, repeat("i bu-bun-i TESSERAN han-geul-ro phyo-si-doen-da\n", 3000)},
      {"words_with_line_feeds", YVTS, {"a@@", "\n", "han\ngeul", "ka\r\n", "a\tb", "\n\n*ng"}},
      {"bad_option", YVTS, {"-bogus", "ka"}},
      {"bad_width", YVTS, {"-width=19"}},
      {"help", YVTS, {"-?"}},
      {"long_help", YVTS, {"--help"}},
      {"version", YVTS, {"--version"}},
      {"too_long_line", YVTS, {}, "ka\n" + repeat("a", 8000) + "\n"},
      {"too_long_parameter", YVTS, {}, "han\n//yvon abcdefghijklmnopqrst\ngeul\n"},
      {"svg_of_words", YVTS, {"-svg", "an-nyeong-ha-se-yo", "han-geul", "KOREA"}},
      {"html_of_input", YVTS, {"-html", "-rr"}, "gamsahamnida\n\nSeoul <b> & c\n"},
      {"svg_of_shift_jis_input", YVTS, {"-svg", "-sjisin"}, sjis("ka「ナ」na\n")},
      {"svg_refused_with_sjis", YVTS, {"-sjis", "-svg", "ka"}},
      {"svg_silent", YVTS, {"-svg", "-silent", "-debug2"}, "han-geul\n"},
      {"svg_after_an_error", YVTS, {"-html"}, "han\n//yvon abcdefghijklmnopqrst\ngeul\n"},
      {"chart", GLYPHCHART, {}},
      {"chart_svg", GLYPHCHART, {"-svg", "-width=200"}},
      {"chart_html_refused_with_sjis", GLYPHCHART, {"-html", "-sjis"}},
      {"chart_utf8_wide", GLYPHCHART, {"-utf8", "-width=1000", "ignored"}},
      {"chart_bad_width", GLYPHCHART, {"-width=x"}},
      {"chart_help", GLYPHCHART, {"--help"}},
      {"chart_version", GLYPHCHART, {"//-version"}},
  };
}

yvts::Result call(const Program_run& r) {
  const std::vector<std::string_view> words(r.words.begin(), r.words.end());
  return r.program == YVTS ? yvts::convert(r.in, words) : yvts::glyph_chart(words);
}

bool same(const yvts::Result& a, const test::Program_result& b) {
  return a.out == b.out && a.err == b.err && a.status == b.status;
}

class Library : public testing::TestWithParam<Program_run> {};

TEST_P(Library, WritesWhatTheProgramWrites) {
  const Program_run& r = GetParam();
  const test::Program_result expected = test::run(r.program, r.words, r.in);
  ASSERT_EQ(expected.signal, 0);
  const yvts::Result got = call(r);
  EXPECT_EQ(got.out, expected.out);
  EXPECT_EQ(got.err, expected.err);
  EXPECT_EQ(got.status, expected.status);
}

INSTANTIATE_TEST_SUITE_P(Runs, Library, testing::ValuesIn(runs()), run_name);

// A command line cannot hold a NUL byte; the library's words end at the
// first one, as the words the program gets from its command line do.
TEST(Library, WordEndsAtNul) {
  const std::vector<std::string_view> words = {"han\0-bogus"sv, "-utf8\0x"sv, "\0geul"sv};
  const yvts::Result got = yvts::convert("", words);
  const test::Program_result expected = test::run(YVTS, {"han", "-utf8", ""}, "");
  EXPECT_TRUE(same(got, expected)) << got.err;
  const std::vector<std::string_view> chart_words = {"-utf8\0-width=x"sv};
  EXPECT_TRUE(same(yvts::glyph_chart(chart_words), test::run(GLYPHCHART, {"-utf8"}, "")));
}

// A line feed in a word ends the band's line where it stands, whether the
// fast path or the reference reads the word: -debug2 takes the reference,
// and changes nothing on standard output.
TEST(Library, LineFeedsInWordsAsTheReference) {
  const std::vector<std::vector<std::string_view>> word_lists = {
      {"a@@", "\n"},
      {"ka\n ka"},
      {"\nhan-geul\n"},
      {"HanGeul\nSEOUL", "-capoff"},
      {"-natural", "hangukeun\nhangukeun"},
      {"-utf8", "\xed\x95\x9c\n\xea\xb8\x80\r\nka"},
      {"[x\n]ka\t\nna"},
  };
  for (const std::vector<std::string_view>& words : word_lists) {
    std::vector<std::string_view> traced = words;
    traced.insert(traced.begin(), "-debug2");
    EXPECT_EQ(yvts::convert("", words).out, yvts::convert("", traced).out)
        << testing::PrintToString(words);
  }
  const std::vector<std::string_view> words = {"a@@", "\n"};
  EXPECT_EQ(yvts::convert("", words).out, "a@@\n\n");
}

// The library has no terminal: Shift-JIS unless asked for UTF-8, and -t
// means 80 columns, whatever the environment says.
TEST(Library, RunsAsWithoutATerminal) {
  const std::string text = repeat("han-geul phyo-si-doen-da ", 8) + "\n";
  const std::vector<std::string_view> t = {"-utf8", "-t"};
  EXPECT_TRUE(same(yvts::convert(text, t), test::run(YVTS, {"-utf8", "-width=80"}, text)));
  const std::vector<std::string_view> chart_t = {"-t"};
  EXPECT_TRUE(same(yvts::glyph_chart(chart_t), test::run(GLYPHCHART, {"-sjis", "-width=80"}, "")));
}

TEST(Library, DefaultWordsAreNone) {
  EXPECT_TRUE(same(yvts::convert("ka\n"), test::run(YVTS, {}, "ka\n")));
  EXPECT_TRUE(same(yvts::glyph_chart(), test::run(GLYPHCHART, {}, "")));
}

// Runs on several threads at once give what one program run at a time
// gives. The threads start together, so that state they shared would be
// touched at the same moment; a ThreadSanitizer build sees any race.
TEST(Library, ThreadsShareNothing) {
  const std::vector<Program_run> all = runs();
  const std::size_t first_utf8 = static_cast<std::size_t>(
      std::find_if(all.begin(), all.end(),
                   [](const Program_run& r) { return r.name == "utf8_words"; }) -
      all.begin());
  std::vector<test::Program_result> expected;
  for (const Program_run& r : all) expected.push_back(test::run(r.program, r.words, r.in));
  constexpr int thread_count = 8;
  std::vector<std::vector<std::string>> wrong(thread_count);
  std::latch start(thread_count);
  std::vector<std::thread> threads;
  for (int t = 0; t < thread_count; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int round = 0; round < 2; ++round)
        for (std::size_t k = 0; k < all.size(); ++k) {
          // Every thread begins at one of the three UTF-8 cases.
          const std::size_t i = (k + first_utf8 + static_cast<std::size_t>(t % 3)) % all.size();
          if (!same(call(all[i]), expected[i])) wrong[t].push_back(all[i].name);
        }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < thread_count; ++t)
    EXPECT_TRUE(wrong[t].empty()) << "thread " << t << " got wrong output for "
                                  << testing::PrintToString(wrong[t]);
}

}  // namespace
}  // namespace yv

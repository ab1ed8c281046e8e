// yvts and glyphchart on a terminal: UTF-8 when standard output is a
// terminal whose locale is UTF-8, -sjis, the width that -t takes from the
// terminal, $COLUMNS or 80, and output to pipes that stays as it is in
// every locale. Each run is compared with a run through pipes whose words
// say the same thing outright (-utf8, -width=N), in an empty environment.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <ostream>
#include <string>
#include <vector>

#include "program_case.h"
#include "run_on_terminal.h"

namespace yv {
namespace {

using test::repeat;
using test::run_on_terminal;
using test::Terminal_result;
using test::Terminal_setup;

const std::vector<std::string> utf8_locale = {"LC_ALL=C.UTF-8"};
const std::vector<std::string> c_locale = {"LC_ALL=C"};
// Not on the system: its name says Shift-JIS.
const std::vector<std::string> sjis_locale = {"LC_ALL=ja_JP.SJIS"};

// A folder of locales made by localedef for the runs (LOCPATH), so that
// the C library itself reports a Shift-JIS or a Latin-1 codeset: the
// first, ja_JP.Shift-JIS, has a name that alone would not say Shift-JIS;
// "" where localedef cannot make them.
const std::string& generated_locales() {
  static const std::string path = [] {
    const std::string dir = ::testing::TempDir() + "yvts-locales";
    // localedef warns that Shift-JIS is not ASCII, and its status says so.
    const std::string make = "mkdir -p '" + dir + "' && { localedef -c -i ja_JP -f SHIFT_JIS '" +
                             dir + "/ja_JP.shiftjis'; localedef -c -i en_US -f ISO-8859-1 '" + dir +
                             "/en_US.ISO-8859-1'; } >/dev/null 2>&1; test -e '" + dir +
                             "/ja_JP.shiftjis/LC_CTYPE' && test -e '" + dir + "/en_US.ISO-8859-1/LC_CTYPE'";
    return std::system(make.c_str()) == 0 ? dir : std::string();
  }();
  return path;
}

// Takes a by value, so the caller's list stays as it was. The order matters wherever options are
// joined with text: the first list comes first on the command line.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A run through pipes in an empty environment, so that neither the locale
// nor $COLUMNS of the tests can reach it: what the words alone give.
test::Program_result piped(const std::string& program, const std::vector<std::string>& args,
                           const std::string& in) {
  // With both streams on pipes, the two outputs come back apart in r.out and r.err. r.terminal is
  // not passed on.
  const Terminal_result r = run_on_terminal(
      program, args, in,
      {.columns = 80, .stdout_on_terminal = false, .stderr_on_terminal = false, .environment = {}});
  return {.out = r.out, .err = r.err, .status = r.status};
}

// Where standard output goes: the terminal, or a pipe with standard error
// on the terminal.
enum class Output { terminal, pipe };

// A run on the terminal with args, and the words of the run through pipes
// that must write the same: -utf8 when utf8, then text.
struct Encoding_case {
  std::string name;
  std::string program;
  std::vector<std::string> args;
  std::vector<std::string> environment;
  Output output;
  bool utf8;
  std::vector<std::string> text = {};
  std::string in = {};  // for both runs
  bool generated_locale = false;  // the locales of generated_locales()
};

// GoogleTest finds this through the namespace of the argument and prints the case by its name
// instead of dumping the bytes of the struct.
void PrintTo(const Encoding_case& c, std::ostream* os) { *os << c.name; }

class Encoding : public testing::TestWithParam<Encoding_case> {};

TEST_P(Encoding, IsWhatTheLocaleAndTheWordsSay) {
  const Encoding_case& c = GetParam();
  const bool on_terminal = c.output == Output::terminal;
  std::vector<std::string> environment = c.environment;
  if (c.generated_locale) {
    if (generated_locales().empty()) GTEST_SKIP() << "localedef made no locale";
    environment.push_back("LOCPATH=" + generated_locales());
  }
  const Terminal_result r = run_on_terminal(c.program, c.args, c.in,
                                            {.columns = 80,
                                             .stdout_on_terminal = on_terminal,
                                             .stderr_on_terminal = !on_terminal,
                                             .environment = environment});
  const test::Program_result expected =
      piped(c.program,
            joined(c.utf8 ? std::vector<std::string>{"-utf8"} : std::vector<std::string>{}, c.text),
            c.in);
  ASSERT_EQ(expected.status, 0);
  ASSERT_FALSE(expected.out.empty());
  EXPECT_TRUE((on_terminal ? r.terminal : r.out) == expected.out)
      << "written:\n"
      << (on_terminal ? r.terminal : r.out) << "\nexpected:\n"
      << expected.out;
  EXPECT_EQ(on_terminal ? r.err : r.terminal, "");
  EXPECT_EQ(r.status, 0);
}

std::vector<Encoding_case> encoding_cases() {
  const std::string yvts = YVTS, chart = GLYPHCHART;
  const Output terminal = Output::terminal, pipe = Output::pipe;
  const std::vector<std::string> hg = {"han-geul"};
  auto words = [&](std::vector<std::string> options) { return joined(std::move(options), hg); };
  return {
      {"utf8_locale", yvts, hg, utf8_locale, terminal, true, hg},
      // Only a Shift-JIS locale gets Shift-JIS on a terminal.
      {"c_locale", yvts, hg, c_locale, terminal, true, hg},
      {"posix_locale", yvts, hg, {"LC_ALL=POSIX"}, terminal, true, hg},
      {"no_locale_variables", yvts, hg, {}, terminal, true, hg},
      {"lang", yvts, hg, {"LANG=C.UTF-8"}, terminal, true, hg},
      {"lc_ctype", yvts, hg, {"LC_CTYPE=C.UTF-8"}, terminal, true, hg},
      {"lc_all_before_lang", yvts, hg, {"LC_ALL=ja_JP.SJIS", "LANG=C.UTF-8"}, terminal, false, hg},
      {"empty_lc_all", yvts, hg, {"LC_ALL=", "LANG=ja_JP.SJIS"}, terminal, false, hg},
      {"sjis_locale_made", yvts, hg, {"LC_ALL=ja_JP.Shift-JIS"}, terminal, false, hg, {}, true},
      {"latin1_locale_made", yvts, hg, {"LC_ALL=en_US.ISO-8859-1"}, terminal, true, hg, {}, true},
      {"chart_sjis_locale_made", chart, {}, {"LANG=ja_JP.Shift-JIS"}, terminal, false, {}, {}, true},
      // The C library does not know the locale: its name says what it is.
      {"locale_not_on_the_system", yvts, hg, {"LC_ALL=xx_YY.UTF-8"}, terminal, true, hg},
      {"locale_not_on_the_system_sjis", yvts, hg, sjis_locale, terminal, false, hg},
      {"locale_not_on_the_system_shift_jis", yvts, hg, {"LANG=ja_JP.shift_jis"}, terminal, false,
       hg},
      {"locale_not_on_the_system_cp932", yvts, hg, {"LANG=ja_JP.CP932"}, terminal, false, hg},
      {"locale_not_on_the_system_pck", yvts, hg, {"LANG=ja_JP.PCK"}, terminal, false, hg},
      {"locale_not_on_the_system_windows_31j",
       yvts,
       hg,
       {"LANG=ja_JP.Windows-31J@x"},
       terminal,
       false,
       hg},
      {"locale_not_on_the_system_eucjp", yvts, hg, {"LANG=ja_JP.eucJP"}, terminal, true, hg},
      {"locale_not_on_the_system_sjis_prefix", yvts, hg, {"LANG=ja_JP.SJISX"}, terminal, true, hg},
      {"locale_not_on_the_system_no_codeset", yvts, hg, {"LANG=ja_JP"}, terminal, true, hg},
      {"locale_not_on_the_system_latin1", yvts, hg, {"LANG=xx_YY.ISO-8859-1"}, terminal, true, hg},
      {"sjis_locale_named_first", yvts, hg, {"LC_ALL=xx_YY.SJIS", "LANG=C.UTF-8"}, terminal, false,
       hg},
      {"chart_locale_not_on_the_system", chart, {}, {"LANG=xx_YY.UTF-8"}, terminal, true, {}},
      {"sjis", yvts, words({"-sjis"}), utf8_locale, terminal, false, hg},
      {"sjis_with_slashes", yvts, words({"//sjis"}), utf8_locale, terminal, false, hg},
      {"sjis_after_utf8", yvts, words({"-utf8", "-sjis"}), utf8_locale, terminal, false, hg},
      {"utf8_after_sjis", yvts, words({"-sjis", "-utf8"}), c_locale, terminal, true, hg},
      {"utf8_in_the_c_locale", yvts, words({"-utf8"}), c_locale, terminal, true, hg},
      {"sjis_after_the_text", yvts, {"han-geul", "-sjis"}, utf8_locale, terminal, false, hg},
      {"pipe_in_a_utf8_locale", yvts, hg, utf8_locale, pipe, false, hg},
      {"pipe_with_lang", yvts, hg, {"LANG=C.UTF-8"}, pipe, false, hg},
      // The default reads as -utf8 does: input lines and text words as UTF-8.
      {"typed_hangul_read", yvts, {}, utf8_locale, terminal, true, {}, "한글 \xFF ka\n"},
      {"typed_hangul_words", yvts, {"한글", "\xFF"}, utf8_locale, terminal, true, {"한글", "\xFF"}},
      {"sjis_reads_bytes", yvts, {"-sjis"}, utf8_locale, terminal, false, {}, "\xFF\x82 ka\n"},
      {"sjis_reads_word_bytes",
       yvts,
       {"-sjis", "\xFF", "ka"},
       utf8_locale,
       terminal,
       false,
       {"\xFF", "ka"}},
      {"utf8_then_sjis_reads_word_bytes",
       yvts,
       {"-utf8", "-sjis", "\xFF", "ka"},
       utf8_locale,
       terminal,
       false,
       {"\xFF", "ka"}},
      {"sjis_after_double_dash_is_text",
       yvts,
       {"--", "-sjis", "\xFF"},
       utf8_locale,
       terminal,
       true,
       {"--", "-sjis", "\xFF"}},
      {"chart_utf8_locale", chart, {}, utf8_locale, terminal, true},
      {"chart_c_locale", chart, {}, c_locale, terminal, true},
      {"chart_sjis_locale", chart, {}, sjis_locale, terminal, false},
      {"chart_sjis_locale_utf8", chart, {"-utf8"}, sjis_locale, terminal, true},
      {"utf8_in_a_sjis_locale", yvts, words({"-utf8"}), sjis_locale, terminal, true, hg},
      {"pipe_in_the_c_locale", yvts, hg, c_locale, pipe, false, hg},
      {"chart_sjis", chart, {"-sjis"}, utf8_locale, terminal, false},
      {"chart_sjis_after_utf8", chart, {"-utf8", "-sjis"}, utf8_locale, terminal, false},
      {"chart_sjis_after_double_dash", chart, {"--", "-sjis"}, utf8_locale, terminal, true},
      {"chart_pipe_in_a_utf8_locale", chart, {}, utf8_locale, pipe, false},
  };
}
INSTANTIATE_TEST_SUITE_P(Terminal, Encoding, testing::ValuesIn(encoding_cases()),
                         [](const testing::TestParamInfo<Encoding_case>& info) {
                           return info.param.name;
                         });

// The runs write Shift-JIS (a Shift-JIS locale), so that a byte is a column.
struct Width_case {
  std::string name;
  std::string program;
  std::vector<std::string> args;
  Terminal_setup setup;
  int width;  // what the run must write for
  // yvts on a terminal breaks bands between words unless told -nowrap.
  bool wraps = false;
};

void PrintTo(const Width_case& c, std::ostream* os) { *os << c.name; }

class Width : public testing::TestWithParam<Width_case> {};

// A word wider than any band, then words that a band breaks between.
const std::string long_line =
    repeat("kkye-jjanh-ttwal-kkyo-kolh-myum-kkwaeng-pyeoth-han-geul-", 40) +
    repeat(" dae-han-min-guk i bu-bun-i han-geul-ro phyo-si-doen-da", 6);

TEST_P(Width, IsWhatTheTerminalAndTheWordsSay) {
  const Width_case& c = GetParam();
  Terminal_setup setup = c.setup;
  setup.environment.push_back(sjis_locale[0]);
  const bool chart = c.program == GLYPHCHART;
  const std::vector<std::string> text = chart ? std::vector<std::string>{} : std::vector{long_line};
  const Terminal_result r = run_on_terminal(c.program, joined(c.args, text), "", setup);
  std::vector<std::string> layout = {"-width=" + std::to_string(c.width)};
  if (c.wraps) layout.push_back("-wrap");
  const test::Program_result expected = piped(c.program, joined(layout, text), "");
  ASSERT_EQ(expected.status, 0);
  EXPECT_TRUE((setup.stdout_on_terminal ? r.terminal : r.out) == expected.out)
      << "not the output for -width=" << c.width;
  EXPECT_EQ(r.status, 0);
}

// Sets only the size and the environment. Which streams are on the terminal is left to the
// defaults of Terminal_setup, so a change of those defaults changes these cases.
Terminal_setup on_terminal(int columns, std::vector<std::string> environment = {}) {
  return {.columns = columns, .environment = std::move(environment)};
}
// Standard output is a pipe here, so a width of 50 can only have come from the terminal on
// standard error.
Terminal_setup stderr_on_terminal(int columns) {
  return {.columns = columns,
          .stdout_on_terminal = false,
          .stderr_on_terminal = true,
          .environment = {}};
}
Terminal_setup no_terminal(std::vector<std::string> environment = {}) {
  return {.stdout_on_terminal = false, .environment = std::move(environment)};
}

std::vector<Width_case> width_cases() {
  const std::string yvts = YVTS, chart = GLYPHCHART;
  return {
      {"terminal_of_40", yvts, {"-t"}, on_terminal(40), 40, true},
      {"t_with_slashes", yvts, {"//t"}, on_terminal(40), 40, true},
      // A terminal's width is the default; files and pipes keep 80.
      {"the_terminal_width_without_t", yvts, {}, on_terminal(40), 40, true},
      {"width_before_the_terminal", yvts, {"-width=100"}, on_terminal(40), 100, true},
      {"chart_terminal_width_without_t", chart, {}, on_terminal(40), 40},
      {"pipe_without_t", yvts, {}, no_terminal({"COLUMNS=50"}), 80},
      {"stderr_terminal_without_t", yvts, {}, stderr_on_terminal(50), 80},
      {"terminal_before_columns", yvts, {"-t"}, on_terminal(40, {"COLUMNS=100"}), 40, true},
      {"narrow_terminal", yvts, {"-t"}, on_terminal(10), 20, true},
      {"wide_terminal", yvts, {"-t"}, on_terminal(2000), 1000, true},
      {"terminal_of_no_size", yvts, {"-t"}, on_terminal(0), 80, true},
      {"terminal_of_no_size_then_columns", yvts, {"-t"}, on_terminal(0, {"COLUMNS=50"}), 50, true},
      {"stderr_terminal", yvts, {"-t"}, stderr_on_terminal(50), 50},
      {"columns", yvts, {"-t"}, no_terminal({"COLUMNS=50"}), 50},
      {"columns_below_20", yvts, {"-t"}, no_terminal({"COLUMNS=5"}), 20},
      {"columns_above_1000", yvts, {"-t"}, no_terminal({"COLUMNS=5000"}), 1000},
      {"columns_of_many_digits",
       yvts,
       {"-t"},
       no_terminal({"COLUMNS=99999999999999999999999"}),
       1000},
      {"columns_0", yvts, {"-t"}, no_terminal({"COLUMNS=0"}), 80},
      {"columns_empty", yvts, {"-t"}, no_terminal({"COLUMNS="}), 80},
      {"columns_not_a_number", yvts, {"-t"}, no_terminal({"COLUMNS=50x"}), 80},
      {"columns_negative", yvts, {"-t"}, no_terminal({"COLUMNS=-50"}), 80},
      {"nothing", yvts, {"-t"}, no_terminal(), 80},
      {"width_after_t", yvts, {"-t", "-width=100"}, on_terminal(40), 100, true},
      {"t_after_width", yvts, {"-width=100", "-t"}, on_terminal(40), 40, true},
      {"nowrap_on_a_terminal", yvts, {"-nowrap"}, on_terminal(40), 40},
      {"nowrap_then_wrap", yvts, {"-nowrap", "//wrap"}, on_terminal(40), 40, true},
      {"wrap_in_a_pipe", yvts, {"-wrap", "-t"}, no_terminal({"COLUMNS=50"}), 50, true},
      {"chart_terminal_of_40", chart, {"-t"}, on_terminal(40), 40},
      {"chart_t_after_width", chart, {"-width=100", "-t"}, on_terminal(40), 40},
      {"chart_width_after_t", chart, {"-t", "-width=100"}, on_terminal(40), 100},
      {"chart_stderr_terminal", chart, {"-t"}, stderr_on_terminal(50), 50},
      {"chart_columns", chart, {"-t"}, no_terminal({"COLUMNS=50"}), 50},
      {"chart_nothing", chart, {"-t"}, no_terminal(), 80},
  };
}
INSTANTIATE_TEST_SUITE_P(Terminal, Width, testing::ValuesIn(width_cases()),
                         [](const testing::TestParamInfo<Width_case>& info) {
                           return info.param.name;
                         });

// Columns of UTF-8 text as the C library counts them in a UTF-8 locale;
// -1 for text it cannot print.
int terminal_columns(const std::string& utf8) {
  // UTF-8 never decodes to more wide characters than it has bytes, so size() + 1 leaves room for
  // the terminator too.
  std::wstring wide(utf8.size() + 1, L'\0');
  // Decodes by the locale of this process, not that of the program under test, so the caller must
  // have set a UTF-8 locale first.
  const std::size_t n = std::mbstowcs(wide.data(), utf8.c_str(), wide.size());
  if (n == static_cast<std::size_t>(-1)) return -1;
  // Wide characters such as kana count as two columns, which is why neither bytes nor characters
  // would do as a measure. The result is -1 if any character is not printable.
  return wcswidth(wide.c_str(), n);
}

// What a person sees on a UTF-8 terminal of 40 columns: no row wider.
TEST(NarrowTerminal, NoRowIsWiderThanTheTerminal) {
  // terminal_columns depends on this locale. Without it the rows could not be decoded, so the test
  // stops here.
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr) << "no C.UTF-8 locale";
  for (const std::string& program : {std::string(YVTS), std::string(GLYPHCHART)}) {
    const std::vector<std::string> args = program == YVTS
                                              ? std::vector<std::string>{"-t", long_line}
                                              : std::vector<std::string>{"-t"};
    const Terminal_result r = run_on_terminal(program, args, "", on_terminal(40, utf8_locale));
    ASSERT_EQ(r.status, 0);
    std::size_t start = 0, lines = 0;
    // Each round takes one row, then moves start just past its line feed.
    for (std::size_t nl; (nl = r.terminal.find('\n', start)) != std::string::npos;
         start = nl + 1, ++lines) {
      // The line feed is left out: it is a control character, for which wcswidth would give -1.
      const std::string line = r.terminal.substr(start, nl - start);
      const int columns = terminal_columns(line);
      // Has to come before the upper limit, because the -1 of an unreadable row would pass as "at
      // most 40".
      ASSERT_GE(columns, 0) << program << ": no UTF-8: " << line;
      EXPECT_LE(columns, 40) << program << ": " << line;
    }
    // Holds only if the output ends with a line feed. Otherwise a last piece would remain that the
    // loop never measured.
    EXPECT_EQ(start, r.terminal.size());
    // Guards against an empty or very short output, which would pass the loop without testing any
    // wrapping.
    EXPECT_GT(lines, 20u) << program;
  }
  // Back to the locale a C program starts in, for the tests that run later in this process.
  std::setlocale(LC_ALL, "C");
}

// As the narrow terminal above, without -t: a terminal's width is the
// default.
TEST(NarrowTerminal, FitsWithoutT) {
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr) << "no C.UTF-8 locale";
  const Terminal_result r = run_on_terminal(YVTS, {long_line}, "", on_terminal(40, utf8_locale));
  ASSERT_EQ(r.status, 0);
  for (std::size_t start = 0, nl; (nl = r.terminal.find('\n', start)) != std::string::npos;
       start = nl + 1)
    EXPECT_LE(terminal_columns(r.terminal.substr(start, nl - start)), 40);
  std::setlocale(LC_ALL, "C");
}

// An upper limit for a slow machine, not a pause: the pipe loop below, for one, stops as soon as
// the text has arrived.
constexpr std::chrono::seconds patience{10};
// Three rows and an empty one: the top of "han", then the middle row of both syllables, then their
// bottom row. The final empty line closes the picture, so finding this whole string means the
// picture is complete.
const std::string han_geul_utf8 = "\u30cb\n\u3007\u30c8 \u30e6\n \uff2c  \u5df1\n\n";

// At a prompt: each line's picture appears as soon as the line is entered,
// before anything more is typed, and one Ctrl-D ends the run.
TEST(AtAPrompt, EachLineIsDrawnWhenEnteredAndOneCtrlDEnds) {
  // No option is given, so the UTF-8 output rests on the locale and the terminal alone.
  test::Typed_session session(YVTS, {}, utf8_locale);
  session.type("han-geul\n");
  // Waiting here, before "ka" is typed, is the point of the test: a program that held its output
  // back until more input came would run into the time limit.
  EXPECT_TRUE(session.wait_for(han_geul_utf8, patience)) << session.shown();
  session.type("ka\n");
  EXPECT_TRUE(session.wait_for("\u30d5\u30c8\n\n", patience)) << session.shown();
  // No status after 200 ms means that the program is still waiting for input, so the end seen
  // below is the work of Ctrl-D.
  EXPECT_EQ(session.wait_for_end(std::chrono::milliseconds(200)), std::nullopt)
      << "ended before the end of its input";
  // The byte of Ctrl-D. At the start of a line the terminal turns it into an end of input, and the
  // line feed after "ka" has put it there.
  session.type("\x04");
  EXPECT_EQ(session.wait_for_end(patience), 0);
}

// Through a pipe: what is converted is written before yvts waits for the
// next line.
TEST(ThroughAPipe, EachLineIsWrittenBeforeTheNextIsAwaited) {
  // Of each pair, [0] is the end to read from and [1] the end to write to: in carries the input to
  // yvts, out brings its output back.
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, in[0], 0);
  posix_spawn_file_actions_adddup2(&files, out[1], 1);
  // If the child kept this copy of the writing end, its own input would never come to an end, even
  // after the test closes its side.
  posix_spawn_file_actions_addclose(&files, in[1]);
  posix_spawn_file_actions_addclose(&files, out[0]);
  const std::string path = YVTS;
  // posix_spawn wants pointers to non-const characters, hence the casts. The word -utf8 is needed
  // because the output is a pipe and the environment is empty.
  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("-utf8"), nullptr};
  char* envp[] = {nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, path.c_str(), &files, nullptr, argv, envp), 0);
  // The two ends that the child uses are then closed on this side. With out[1] still open here,
  // the last reading loop would never see the end of the output.
  posix_spawn_file_actions_destroy(&files);
  ::close(in[0]);
  ::close(out[1]);
  // in[1] stays open after this write, so yvts meets neither more input nor its end and has to
  // write the picture unprompted.
  ASSERT_EQ(::write(in[1], "han-geul\n", 9), 9);
  std::string written;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (written.find(han_geul_utf8) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd watched = {out[0], POLLIN, 0};
    // Waits at most 100 ms at a time, so that the deadline is looked at even when nothing arrives.
    if (poll(&watched, 1, 100) <= 0) continue;
    char buffer[1 << 12];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    // A picture may arrive in several pieces, so they are gathered and the whole is searched each
    // time.
    written.append(buffer, static_cast<std::size_t>(n));
  }
  // Equality, where the loop only searched: nothing may stand before or after the picture.
  EXPECT_EQ(written, han_geul_utf8);
  // The close that follows this line is what ends the input and lets yvts finish.
  ASSERT_EQ(::write(in[1], "ka\n", 3), 3);
  ::close(in[1]);
  char buffer[1 << 12];
  // Reads until the end of the output before waiting for the child, which could otherwise block on
  // a full pipe and never exit.
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
    written.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(written, han_geul_utf8 + "\u30d5\u30c8\n\n");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Hints for a person at a terminal, after what is written as always; with
// standard error a pipe, only what is written as always.
struct Hint_case {
  std::string name;
  std::vector<std::string> args;
  std::string in;
  // Expected exactly from the run through pipes, so a hint that leaked into a pipe would fail the
  // test.
  std::string err;   // standard error, as always
  // Empty where no hint may appear; the terminal must then show err and nothing else.
  std::string hint;  // what follows it, or comes first, on a terminal
  bool hint_first = false;
};

void PrintTo(const Hint_case& c, std::ostream* os) { *os << c.name; }

class Hints : public testing::TestWithParam<Hint_case> {};

TEST_P(Hints, ReachAPersonOnly) {
  const Hint_case& c = GetParam();
  // Standard output stays a pipe, so the terminal shows standard error alone and can be compared
  // exactly.
  const Terminal_result on_terminal = run_on_terminal(YVTS, c.args, c.in,
                                                      {.columns = 80,
                                                       .stdout_on_terminal = false,
                                                       .stderr_on_terminal = true,
                                                       .environment = c_locale});
  const test::Program_result piped_run = piped(YVTS, c.args, c.in);
  EXPECT_EQ(piped_run.err, c.err);
  EXPECT_EQ(on_terminal.terminal, c.hint_first ? c.hint + c.err : c.err + c.hint);
  // A hint may change neither the converted text nor the exit status. The status is compared, not
  // required to be 0, since the table also holds an unknown option.
  EXPECT_EQ(on_terminal.out, piped_run.out);
  EXPECT_EQ(on_terminal.status, piped_run.status);
}

// The hint about a file named as text needs a word that names a real file, so one is made in the
// temporary directory of the tests.
std::string existing_file() {
  // Made once, at the first call. Later calls give the same path, so the argument and the two
  // mentions in the expected hint agree.
  static const std::string path = [] {
    std::string name = ::testing::TempDir() + "yvts-letter.txt";
    // Mode "w" creates the file, or empties one left by an earlier run. Only its existence counts
    // here, not its contents.
    std::FILE* f = std::fopen(name.c_str(), "w");
    if (f != nullptr) std::fclose(f);
    return name;
  }();
  return path;
}

std::vector<Hint_case> hint_cases() {
  using std::string_literals::operator""s;
  const std::string hangul_utf8 = "\ud55c\uae00 han-geul\n";
  return {
      {"unknown_option",
       {"-x", "ka"},
       "",
       "unknown or illegal option \"x\"\n",
       "Try 'yvts --help' for the option words.\n"},
      {"a_file_named_as_text",
       {existing_file()},
       "",
       "",
       "yvts: " + existing_file() + " is drawn as text; to convert the file: yvts < " +
           existing_file() + "\n"},
      {"no_file_named", {"han-geul"}, "", "", ""},
      // UTF-8 is read as UTF-8 without a word, and needs no hint.
      {"utf8_read_unasked", {}, "ka\n" + hangul_utf8, "", ""},
      {"utf8_words_read_unasked", {"\ud55c\uae00"}, "", "", ""},
      {"utf8_read_as_utf8", {"-utf8in"}, hangul_utf8, "", ""},
      // A line cut at a NUL, said once a run.
      {"nul",
       {},
       "ka\nab\0cd\nx\0\n"s,
       "",
       "yvts: line #00002 holds a NUL byte; the rest of it is not drawn\n"},
      {"nul_notrans",
       {"-utf8", "-notrans"},
       "ab\0cd\n"s,
       "",
       "yvts: line #00001 holds a NUL byte; the rest of it is not drawn\n"},
      {"nul_first", {"-sjis"}, "\0ka\n"s, "", "yvts: line #00001 holds a NUL byte; the rest of it is not drawn\n"},
      {"no_nul", {}, "ka\n", "", ""},
      // A Shift-JIS line over the limit: -utf8in would have read it when
      // what was read of it may be UTF-8.
      {"long_ascii_line",
       {},
       "ka\n" + repeat("x", 8000) + "\n",
       "line #2 too long\n",
       "yvts: give -utf8in to draw longer lines\n"},
      {"long_utf8_line_read_as_shift_jis",
       {"-sjis"},
       repeat("\ud55c", 3000) + "\n",
       "line #1 too long\n",
       "yvts: give -utf8in to draw longer lines\n"},
      {"long_shift_jis_line", {}, repeat("\x83\x74", 4000) + "\n", "line #1 too long\n", ""},
      {"long_utf8_line_read_unasked", {}, repeat("\ud55c", 3000) + "\n", "", ""},
      {"shift_jis_read_as_shift_jis", {}, "\x83\x74\x83\x67 ka\n", "", ""},
  };
}
INSTANTIATE_TEST_SUITE_P(Terminal, Hints, testing::ValuesIn(hint_cases()),
                         [](const testing::TestParamInfo<Hint_case>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace yv

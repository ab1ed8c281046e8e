/*
 * Checks the syllable chart in two ways: written in-process by write_chart into a Sink, and as the
 * output of the glyphchart program run through a shell. The in-process text is the reference for
 * both. Its first and last bands are compared byte for byte in Shift-JIS, its overall shape is
 * checked line by line, and the program must then print exactly the same bytes.
 */
#include "chart/chart.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "band/band.h"
#include "io/io.h"
#include "data/catalogue.h"
#include "sjis.h"

namespace yv {
namespace {

using test::from_sjis;
using test::sjis;

std::string chart() {
  Sink sink;
  Band band(sink);
  EXPECT_EQ(write_chart(band), 2350);
  return std::string(sink.text());
}

// Text after the last line feed is not returned but fails the check on start: "a\n\nb\n" gives
// "a", "" and "b" and leaves start at 5, the size.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  EXPECT_EQ(start, text.size()) << "the output ends in the middle of a line";
  return lines;
}

TEST(WriteChart, FirstBand) {
  // The finals row, block by block; each block is 5 columns wide.
  std::string finals;
  // The last cell has no padding because chart lines end without blanks.
  for (const char* cell : {"     ", " フ  ", " Ｌ  ", " 匚  ", " 己  ", "己フ ", "己口 ", " 口  ",
                           " 廿  ", "廿人 ", " 人  ", "人人 ", " ○  ", " ス  ", " 大"})
    finals += cell;
  std::string glyphs = "フト";
  for (int i = 1; i < 15; ++i) glyphs += " フト";
  const std::string expected =
      "ka   kak  kan  kat  kal  kalk kalm kam  kap  kaps kas  kass kang kaj  kach\n" + glyphs +
      "\n" + finals + "\n\n";
  const std::string out = chart();
  EXPECT_EQ(out.substr(0, sjis(expected).size()), sjis(expected))
      << "got: " << from_sjis(out.substr(0, 400));
}

TEST(WriteChart, LastBandAndTotal) {
  const std::string expected = sjis(
      "\n"
      "his  hing\n"
      "ニ   ニ\n"
      "○｜ ○｜\n"
      " 人   ○\n"
      "\n"
      "total 2350/2350\n");
  const std::string out = chart();
  // Must stop the test here: with a shorter output the unsigned subtraction below would wrap and
  // substr would throw.
  ASSERT_GE(out.size(), expected.size());
  EXPECT_EQ(out.substr(out.size() - expected.size()), expected)
      << "got: " << from_sjis(out.substr(out.size() - 200));
}

TEST(WriteChart, Shape) {
  const std::vector<std::string> lines = lines_of(chart());
  EXPECT_EQ(lines.size(), 865u);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "total 2350/2350");

  // Bands end with an empty line; the first line of each holds the labels,
  // which together are the whole catalogue in order.
  int bands = 0;
  std::vector<std::string> labels;
  bool band_starts = true;
  // Leaves out the last line, the total, which belongs to no band.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Bytes equal columns here, since a Shift-JIS full-width character takes two of each.
    EXPECT_LE(line.size(), 77u) << "line " << i + 1 << ": " << from_sjis(line);
    if (line.empty()) {
      ++bands;
      band_starts = true;
      continue;
    }
    EXPECT_NE(line.back(), ' ') << "line " << i + 1;
    if (band_starts) {
      std::istringstream words(line);
      for (std::string w; words >> w;) labels.push_back(w);
      band_starts = false;
    }
  }
  EXPECT_EQ(bands, 175);
  EXPECT_TRUE(band_starts) << "the last band has no empty line after it";
  // Stops the test on a wrong count, so that labels[i] below stays in range.
  ASSERT_EQ(labels.size(), static_cast<std::size_t>(syllable_count));
  for (int i = 0; i < syllable_count; ++i) EXPECT_EQ(labels[i], roman_table[i]) << i;
}

// Output and exit status of the glyphchart program run with the given
// arguments.
struct Program_run {
  std::string out;
  int status;
};

Program_run run_glyphchart(const std::string& arguments) {
  // Only the program's path is quoted; the shell splits the arguments, so one string can hold
  // several words and '?' needs its own quotes.
  const std::string command = std::string("'") + GLYPHCHART + "' " + arguments + " </dev/null";
  Program_run r{"", -1};
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    r.out.append(buffer, n);
  // This is a wait status, not an exit code, so callers take it apart with WIFEXITED and
  // WEXITSTATUS.
  r.status = pclose(pipe);
  return r;
}

TEST(Glyphchart, WritesTheChartWithOrWithoutArguments) {
  const std::string expected = chart();
  for (const char* arguments : {"", "ka -x //debug1 '?'"}) {
    const Program_run r = run_glyphchart(arguments);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)
        << "arguments \"" << arguments << "\": status " << r.status;
    // Compared inside EXPECT_TRUE so that a failure prints the two sizes, not two whole charts.
    EXPECT_TRUE(r.out == expected) << "arguments \"" << arguments << "\": " << r.out.size()
                                   << " bytes, expected " << expected.size();
  }
}

}  // namespace
}  // namespace yv

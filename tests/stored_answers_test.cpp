// The readings held to their stored answers on real text: yvts -utf8
// -natural and -rr on the Debian FAQ slice of tests/data, written as people
// write Korean in Latin letters, must write what is stored beside it. The
// text and the answers are written by tests/data/make_stored_answers.py; a
// change to a reading, its model or its costs that changes a reading
// writes them again in the same commit, with the measured change.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace yv {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first few lines where got differs from the stored answer, each with
// the line of the text it is the echo of, when it is an echo.
std::string differences(const std::string& stored, const std::string& got,
                        const std::vector<std::string>* text) {
  const std::vector<std::string> a = lines_of(stored), b = lines_of(got);
  std::string report;
  int shown = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) && shown < 5; ++i) {
    const std::string before = i < a.size() ? a[i] : "(no line)";
    const std::string after = i < b.size() ? b[i] : "(no line)";
    if (before == after) continue;
    report += "  line " + std::to_string(i + 1) + ":\n";
    if (text != nullptr && i < text->size()) report += "    text:   " + (*text)[i] + "\n";
    report += "    stored: " + before + "\n    now:    " + after + "\n";
    ++shown;
  }
  return report;
}

struct Stored_answer {
  const char* reading;  // natural, rr
  const char* text;     // in tests/data
};

// Named by its reading, in the tests' names and messages.
void PrintTo(const Stored_answer& answer, std::ostream* out) { *out << answer.reading; }

class StoredAnswer : public testing::TestWithParam<Stored_answer> {};

TEST_P(StoredAnswer, IsWhatYvtsWrites) {
  const std::string data = TEST_DATA "/";
  const std::string base = data + "debian_faq_ko." + GetParam().reading;
  const std::string text = read_file(data + GetParam().text);
  const std::vector<std::string> words = {"-utf8", std::string("-") + GetParam().reading};
  std::vector<std::string> echo_words = words;
  echo_words.insert(echo_words.end(), {"-debug2", "-silent"});

  const test::Program_result out = test::run(YVTS, words, text);
  const test::Program_result echo = test::run(YVTS, echo_words, text);
  ASSERT_EQ(out.status, 0);
  ASSERT_EQ(echo.status, 0);
  const std::string stored_echo = read_file(base + ".echo");
  const std::string stored_out = read_file(base + ".out");
  const std::vector<std::string> text_lines = lines_of(text);
  const std::string again =
      "If the change is meant, write the answers again and give the change it prints in the "
      "commit message:\n  python3 tests/data/make_stored_answers.py build/release/yvts\n";
  EXPECT_TRUE(echo.err == stored_echo)
      << "yvts " << words[0] << ' ' << words[1] << " reads " << GetParam().text
      << " otherwise than " << base << ".echo stores:\n"
      << differences(stored_echo, echo.err, &text_lines) << again;
  EXPECT_TRUE(out.out == stored_out) << "yvts " << words[0] << ' ' << words[1]
                                     << " writes otherwise than " << base << ".out stores:\n"
                                     << differences(stored_out, out.out, nullptr) << again;
}

INSTANTIATE_TEST_SUITE_P(DebianFaq, StoredAnswer,
                         testing::Values(Stored_answer{"natural", "debian_faq_ko.yv.txt"},
                                         Stored_answer{"rr", "debian_faq_ko.rr.txt"}),
                         [](const testing::TestParamInfo<Stored_answer>& info) {
                           return std::string(info.param.reading);
                         });

}  // namespace
}  // namespace yv

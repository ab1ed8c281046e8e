// What the end-to-end tests share: a case of one program run, its name for
// GoogleTest, and text made by repetition.
#ifndef YVTS_TESTS_PROGRAM_CASE_H_
#define YVTS_TESTS_PROGRAM_CASE_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace yv::test {

// One run of a program: its words and standard input, and the standard
// output, standard error and exit status expected. Glyph rows in Shift-JIS
// are written through sjis() so that they read as text.
struct Case {
  std::string name;
  std::vector<std::string> args;
  std::string in;
  std::string out;
  std::string err{};  // empty unless given
  int status = 0;
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

inline std::string case_name(const testing::TestParamInfo<Case>& info) { return info.param.name; }

// text, times over. It doubles what it has built, so that inputs of a
// megabyte cost little to make.
inline std::string repeat(std::string_view text, int times) {
  const std::size_t size = text.size() * static_cast<std::size_t>(std::max(times, 0));
  std::string out;
  if (size == 0) return out;
  out.reserve(size);
  out = text;
  while (out.size() * 2 <= size) out += out;
  out.append(out, 0, size - out.size());
  return out;
}

}  // namespace yv::test

#endif  // YVTS_TESTS_PROGRAM_CASE_H_

#include "io/io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace yv {
namespace {

// A read that fails ends the input like its end; error() tells them apart.
TEST(Input, ReadErrorIsKept) {
  std::FILE* directory = std::fopen("/", "r");
  ASSERT_NE(directory, nullptr);
  Input in(directory);
  char buffer[16];
  EXPECT_EQ(in.read_until_newline(buffer, sizeof buffer), 0u);
  EXPECT_EQ(in.error(), EISDIR);
  EXPECT_EQ(in.read_until_newline(buffer, sizeof buffer), 0u);
  std::fclose(directory);
}

TEST(Input, EndOfInputIsNoError) {
  for (const std::string& bytes : {std::string(), std::string("a\nb")}) {
    Input in(bytes);
    char buffer[16];
    while (in.read_until_newline(buffer, sizeof buffer) > 0) {
    }
    EXPECT_EQ(in.error(), 0);
  }
}

TEST(Sink, WriteErrorIsKeptAndTheRestDropped) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::setvbuf(full, nullptr, _IONBF, 0);
  {
    Sink out(full, 4);
    out.write("abcdef");
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.error(), ENOSPC);
    out.write("more");
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(out.error(), ENOSPC);
  }
  std::fclose(full);
}

// A sink holds no buffer before its first bytes; writing nothing then must
// not copy from or to a null pointer (UndefinedBehaviorSanitizer sees it).
TEST(Sink, EmptyWriteBeforeAnyBytes) {
  Sink sink;
  sink.write("");
  sink.write(std::string_view{});
  EXPECT_EQ(sink.text(), "");
  sink.write("ka");
  EXPECT_EQ(sink.text(), "ka");
}

}  // namespace
}  // namespace yv

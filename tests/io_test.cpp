#include "io/io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdio>
#include <string>
#include <string_view>

namespace yv {
namespace {

// A read that fails ends the input like its end; error() tells them apart.
TEST(Input, ReadErrorIsKept) {
  const int directory = ::open("/", O_RDONLY);
  ASSERT_GE(directory, 0);
  Input in(directory);
  char buffer[16];
  EXPECT_EQ(in.read_until_newline(buffer, sizeof buffer), 0u);
  EXPECT_EQ(in.error(), EISDIR);
  EXPECT_EQ(in.read_until_newline(buffer, sizeof buffer), 0u);
  ::close(directory);
}

// A pipe's lines come as they are written, and the first end of file ends
// the input, even if more could be read after it (as after a Ctrl-D at a
// terminal). Before a read that would wait, the sink is flushed.
TEST(Input, ReadsAsItComesAndEndsAtTheFirstEndOfFile) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::FILE* written = std::tmpfile();
  ASSERT_NE(written, nullptr);
  std::setvbuf(written, nullptr, _IONBF, 0);
  Sink out(written, 1 << 16);
  Input in(fds[0], &out);
  ASSERT_EQ(::write(fds[1], "one\ntw", 6), 6);
  std::string line;
  EXPECT_EQ(in.append_line(line), 4u);
  EXPECT_EQ(line, "one\n");
  out.write("converted");
  // The rest of the line comes later: the read waits for it, and the sink
  // is written first.
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(::write(fds[1], "o\nthree\n", 8), 8);
  });
  line.clear();
  EXPECT_EQ(in.append_line(line), 4u);
  writer.join();
  EXPECT_EQ(line, "two\n");
  EXPECT_EQ(std::ftell(written), 9) << "flushed before a read that waited";
  ::close(fds[1]);
  line.clear();
  EXPECT_EQ(in.append_line(line), 6u);
  line.clear();
  EXPECT_EQ(in.append_line(line), 0u);
  EXPECT_EQ(in.error(), 0);
  std::fclose(written);
  ::close(fds[0]);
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

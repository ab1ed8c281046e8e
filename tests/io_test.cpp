#include "io/io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace yv {
namespace {

// A read that fails ends the input like its end; error() tells them apart.
TEST(Input, ReadErrorIsKept) {
  const int directory = ::open("/", O_RDONLY);
  ASSERT_GE(directory, 0);
  Input in(directory);
  EXPECT_FALSE(in.fill());
  EXPECT_EQ(in.error(), EISDIR);
  EXPECT_FALSE(in.fill());
  EXPECT_TRUE(in.unread().empty());
  ::close(directory);
}

// What is unread, taken.
std::string take_all(Input& in) {
  const std::span<char> unread = in.unread();
  in.take(unread.size());
  return {unread.data(), unread.size()};
}

// A pipe's bytes come as they are written, and the first end of file ends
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
  EXPECT_TRUE(in.unread().empty()) << "nothing is read before it is asked for";
  ASSERT_EQ(::write(fds[1], "one\ntw", 6), 6);
  ASSERT_TRUE(in.fill());
  EXPECT_EQ(take_all(in), "one\ntw");
  out.write("converted");
  // The rest comes later: the read waits for it, and the sink is written
  // first.
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(::write(fds[1], "o\nthree\n", 8), 8);
  });
  ASSERT_TRUE(in.fill());
  writer.join();
  EXPECT_EQ(take_all(in), "o\nthree\n");
  EXPECT_EQ(std::ftell(written), 9) << "flushed before a read that waited";
  ::close(fds[1]);
  EXPECT_FALSE(in.fill());
  EXPECT_FALSE(in.fill());
  EXPECT_EQ(in.error(), 0);
  std::fclose(written);
  ::close(fds[0]);
}

// Bytes held in memory are there at once, and are all there is.
TEST(Input, BytesInMemory) {
  for (const std::string& bytes : {std::string(), std::string("a\nb")}) {
    Input in(bytes);
    EXPECT_EQ(take_all(in), bytes);
    EXPECT_FALSE(in.fill());
    EXPECT_EQ(in.error(), 0);
  }
  using std::string_literals::operator""s;
  EXPECT_FALSE(Input("ab"s).holds_nul());
  EXPECT_TRUE(Input("a\0b"s).holds_nul());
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

// What a sink keeps is passed on neither by a full block nor by a flush;
// taken back, it is gone, and the sink writes as before. What was written
// before keep() was passed on already (a file) or stays (in memory).
TEST(Sink, KeepsUntilTaken) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::setvbuf(file, nullptr, _IONBF, 0);
  {
    Sink out(file, 4);
    out.write("ab");
    out.keep();
    EXPECT_EQ(std::ftell(file), 2);
    out.write("cdefgh");
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(std::ftell(file), 2);
    EXPECT_EQ(out.take_kept(), "cdefgh");
    out.write("<doc>");
    EXPECT_EQ(std::ftell(file), 7);
  }
  std::fclose(file);
  Sink memory;
  memory.write("ab");
  memory.keep();
  EXPECT_EQ(memory.take_kept(), "");
  memory.keep();
  memory.write("cd");
  EXPECT_EQ(memory.take_kept(), "cd");
  memory.write("e");
  EXPECT_EQ(memory.text(), "abe");
}

}  // namespace
}  // namespace yv

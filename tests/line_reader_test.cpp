#include "text/line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "io/io.h"
#include "program_case.h"
#include "text/text.h"

namespace yv {
namespace {

using std::string_literals::operator""s;
using test::repeat;

// What reading a whole input line by line gave: the text of each line as
// the reader measured it, the lines a NUL cut, and the message and status
// of a fatal end.
struct Reading {
  std::vector<std::string> lines;
  std::vector<long> cut_at_nul;
  std::string err;
  std::optional<int> status;
};

// longer_utf8: the reader allows longer UTF-8 lines, and hints "H" after
// a line too long.
Reading read_all(Input& in, std::size_t longest, bool skip_byte_order_mark,
                 bool longer_utf8 = false) {
  Reading r;
  Sink err;
  Line_reader reader(in, err, longest, skip_byte_order_mark);
  if (longer_utf8) {
    reader.allow_longer_utf8_lines();
    reader.hint_when_too_long("H\n");
  }
  try {
    for (Line line; reader.next(line);) {
      EXPECT_EQ(line.number, static_cast<long>(r.lines.size()) + 1);
      r.lines.emplace_back(line.text, line.length);
      if (line.cut_at_nul) r.cut_at_nul.push_back(line.number);
    }
  } catch (const Program_exit& e) {
    r.status = e.status;
  }
  EXPECT_EQ(reader.lines(), static_cast<long>(r.lines.size()));
  r.err = err.text();
  return r;
}

Reading read_string(const std::string& bytes, std::size_t longest = longest_sjis_line,
                    bool skip_byte_order_mark = false, bool longer_utf8 = false) {
  Input in(bytes);
  return read_all(in, longest, skip_byte_order_mark, longer_utf8);
}

// The same through a file, which the Input reads in blocks of 64 KiB.
Reading read_file(const std::string& bytes, std::size_t longest = longest_sjis_line,
                  bool skip_byte_order_mark = false, bool longer_utf8 = false) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) {
    ADD_FAILURE() << "no temporary file";
    return {};
  }
  EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::rewind(file);
  Input in(fileno(file));
  Reading r = read_all(in, longest, skip_byte_order_mark, longer_utf8);
  std::fclose(file);
  return r;
}

std::string bytes_of(std::size_t n, char c = 'a') { return std::string(n, c); }

TEST(LineReader, LinesAndLimits) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;  // as the reader measures them
    std::string err;
    std::optional<int> status;
    std::vector<long> cut_at_nul = {};
  };
  const std::string longest = bytes_of(7997) + "\n";
  const std::string too_long = bytes_of(7998) + "\n";
  std::string block_of_lines;
  for (int i = 0; i < 10; ++i) block_of_lines += bytes_of(6999) + "\n";
  const Case cases[] = {
      {"empty input", "", {}, "", {}},
      {"one empty line", "\n", {"\n"}, "", {}},
      {"last line without line feed", "ab\ncd", {"ab\n", "cd"}, "", {}},
      {"empty line between", "a\n\nb\n", {"a\n", "\n", "b\n"}, "", {}},
      {"7997 bytes and line feed", longest, {longest}, "", {}},
      {"7998 bytes and line feed", "ok\n" + too_long, {"ok\n"}, "line #2 too long\n", 1},
      {"last line of 7998 bytes", "ok\n" + bytes_of(7998), {"ok\n", bytes_of(7998)}, "", {}},
      {"last line of 7999 bytes", bytes_of(7999), {}, "line #1 too long\n", 1},
      {"far too long", bytes_of(20000) + "\n", {}, "line #1 too long\n", 1},
      {"NUL inside a line", "ab\0cd\nef\n"s, {"ab", "ef\n"}, "", {}, {1}},
      {"NUL first: not the end", "\0abc\nxyz\n"s, {"", "xyz\n"}, "", {}, {1}},
      {"lone NUL line at the end", "a\n\0"s, {"a\n", ""}, "", {}, {2}},
      {"bytes after a NUL count towards the limit",
       "ab\0"s + bytes_of(7995) + "\n",
       {},
       "line #1 too long\n",
       1},
      {"NUL inside the longest line", "ab\0"s + bytes_of(7994) + "\nz", {"ab", "z"}, "", {}, {1}},
      {"CR LF kept", "ab\r\ncd\r\n", {"ab\r\n", "cd\r\n"}, "", {}},
      {"lone CR does not end a line", "a\rb\nc\r", {"a\rb\n", "c\r"}, "", {}},
      {"7996 bytes and CR LF", bytes_of(7996) + "\r\n", {bytes_of(7996) + "\r\n"}, "", {}},
      {"7997 bytes and CR LF", bytes_of(7997) + "\r\n", {}, "line #1 too long\n", 1},
      {"lines across the end of a block of the file",
       block_of_lines,
       std::vector<std::string>(10, bytes_of(6999) + "\n"),
       "",
       {}},
      {"a byte order mark is kept unless asked", "\xEF\xBB\xBFka\n", {"\xEF\xBB\xBFka\n"}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Reading& r : {read_string(c.input), read_file(c.input)}) {
      EXPECT_EQ(r.lines, c.lines);
      EXPECT_EQ(r.cut_at_nul, c.cut_at_nul);
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.status, c.status);
    }
  }
}

// Without a limit a line may be any length; a byte order mark is skipped
// where asked, at the start of the first line only, and after a NUL cut.
TEST(LineReader, NoLimitAndTheByteOrderMark) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a line of 200000 bytes", bytes_of(200000) + "\nb", {bytes_of(200000) + "\n", "b"}},
      {"the mark before the first line", bom + "ka\n" + bom + "ka\n", {"ka\n", bom + "ka\n"}},
      {"the mark alone", bom, {""}},
      {"a mark cut by a NUL stays", "\xEF\xBB\0\xBF\n"s, {"\xEF\xBB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Reading& r :
         {read_string(c.input, Line_reader::no_limit, true), read_file(c.input, Line_reader::no_limit, true)}) {
      EXPECT_EQ(r.lines, c.lines);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.status, std::nullopt);
    }
  }
}

// A line over the limit is read on while it may be UTF-8 with a byte above
// 127, its text before a NUL deciding; given whole when it is, too long
// (with the hint when what was read may begin UTF-8) when it is not.
TEST(LineReader, LongerUtf8Lines) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string e = "\xC3\xA9";  // é
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
    std::string err = {};
    std::optional<int> status = {};
  };
  const std::string too_long = "line #2 too long\n";
  const Case cases[] = {
      {"UTF-8 of 20000 bytes", "a\n" + repeat(e, 10000) + "\n", {"a\n", repeat(e, 10000) + "\n"}},
      {"UTF-8 across blocks", "a\n" + repeat(e, 100000), {"a\n", repeat(e, 100000)}},
      {"ASCII, then UTF-8 at the end",
       "a\n" + bytes_of(90000) + e + "\n",
       {"a\n", bytes_of(90000) + e + "\n"}},
      {"ASCII alone", "a\n" + bytes_of(8000) + "\n", {"a\n"}, too_long + "H\n", 1},
      {"Shift-JIS", "a\n" + repeat("\x83\x74", 4000) + "\n", {"a\n"}, too_long, 1},
      {"UTF-8, then a broken byte", "a\n" + repeat(e, 4000) + "\xFF" + bytes_of(100000) + "\n",
       {"a\n"}, too_long, 1},
      {"a character cut by the line's end", "a\n" + repeat(e, 4000) + "\xC3\n", {"a\n"}, too_long,
       1},
      {"UTF-8 before a NUL", "a\n" + e + "\0"s + repeat("\xFF", 9000) + "\n", {"a\n", e}},
      {"ASCII before a NUL", "a\n" + "b\0"s + repeat(e, 5000) + "\n", {"a\n"}, too_long + "H\n",
       1},
      {"a byte order mark", bom + repeat("\xFF", 90000) + "\n", {repeat("\xFF", 90000) + "\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Reading& r : {read_string(c.input, longest_sjis_line, true, true),
                             read_file(c.input, longest_sjis_line, true, true)}) {
      EXPECT_EQ(r.lines, c.lines);
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.status, c.status);
    }
  }
}

// A line that lies whole in what the input has read is taken there, and
// its bytes may be changed in place: chop_newline turns its line feed into
// the NUL that the converter expects after it.
TEST(LineReader, TakesALineWhereItLies) {
  Input in("ab\ncd\n"s);
  Sink err;
  Line_reader reader(in, err, longest_sjis_line);
  Line line;
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line.text, in.unread().data() - 3);
  EXPECT_EQ(chop_newline(line.text, line.length), 2u);
  EXPECT_EQ(line.text[2], '\0');
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(std::string(line.text, line.length), "cd\n");
  EXPECT_FALSE(reader.next(line));
  EXPECT_FALSE(reader.next(line));
  EXPECT_EQ(reader.lines(), 2);
}

// Lines must come out whole wherever a block ends inside them, next to them
// or at the end of the file.
TEST(LineReader, LinesAcrossBlockBoundaries) {
  constexpr std::size_t block = 1 << 16;
  std::string bytes;
  std::vector<std::string> expected;
  auto add = [&](std::size_t length, const std::string& ending = "\n") {
    const std::string line =
        std::string(length, static_cast<char>('a' + expected.size() % 26)) + ending;
    bytes += line;
    expected.push_back(line);
  };
  // Adds lines of up to 7000 bytes so that the last one ends at byte `end`.
  auto fill_to = [&](std::size_t end, const std::string& ending = "\n") {
    while (end - bytes.size() > 7000) add(6999);
    add(end - bytes.size() - ending.size(), ending);
  };
  fill_to(block);                  // a line feed is the last byte of the first block
  fill_to(2 * block + 1, "\r\n");  // CR and LF in two blocks
  add(0);                          // an empty line right after it
  fill_to(3 * block - 20);         // then the longest line across a block end
  add(7997);
  fill_to(4 * block, "");  // a last line without line feed, ending with a block
  ASSERT_EQ(bytes.size(), 4 * block);

  const Reading r = read_file(bytes);

  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, std::nullopt);
  ASSERT_EQ(r.lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(r.lines[i], expected[i]) << i;
}

TEST(LineReader, TooLongAcrossABlockBoundary) {
  constexpr std::size_t block = 1 << 16;
  std::string bytes;
  long lines = 0;
  while (bytes.size() < block - 4000) {
    bytes += bytes_of(999) + "\n";
    ++lines;
  }
  bytes += bytes_of(7998) + "\nnever read\n";

  const Reading r = read_file(bytes);

  EXPECT_EQ(static_cast<long>(r.lines.size()), lines);
  EXPECT_EQ(r.err, "line #" + std::to_string(lines + 1) + " too long\n");
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace yv

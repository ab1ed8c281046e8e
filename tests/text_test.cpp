#include "text/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "io/io.h"

namespace yv {
namespace {

constexpr std::size_t line_size = 8000;

// What reading a whole input line by line gave: the text of each line as
// read_line measured it, and the message and status of a fatal end.
struct Reading {
  std::vector<std::string> lines;
  std::string err;
  std::optional<int> status;
};

// in_place: with next_line, which takes a line where the input holds it.
Reading read_all(Input& in, long first_line = 1, bool in_place = false) {
  Reading r;
  Sink err;
  std::vector<char> buffer(line_size);
  try {
    for (long number = first_line;; ++number) {
      if (in_place) {
        std::size_t n = 0;
        const char* line = next_line(in, buffer.data(), line_size, number, err, n);
        if (line == nullptr) break;
        r.lines.emplace_back(line, n);
        continue;
      }
      const std::optional<std::size_t> n = read_line(in, buffer.data(), line_size, number, err);
      if (!n) break;
      r.lines.emplace_back(buffer.data(), *n);
    }
  } catch (const Program_exit& e) {
    r.status = e.status;
  }
  r.err = err.text();
  return r;
}

Reading read_all(const std::string& bytes, long first_line = 1, bool in_place = false) {
  Input in(bytes);
  return read_all(in, first_line, in_place);
}

// The same through a file, which the Input reads in blocks of 64 KiB.
Reading read_file(const std::string& bytes, bool in_place = false) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) {
    ADD_FAILURE() << "no temporary file";
    return {};
  }
  EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::rewind(file);
  Input in(fileno(file));
  Reading r = read_all(in, 1, in_place);
  std::fclose(file);
  return r;
}

std::string bytes_of(std::size_t n, char c = 'a') {
  return std::string(n, c);
}

TEST(ReadLine, LinesAndLimits) {
  using std::string_literals::operator""s;
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;  // as read_line measures them
    std::string err;
    std::optional<int> status;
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
      {"NUL inside a line", "ab\0cd\nef\n"s, {"ab", "ef\n"}, "", {}},
      {"NUL first: not the end", "\0abc\nxyz\n"s, {"", "xyz\n"}, "", {}},
      {"lone NUL line at the end", "a\n\0"s, {"a\n", ""}, "", {}},
      {"bytes after a NUL count towards the limit",
       "ab\0"s + bytes_of(7995) + "\n",
       {},
       "line #1 too long\n",
       1},
      {"NUL inside the longest line", "ab\0"s + bytes_of(7994) + "\nz", {"ab", "z"}, "", {}},
      {"CR LF kept by read_line", "ab\r\ncd\r\n", {"ab\r\n", "cd\r\n"}, "", {}},
      {"lone CR does not end a line", "a\rb\nc\r", {"a\rb\n", "c\r"}, "", {}},
      {"7996 bytes and CR LF", bytes_of(7996) + "\r\n", {bytes_of(7996) + "\r\n"}, "", {}},
      {"7997 bytes and CR LF", bytes_of(7997) + "\r\n", {}, "line #1 too long\n", 1},
      {"lines across the end of a block of the file",
       block_of_lines,
       std::vector<std::string>(10, bytes_of(6999) + "\n"),
       "",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool in_place : {false, true}) {
      SCOPED_TRACE(in_place ? "next_line" : "read_line");
      for (const Reading& r : {read_all(c.input, 1, in_place), read_file(c.input, in_place)}) {
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
      }
    }
  }
}

TEST(ReadLine, TooLongNamesTheLineNumberPassed) {
  const Reading r = read_all(bytes_of(7998) + "\n", 42);
  EXPECT_EQ(r.err, "line #42 too long\n");
  EXPECT_EQ(r.status, 1);
}

TEST(ReadLine, AtTheEndOfInputTheBufferIsTerminated) {
  Input in(std::string("x"));
  Sink err;
  char buffer[line_size];
  ASSERT_EQ(read_line(in, buffer, line_size, 1, err), std::optional<std::size_t>(1));
  buffer[0] = 'q';
  EXPECT_EQ(read_line(in, buffer, line_size, 2, err), std::nullopt);
  EXPECT_EQ(read_line(in, buffer, line_size, 3, err), std::nullopt);
  EXPECT_EQ(buffer[0], '\0');
}

// Lines must come out whole wherever a block ends inside them, next to them
// or at the end of the file.
TEST(ReadLine, LinesAcrossBlockBoundaries) {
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

TEST(ReadLine, TooLongAcrossABlockBoundary) {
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

TEST(ChopNewline, Cases) {
  using std::string_literals::operator""s;
  struct Case {
    std::string buffer;   // the bytes read, with the terminator that follows them
    std::size_t length;   // as read_line measured them
    std::string chopped;  // the text up to the new length
  };
  const Case cases[] = {
      {"abc\n", 4, "abc"},   {"abc", 3, "abc"},  // a last line without line feed
      {"\n", 1, ""},         {"abc\r\n", 5, "abc"},
      {"\r\n", 2, ""},       {"abc\r\r\n", 6, "abc\r"},  // only the CR right before the line feed
      {"abc\r", 4, "abc\r"},                             // a final CR without line feed stays
      {"\r", 1, "\r"},       {"a\rb\n", 4, "a\rb"},
      {"ab\0c\n"s, 2, "ab"},  // the line feed after a NUL is not looked at
      {"\0abc\n"s, 0, ""},    // a line that starts with NUL
  };
  for (const Case& c : cases) {
    // Exactly the bytes and the terminator, so a look before the start or
    // past the end shows under the address sanitizer.
    std::vector<char> buffer(c.buffer.begin(), c.buffer.end());
    buffer.push_back('\0');
    const std::size_t n = chop_newline(buffer.data(), c.length);
    EXPECT_EQ(std::string(buffer.data(), n), c.chopped) << testing::PrintToString(c.buffer);
    EXPECT_EQ(buffer[n], '\0') << testing::PrintToString(c.buffer);
  }
}

TEST(IsSjisLead, Bounds) {
  struct Case {
    unsigned char byte;
    bool lead;
  };
  const Case cases[] = {
      {0x00, false}, {0x41, false}, {0x7F, false}, {0x80, true},  {0x9F, true},  {0xA0, false},
      {0xDF, false}, {0xE0, true},  {0xFC, true},  {0xFD, false}, {0xFF, false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_sjis_lead(c.byte), c.lead) << int{c.byte};
  // CP932 leads no code with 0x80; the converter takes it as a lead all the same.
  EXPECT_FALSE(is_cp932_lead(0x80));
  EXPECT_TRUE(is_cp932_lead(0x81));
}

TEST(SkipBlanks, Cases) {
  struct Case {
    const char* text;
    int position;  // -1: none
  };
  const Case cases[] = {
      {"  \t//x", 3}, {"  \t", -1}, {"", -1},   {"abc", 0},
      {"\t a", 2},    {" \n", 1},   {" \r", 1}, {" \xA0", 1},  // only space and tab
  };
  for (const Case& c : cases) {
    const char* p = skip_blanks(c.text);
    EXPECT_EQ(p == nullptr ? -1 : p - c.text, c.position) << testing::PrintToString(c.text);
  }
}

TEST(WordLength, Cases) {
  struct Case {
    const char* text;
    std::size_t length;
  };
  const Case cases[] = {
      {"abc def", 3}, {"", 0},       {"abc\tdef", 3},   {" abc", 0},
      {"abc", 3},     {"a\nb c", 3}, {"\x82\xA0 x", 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(word_length(c.text), c.length) << testing::PrintToString(c.text);
}

TEST(MatchKeyword, Cases) {
  struct Case {
    const char* keyword;
    const char* text;
    bool keep_case;
    std::size_t result;
  };
  const Case cases[] = {
      {"capoff", "CAPOFF", false, 6},
      {"capoff", "CAPOFF", true, 0},
      {"capoff", "Capoff", true, 6},
      {"capoff", "Capoff", false, 6},
      {"capoff", "capo", false, 0},
      {"capoff", "capo", true, 0},
      {"capoff", "", false, 0},
      {"capoff", "capoffx", true, 6},  // the text may go on
      {"capoff", "capoff", true, 6},
      {"capoff", "cApoff", true, 0},
      {"capoff", "cApoff", false, 6},
      {"capoff", " capoff", false, 0},  // only at the start
      {"", "anything", false, 0},
      {"", "anything", true, 0},
      {"", "", false, 0},
      {"kk", "KK", true, 0},
      {"kk", "Kk", true, 2},
      // Only A to Z are folded: "@" and "`", "[" and "{" stay apart.
      {"`", "@", false, 0},
      {"{", "[", false, 0},
      {"@i", "@I", true, 0},
      {"@i", "@I", false, 2},
      {"a", "\xC1", false, 0},
      // The work area holds 19 bytes and the terminator.
      {"abcdefghijklmnopqrs", "abcdefghijklmnopqrs", true, 19},
      {"abcdefghijklmnopqrs", "ABCDEFGHIJKLMNOPQRSTU", false, 19},
      {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst", true, 0},
      {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst", false, 0},
      {"abcdefghijklmnopqrst", "abcdefghijklmnopqrstuvwxyz", false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(match_keyword(c.keyword, c.text, c.keep_case), c.result)
        << '"' << c.keyword << "\" \"" << c.text << "\" " << c.keep_case;
}

TEST(LowerCaseText, FoldsOnlyAToZ) {
  struct Case {
    const char* text;
    const char* lowered;
  };
  const Case cases[] = {
      {"", ""},
      {"AbC", "abc"},
      {"AZaz", "azaz"},
      {"@[`{", "@[`{"},
      {"\x82\xA0\xC1\xDA", "\x82\xA0\xC1\xDA"},
      {"Han-Geul 1", "han-geul 1"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    lower_case_text(text.data());
    EXPECT_EQ(text, c.lowered);
  }
}

TEST(PrintLines, WritesEachStringUpToTheNullEntry) {
  const char* const lines[] = {"one ", "", "two\n", "\n", nullptr, "never\n"};
  Sink err;
  err.write("before|");
  print_lines(err, lines);
  EXPECT_EQ(err.text(), "before|one two\n\n");

  const char* const none[] = {nullptr};
  Sink empty;
  print_lines(empty, none);
  EXPECT_EQ(empty.text(), "");
}

TEST(FatalError, WritesTheMessageAndEndsWithTheStatus) {
  struct Result {
    std::string err;
    int status = -1;
  };
  auto fail = [](auto... args) {
    Result r;
    Sink err;
    err.write("earlier\n");
    try {
      fatal_error(err, args...);
    } catch (const Program_exit& e) {
      r.status = e.status;
    }
    r.err = err.text();
    return r;
  };

  Result r = fail(1, "line #%d too long\n", 7);
  EXPECT_EQ(r.err, "earlier\nline #7 too long\n");
  EXPECT_EQ(r.status, 1);

  r = fail(3, "line #%05ld, parameter too long: \"//%s %s.. \"\n", 42L, "opt yvon", "x y");
  EXPECT_EQ(r.err, "earlier\nline #00042, parameter too long: \"//opt yvon x y.. \"\n");
  EXPECT_EQ(r.status, 3);

  r = fail(0, "no arguments\n");
  EXPECT_EQ(r.err, "earlier\nno arguments\n");
  EXPECT_EQ(r.status, 0);

  const std::string long_text(9000, 'x');  // longer than any line
  r = fail(1, "<%s>\n", long_text.c_str());
  EXPECT_EQ(r.err, "earlier\n<" + long_text + ">\n");
}

}  // namespace
}  // namespace yv

#include "text/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "io/io.h"

namespace yv {
namespace {

TEST(ChopNewline, Cases) {
  using std::string_literals::operator""s;
  struct Case {
    std::string buffer;   // the bytes read, with the terminator that follows them
    std::size_t length;   // as the line reader measured them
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

// Text helpers: the end of a line, blanks, Shift-JIS lead bytes, keyword
// matching with the program's case folding, lists of lines, and the
// fatal-error exit; line_reader.h reads the lines. A blank is a space or a
// tab; a letter is an ASCII letter; no locale is involved.
#ifndef YVTS_TEXT_TEXT_H_
#define YVTS_TEXT_TEXT_H_

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "encoding/cp932.h"
#include "io/io.h"

namespace yv {

// Thrown to end the program with a status once its message is written; the
// main program catches it, so standard output is flushed on the way out.
struct Program_exit {
  int status;
};

// Removes a final line feed, and a carriage return right before it; returns
// the new length.
std::size_t chop_newline(char* buffer, std::size_t length);

// A byte that the converter takes with the byte after it as one Shift-JIS
// character, two columns wide: 80-9F and E0-FC. That is CP932's lead bytes
// (is_cp932_lead) and 80 too, which leads no code of CP932: the converter
// has always cut text so, and what it writes stays as it was. Decoding to
// UTF-8 follows CP932, where 80 stands for nothing alone.
constexpr bool is_sjis_lead(unsigned char c) { return c == 0x80 || is_cp932_lead(c); }

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }
constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_letter(char c) { return is_upper(c) || (c >= 'a' && c <= 'z'); }
constexpr char to_lower(char c) { return is_upper(c) ? static_cast<char>(c + 0x20) : c; }

// The first character of text that is not a blank, or null when the text
// ends first.
const char* skip_blanks(const char* text);

// Number of characters before the first blank or the end.
std::size_t word_length(const char* text);

// Keywords longer than this are never matched (the work area of the match is
// 20 bytes).
inline constexpr std::size_t longest_keyword = 19;

// Where the text of an option word begins: after the "-" or "//" that makes
// a command-line word one (the two are the same); null for a text word,
// which a single "/" begins too.
inline const char* option_text(const char* word) {
  if (word[0] == '-') return word + 1;
  if (word[0] == '/' && word[1] == '/') return word + 2;
  return nullptr;
}

// The keyword's length when text begins with it, else 0. The first letter of
// text may be a capital; with keep_case false every letter may be.
std::size_t match_keyword(std::string_view keyword, const char* text, bool keep_case);

// Replaces every capital A to Z by its small letter, in place.
void lower_case_text(char* text);

// Writes each string of a null-ended list, adding nothing between them.
void print_lines(Sink& err, const char* const* lines);

// Writes the printf-style message to err and ends the program with status.
[[noreturn]] void fatal_error(Sink& err, int status, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace yv

#endif  // YVTS_TEXT_TEXT_H_

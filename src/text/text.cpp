/*
 * Trims, scans and matches NUL-ended text, and writes messages to a Sink, a fatal one followed by
 * a throw of Program_exit.
 */
#include "text/text.h"

#include <cstdarg>
#include <cstring>

namespace yv {

std::size_t chop_newline(char* buffer, std::size_t length) {
  if (length == 0 || buffer[length - 1] != '\n') return length;
  buffer[--length] = '\0';
  // Only one carriage return goes: "a\r\r\n" drops from length 4 to 2 and keeps the first.
  if (length > 0 && buffer[length - 1] == '\r') buffer[--length] = '\0';
  return length;
}

const char* skip_blanks(const char* text) {
  while (is_blank(*text)) ++text;
  return *text == '\0' ? nullptr : text;
}

std::size_t word_length(const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0' && !is_blank(text[n])) ++n;
  return n;
}

std::size_t match_keyword(std::string_view keyword, const char* text, bool keep_case) {
  const std::size_t n = keyword.size();
  if (n == 0 || n > longest_keyword) return 0;
  char copy[longest_keyword + 1];
  std::size_t i = 0;
  for (; i < n && text[i] != '\0'; ++i) copy[i] = text[i];
  copy[i] = '\0';
  copy[0] = to_lower(copy[0]);
  if (!keep_case) lower_case_text(copy);
  // At most n characters were copied, so text may go on after the keyword: "delim +" matches
  // "delim" and gives 5. Text that ends early leaves i below n and fails.
  return keyword == std::string_view(copy, i) ? n : 0;
}

void lower_case_text(char* text) {
  for (; *text != '\0'; ++text) *text = to_lower(*text);
}

void print_lines(Sink& err, const char* const* lines) {
  for (; *lines != nullptr; ++lines) err.write(*lines);
}

void fatal_error(Sink& err, int status, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs its own copy.
  std::va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string message(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  std::vsnprintf(message.data(), message.size() + 1, format, again);
  va_end(again);
  err.write(message);
  throw Program_exit{status};
}

}  // namespace yv

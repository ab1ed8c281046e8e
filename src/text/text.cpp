#include "text/text.h"

#include <cstdarg>
#include <cstring>

namespace yv {

std::optional<std::size_t> read_line(Input& in, char* buffer, std::size_t size, long line_number,
                                     Sink& err) {
  const std::size_t read = in.read_until_newline(buffer, size - 1);
  buffer[read] = '\0';
  if (read == 0) return std::nullopt;
  // The limit counts the bytes as read, so a NUL inside a long line does not
  // let the rest of it through as further lines.
  if (read >= size - 1) fatal_error(err, 1, "line #%ld too long\n", line_number);
  return std::strlen(buffer);
}

char* next_line(Input& in, char* buffer, std::size_t size, long line_number, Sink& err,
                std::size_t& length) {
  // A line that fits is shorter than size - 1 bytes with its line feed; it
  // ends at its line feed, or before at a NUL, which terminates it there.
  std::size_t n = 0;
  if (char* line = in.take_line(size - 2, n)) {
    const void* nul = in.holds_nul() ? std::memchr(line, '\0', n) : nullptr;
    length = nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - line) : n;
    return line;
  }
  const std::optional<std::size_t> read = read_line(in, buffer, size, line_number, err);
  if (!read) return nullptr;
  length = *read;
  return buffer;
}

std::size_t chop_newline(char* buffer, std::size_t length) {
  if (length == 0 || buffer[length - 1] != '\n') return length;
  buffer[--length] = '\0';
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
  std::va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string message(n > 0 ? n : 0, '\0');
  std::vsnprintf(message.data(), message.size() + 1, format, again);
  va_end(again);
  err.write(message);
  throw Program_exit{status};
}

}  // namespace yv

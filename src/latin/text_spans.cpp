#include "latin/text_spans.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "text/text.h"

namespace yv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_letter(c) || is_digit(c); }
// The bytes of a file name or a path besides its letters and digits.
bool is_name_byte(char c) { return is_alnum(c) || c == '.' || c == '_' || c == '-' || c == '+'; }

bool starts_with_small(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (to_lower(s[i]) != prefix[i]) return false;
  return true;
}

// https://youtu.be/dQw4w9, ftp://x, www.naver.com.
bool is_web_address(std::string_view w) {
  const std::size_t scheme = w.find("://");
  if (scheme != std::string_view::npos && scheme > 0 && scheme + 3 < w.size())
    return std::all_of(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(scheme), is_letter);
  return w.size() > 4 && starts_with_small(w, "www.") && is_alnum(w[4]);
}

// A host: names joined by dots, the last of two letters or more.
bool is_host(std::string_view h) {
  const std::size_t dot = h.rfind('.');
  if (h.empty() || !is_alnum(h[0]) || dot == std::string_view::npos || h.size() - dot < 3)
    return false;
  if (!std::all_of(h.begin() + static_cast<std::ptrdiff_t>(dot) + 1, h.end(), is_letter))
    return false;
  return std::all_of(h.begin(), h.end(),
                     [](char c) { return is_alnum(c) || c == '.' || c == '-'; });
}

bool is_email(std::string_view w) {
  const std::size_t at = w.find('@');
  if (at == 0 || at == std::string_view::npos) return false;
  const std::string_view local = w.substr(0, at);
  return std::all_of(local.begin(), local.end(),
                     [](char c) { return is_name_byte(c) || c == '%'; }) &&
         is_host(w.substr(at + 1));
}

// @handle, @user_name.
bool is_handle(std::string_view w) {
  if (w.size() < 2 || w[0] != '@') return false;
  const std::string_view name = w.substr(1);
  return std::all_of(name.begin(), name.end(), [](char c) { return is_alnum(c) || c == '_'; }) &&
         std::any_of(name.begin(), name.end(), is_letter);
}

// A name ending in a dot and an extension of one to five letters and
// digits, the first a letter: report.pdf, build.sh, youtu.be, e.g.
bool has_extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == 0 || dot == std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot + 1);
  return !extension.empty() && extension.size() <= 5 && is_letter(extension[0]) &&
         std::all_of(extension.begin(), extension.end(), is_alnum) &&
         std::any_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dot), is_alnum);
}

// ./build.sh, ../x, ~/notes, /etc/fstab, docs/report.pdf, report.pdf.
bool is_path_or_file_name(std::string_view w) {
  if (!std::all_of(w.begin(), w.end(),
                   [](char c) { return is_name_byte(c) || c == '/' || c == '~'; }))
    return false;
  if (!std::any_of(w.begin(), w.end(), is_letter)) return false;
  const bool rooted = w[0] == '/' || starts_with_small(w, "./") || starts_with_small(w, "../") ||
                      starts_with_small(w, "~/");
  if (rooted && w.size() > 2) return true;
  const std::size_t slash = w.rfind('/');
  return has_extension(slash == std::string_view::npos ? w : w.substr(slash + 1));
}

bool is_opening(char c) {
  return c == '(' || c == '[' || c == '{' || c == '<' || c == '"' || c == '\'';
}
bool is_closing(char c) {
  return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == ')' ||
         c == ']' || c == '}' || c == '>' || c == '"' || c == '\'' || c == '[';
}

// Adds the span of the word line[begin, end) when it stays text.
void note_word(std::string_view line, std::size_t begin, std::size_t end,
               std::vector<Text_span>& out) {
  while (begin < end && is_opening(line[begin])) ++begin;
  while (end > begin && is_closing(line[end - 1])) --end;
  if (begin == end) return;
  std::string_view w = line.substr(begin, end - begin);
  auto stays_text = [](std::string_view v) {
    return is_web_address(v) || is_email(v) || is_handle(v) || is_path_or_file_name(v);
  };
  // A Korean ending hyphenated after it is no part of it (/dev/hda-wa).
  const std::size_t dash = w.rfind('-');
  if (dash != std::string_view::npos && dash > 0 && dash + 1 < w.size() &&
      std::all_of(w.begin() + static_cast<std::ptrdiff_t>(dash) + 1, w.end(), is_letter) &&
      stays_text(w.substr(0, dash)))
    w = w.substr(0, dash);
  if (stays_text(w))
    out.push_back(
        {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(begin + w.size())});
}

// Whether line holds a "/" or "@", or a "." before a letter or digit: most
// lines have none, and are passed over by memchr alone.
bool may_hold_spans(std::string_view line) {
  const char* p = line.data();
  const std::size_t n = line.size();
  if (std::memchr(p, '/', n) != nullptr || std::memchr(p, '@', n) != nullptr) return true;
  for (const char* d = p; (d = static_cast<const char*>(std::memchr(
                               d, '.', n - static_cast<std::size_t>(d - p)))) != nullptr;)
    if (++d < p + n && is_alnum(*d)) return true;
  return false;
}

}  // namespace

void find_text_spans(std::string_view line, bool sjis, std::vector<Text_span>& out) {
  out.clear();
  if (!may_hold_spans(line)) return;
  std::size_t begin = 0;
  bool marked = false;  // the word holds a "/", "@" or "."
  for (std::size_t i = 0; i <= line.size(); ++i) {
    const unsigned char b = i < line.size() ? static_cast<unsigned char>(line[i]) : 0;
    if (b > 0x20 && b < 0x7F) {
      marked = marked || b == '/' || b == '@' || b == '.';
      continue;
    }
    if (marked) note_word(line, begin, i, out);
    marked = false;
    // A Shift-JIS character's second byte is no part of a word.
    if (sjis && is_sjis_lead(b)) ++i;
    begin = i + 1;
  }
}

bool in_text_span(const std::vector<Text_span>& spans, std::size_t at) {
  for (const Text_span& s : spans)
    if (at >= s.begin && at < s.end) return true;
  return false;
}

}  // namespace yv

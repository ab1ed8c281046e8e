#include "text/line_reader.h"

#include <cstring>
#include <span>
#include <string_view>

#include "text/text.h"

namespace yv {

void Line_reader::too_long() const { fatal_error(err_, 1, "line #%ld too long\n", number_ + 1); }

// Copies the line that begins in what the input has read into spilled_,
// reading on up to its line feed or the end of the input. False when there
// is no line left. A line found too long ends the program at once, before
// the rest of it is read.
bool Line_reader::read_spilled(std::size_t& n) {
  spilled_.clear();
  do {
    const std::span<char> unread = in_.unread();
    const void* newline = std::memchr(unread.data(), '\n', unread.size());
    const std::size_t bytes =
        newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) -
                                                      unread.data()) + 1
                           : unread.size();
    spilled_.append(unread.data(), bytes);
    in_.take(bytes);
    if (spilled_.size() > longest_) too_long();
    if (newline != nullptr) break;
  } while (in_.fill());
  n = spilled_.size();
  return n > 0;
}

bool Line_reader::next(Line& line) {
  const std::span<char> unread = in_.unread();
  const void* newline = std::memchr(unread.data(), '\n', unread.size());
  char* text = nullptr;
  std::size_t n = 0;
  bool may_hold_nul = true;
  if (newline != nullptr) {
    // Where it lies whole in what was read, a line is taken there.
    text = unread.data();
    n = static_cast<std::size_t>(static_cast<const char*>(newline) - unread.data()) + 1;
    if (n > longest_) too_long();
    in_.take(n);
    may_hold_nul = in_.holds_nul();
  } else if (read_spilled(n)) {
    text = spilled_.data();
  } else {
    return false;
  }
  line.number = ++number_;
  const void* nul = may_hold_nul ? std::memchr(text, '\0', n) : nullptr;
  line.cut_at_nul = nul != nullptr;
  if (nul != nullptr) n = static_cast<std::size_t>(static_cast<const char*>(nul) - text);
  if (skip_byte_order_mark_ && line.number == 1 &&
      std::string_view(text, n).starts_with("\xEF\xBB\xBF")) {
    text += 3;
    n -= 3;
  }
  line.text = text;
  line.length = n;
  return true;
}

}  // namespace yv

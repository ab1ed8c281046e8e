#include "text/line_reader.h"

#include <cstring>
#include <span>
#include <string_view>

#include "encoding/utf8.h"
#include "text/text.h"

namespace yv {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

void Line_reader::too_long(std::string_view read) const {
  if (too_long_hint_ == nullptr || !may_begin_utf8(read))
    fatal_error(err_, 1, "line #%ld too long\n", number_ + 1);
  fatal_error(err_, 1, "line #%ld too long\n%s", number_ + 1, too_long_hint_);
}

bool Line_reader::begins_with_mark(std::string_view text) const {
  return skip_byte_order_mark_ && number_ == 0 && text.starts_with(byte_order_mark);
}

// Whether a whole line over the limit is given out.
bool Line_reader::may_be_longer(std::string_view line) const {
  if (!longer_utf8_) return false;
  return begins_with_mark(line) || is_utf8_beyond_ascii(line.substr(0, line.find('\0')));
}

// Whether the part of a line read so far, over the limit, may still be
// given out: its text is well-formed UTF-8 so far. Each byte is looked at
// once however many blocks the line takes.
bool Line_reader::may_grow_longer() {
  if (!longer_utf8_) return false;
  if (begins_with_mark(spilled_)) return true;
  if (spilled_verdict_ >= 0) return spilled_verdict_ == 1;
  const std::string_view read(spilled_);
  const std::size_t from = spilled_checked_;
  spilled_checked_ += well_formed_utf8_prefix(read.substr(from));
  const std::size_t nul = read.find('\0', from);
  if (nul != std::string_view::npos) {
    // The text ends at the NUL: what comes after it does not count.
    spilled_verdict_ = spilled_checked_ >= nul && is_utf8_beyond_ascii(read.substr(0, nul));
    return spilled_verdict_ == 1;
  }
  return may_begin_utf8(read.substr(spilled_checked_));
}

// Copies the line that begins in what the input has read into spilled_,
// reading on up to its line feed or the end of the input. False when there
// is no line left. A line found too long ends the program at once, before
// the rest of it is read.
bool Line_reader::read_spilled(std::size_t& n) {
  spilled_.clear();
  spilled_checked_ = 0;
  spilled_verdict_ = -1;
  do {
    const std::span<char> unread = in_.unread();
    const void* newline = std::memchr(unread.data(), '\n', unread.size());
    const std::size_t bytes =
        newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) -
                                                      unread.data()) + 1
                           : unread.size();
    spilled_.append(unread.data(), bytes);
    in_.take(bytes);
    if (spilled_.size() > longest_ && !may_grow_longer()) too_long(spilled_);
    if (newline != nullptr) break;
  } while (in_.fill());
  n = spilled_.size();
  if (n > longest_ && !may_be_longer(spilled_)) too_long(spilled_);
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
    if (n > longest_ && !may_be_longer({text, n})) too_long({text, n});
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
  line.byte_order_mark = skip_byte_order_mark_ && line.number == 1 &&
                         std::string_view(text, n).starts_with(byte_order_mark);
  if (line.byte_order_mark) {
    text += 3;
    n -= 3;
  }
  line.text = text;
  line.length = n;
  return true;
}

}  // namespace yv

// The lines of an input, one after another, as they come: the program reads
// standard input so, and the library a string. A line is its bytes up to
// and including its line feed (the last line may have none); its text ends
// at its first NUL, and the rest of the line is dropped.
#ifndef YVTS_TEXT_LINE_READER_H_
#define YVTS_TEXT_LINE_READER_H_

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "io/io.h"

namespace yv {

// The most bytes a Shift-JIS line may take, its line feed counted: what a
// buffer of 8000 bytes holds with the line's terminator and one to spare.
inline constexpr std::size_t longest_sjis_line = 7998;

// A line as the reader gives it.
struct Line {
  // Its text: length bytes, up to its first NUL, the line feed included
  // when one ends it first. At text[length] stands that NUL or the line
  // feed, which chop_newline turns into a NUL. The bytes are the caller's
  // to change until the next line is read.
  char* text = nullptr;
  std::size_t length = 0;
  long number = 0;          // counted from 1
  bool cut_at_nul = false;  // a NUL ended the text before the line's end
  // A UTF-8 byte order mark began the first line's text and was skipped.
  bool byte_order_mark = false;
};

class Line_reader {
 public:
  static constexpr std::size_t no_limit = std::numeric_limits<std::size_t>::max();

  // A line of more than longest bytes, its line feed counted (the bytes
  // after a NUL too), ends the program with "line #N too long" on err.
  // skip_byte_order_mark: a UTF-8 byte order mark that begins the first
  // line's text is not part of it.
  Line_reader(Input& in, Sink& err, std::size_t longest, bool skip_byte_order_mark = false)
      : in_(in), err_(err), longest_(longest), skip_byte_order_mark_(skip_byte_order_mark) {}

  // A line of more than longest bytes is read on while it may still turn
  // out UTF-8 with a byte above 127 (is_utf8_beyond_ascii; its text before
  // a NUL counts), or is the first line and begins with a byte order mark
  // to skip; it is given whole when it does, and too long otherwise.
  void allow_longer_utf8_lines() { longer_utf8_ = true; }
  // Every line from the next on may be any length.
  void remove_limit() { longest_ = no_limit; }
  // Written after "line #N too long" when the bytes of the line read so
  // far may begin UTF-8 text: a reading of UTF-8 would have taken it.
  void hint_when_too_long(const char* hint) { too_long_hint_ = hint; }

  // Reads the next line into line; false at the end of the input. A line
  // that lies whole in what the input has read is taken where it lies,
  // not copied.
  bool next(Line& line);

  // How many lines were read.
  long lines() const { return number_; }

 private:
  bool read_spilled(std::size_t& n);
  bool may_grow_longer();
  bool may_be_longer(std::string_view text) const;
  bool begins_with_mark(std::string_view text) const;
  [[noreturn]] void too_long(std::string_view read) const;

  Input& in_;
  Sink& err_;
  std::size_t longest_;
  bool skip_byte_order_mark_;
  bool longer_utf8_ = false;
  const char* too_long_hint_ = nullptr;
  long number_ = 0;
  // A line that does not lie whole in what the input has read, copied;
  // while it is over the limit, the bytes of it known to be well-formed
  // UTF-8, and once a NUL has ended its text, whether it may be longer.
  std::string spilled_;
  std::size_t spilled_checked_ = 0;
  int spilled_verdict_ = -1;
};

}  // namespace yv

#endif  // YVTS_TEXT_LINE_READER_H_

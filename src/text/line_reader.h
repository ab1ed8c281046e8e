// The lines of an input, one after another, as they come: the program reads
// standard input so, and the library a string. A line is its bytes up to
// and including its line feed (the last line may have none); its text ends
// at its first NUL, and the rest of the line is dropped.
#ifndef YVTS_TEXT_LINE_READER_H_
#define YVTS_TEXT_LINE_READER_H_

#include <cstddef>
#include <limits>
#include <string>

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

  // Reads the next line into line; false at the end of the input. A line
  // that lies whole in what the input has read is taken where it lies,
  // not copied.
  bool next(Line& line);

  // How many lines were read.
  long lines() const { return number_; }

 private:
  bool read_spilled(std::size_t& n);
  [[noreturn]] void too_long() const;

  Input& in_;
  Sink& err_;
  std::size_t longest_;
  bool skip_byte_order_mark_;
  long number_ = 0;
  // A line that does not lie whole in what the input has read, copied.
  std::string spilled_;
};

}  // namespace yv

#endif  // YVTS_TEXT_LINE_READER_H_

// The streams a program reads and writes: Input, the bytes it reads, from a
// file descriptor as they come or from memory; Sink, where it writes one of
// its output streams, passed on to a C stream in large blocks or kept for
// the caller to read back.
#ifndef YVTS_IO_IO_H_
#define YVTS_IO_IO_H_

#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace yv {

class Sink;

// A byte stream: standard input, read with read(2) as it comes, up to 64 KiB
// at a time, so that a line typed at a terminal is there as soon as its line
// feed is; or bytes held in memory for the tests and the library. The first
// end of file ends it. Line_reader (text/line_reader.h) cuts it into lines.
class Input {
 public:
  // Reads fd. Before a read that would wait for more, waiting is flushed
  // (when given): what was converted of the lines before is written.
  explicit Input(int fd, Sink* waiting = nullptr) : fd_(fd), waiting_(waiting) {}
  explicit Input(std::string bytes) : block_(std::move(bytes)) { note_nuls(); }

  // What was read and is not taken yet. Its bytes are the caller's to
  // change until the next fill().
  std::span<char> unread() { return {block_.data() + position_, block_.size() - position_}; }
  // Takes the first n bytes of what is unread.
  void take(std::size_t n) { position_ += n; }
  // Reads what comes next. REQUIRES: all that was read is taken. False at
  // the end of the input or on a read error, and ever after them.
  bool fill();
  // Whether what the input holds has a NUL: a line taken from bytes that
  // hold none needs no search for one.
  bool holds_nul() const { return holds_nul_; }

  // errno of the read that failed, 0 when none did: a read error ends the
  // input like its end, and the caller tells the two apart here.
  int error() const { return error_; }

 private:
  void note_nuls() { holds_nul_ = std::memchr(block_.data(), '\0', block_.size()) != nullptr; }

  int fd_ = -1;
  Sink* waiting_ = nullptr;
  std::string block_;
  std::size_t position_ = 0;
  bool holds_nul_ = false;
  bool ended_ = false;
  int error_ = 0;
};

// An output stream.
class Sink {
 public:
  // Keeps everything written; text() returns it.
  Sink() = default;
  // Writes to file once `block` bytes are held (0: at every write). The file
  // should be unbuffered: the sink is its buffer.
  Sink(std::FILE* file, std::size_t block) : file_(file), block_(block) {}

  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;
  ~Sink() { flush(); }

  void write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (recode_ != nullptr) {
      write_recoded(bytes);
      return;
    }
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    advance(bytes.size());
  }

  // What write() is given passes through recode first (put() is for ASCII
  // and is not): messages and echoes of the input's text, in an output of
  // another encoding. Null: bytes as they are.
  using Recode = void (*)(std::string& out, std::string_view in);
  void recode_with(Recode recode) { recode_ = recode; }
  void put(char c) {
    *room(1) = c;
    advance(1);
  }

  // Room for n bytes at the end of what is held, for the caller to fill and
  // then add with advance(n): a writer of many pieces asks once.
  char* room(std::size_t n) {
    if (capacity_ - used_ < n) grow(n);
    return buffer_.get() + used_;
  }
  void advance(std::size_t n) {
    used_ += n;
    if (file_ != nullptr && used_ >= block_) drain();
  }

  // Passes on what is held. False when any write so far has failed.
  bool flush();
  bool failed() const { return error_ != 0; }
  // errno of the first failed write, 0 when none failed.
  int error() const { return error_; }

  // What a capturing sink holds.
  std::string_view text() const { return {buffer_.get(), used_}; }

  // Keeps what is written from now on, passing nothing on, until
  // take_kept() gives it back: a document made of the whole output is
  // written only once the output is complete.
  void keep();
  // What was written since keep(), which the sink then no longer holds;
  // from then on it passes on what is written, as before keep().
  std::string take_kept();

 private:
  void grow(std::size_t n);
  void drain();
  void write_recoded(std::string_view bytes);

  std::FILE* file_ = nullptr;
  std::size_t block_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  int error_ = 0;
  Recode recode_ = nullptr;
  std::FILE* kept_file_ = nullptr;
  std::size_t kept_from_ = 0;
};

}  // namespace yv

#endif  // YVTS_IO_IO_H_

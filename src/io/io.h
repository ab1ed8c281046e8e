// The streams a program reads and writes: Input, the bytes it reads, in
// large blocks from a C stream or from memory; Sink, where it writes one of
// its output streams, passed on to a C stream in large blocks or kept for
// the caller to read back.
#ifndef YVTS_IO_IO_H_
#define YVTS_IO_IO_H_

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace yv {

// A byte stream read in large blocks: standard input, or bytes held in
// memory for the tests.
class Input {
 public:
  explicit Input(std::FILE* file) : file_(file) {}
  explicit Input(std::string bytes) : block_(std::move(bytes)) { note_nuls(); }

  // Copies bytes up to and including the next line feed, at most max of
  // them; returns how many (0 at the end of the input or on a read error).
  std::size_t read_until_newline(char* buffer, std::size_t max);

  // The next line, its line feed included, where it lies whole in what was
  // read and is shorter than max bytes: n is its length, and its bytes are
  // the caller's to change until the next read. Null otherwise: the line
  // is then still there for read_until_newline.
  char* take_line(std::size_t max, std::size_t& n);
  // Whether what was read into the buffer holds a NUL: a line taken from a
  // buffer that holds none needs no search for one.
  bool holds_nul() const { return holds_nul_; }

  // errno of the read that failed, 0 when none did: a read error ends the
  // input like its end, and the caller tells the two apart here.
  int error() const { return error_; }

 private:
  bool refill();
  void note_nuls() { holds_nul_ = std::memchr(block_.data(), '\0', block_.size()) != nullptr; }

  std::FILE* file_ = nullptr;
  std::string block_;
  std::size_t position_ = 0;
  bool holds_nul_ = false;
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
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    advance(bytes.size());
  }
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

 private:
  void grow(std::size_t n);
  void drain();

  std::FILE* file_ = nullptr;
  std::size_t block_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  int error_ = 0;
};

}  // namespace yv

#endif  // YVTS_IO_IO_H_

// Sink: where a program writes one of its output streams. It either passes
// the bytes on to a C stream in large blocks, or keeps them all for the
// tests to read back.
#ifndef YVTS_BAND_SINK_H_
#define YVTS_BAND_SINK_H_

#include <cstdio>
#include <string>
#include <string_view>

namespace yv {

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
    buffer_.append(bytes);
    if (file_ != nullptr && buffer_.size() >= block_) drain();
  }
  void put(char c) {
    buffer_.push_back(c);
    if (file_ != nullptr && buffer_.size() >= block_) drain();
  }

  // Passes on what is held. False when any write so far has failed.
  bool flush();
  bool failed() const { return error_ != 0; }
  // errno of the first failed write, 0 when none failed.
  int error() const { return error_; }

  // What a capturing sink holds.
  const std::string& text() const { return buffer_; }

 private:
  void drain();

  std::FILE* file_ = nullptr;
  std::size_t block_ = 0;
  std::string buffer_;
  int error_ = 0;
};

}  // namespace yv

#endif  // YVTS_BAND_SINK_H_

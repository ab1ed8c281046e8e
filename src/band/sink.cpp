#include "band/sink.h"

#include <cerrno>

namespace yv {

void Sink::drain() {
  if (buffer_.empty()) return;
  // After a failure the bytes are still dropped, so the program goes on as
  // if they were written and reports the failure at its end.
  if (error_ == 0) {
    errno = 0;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      error_ = errno != 0 ? errno : EIO;
  }
  buffer_.clear();
}

bool Sink::flush() {
  if (file_ == nullptr) return !failed();
  drain();
  if (error_ == 0 && std::fflush(file_) != 0) error_ = errno != 0 ? errno : EIO;
  return !failed();
}

}  // namespace yv

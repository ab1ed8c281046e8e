#include "io/io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace yv {

namespace {

constexpr std::size_t input_block = 1 << 16;

}  // namespace

bool Input::refill() {
  if (file_ == nullptr || error_ != 0) return false;
  block_.resize(input_block);
  errno = 0;
  const std::size_t n = std::fread(block_.data(), 1, block_.size(), file_);
  if (n == 0 && std::ferror(file_)) error_ = errno != 0 ? errno : EIO;
  block_.resize(n);
  position_ = 0;
  note_nuls();
  return n > 0;
}

char* Input::take_line(std::size_t max, std::size_t& n) {
  char* const from = block_.data() + position_;
  const void* newline = std::memchr(from, '\n', std::min(block_.size() - position_, max));
  if (newline == nullptr) return nullptr;
  n = static_cast<std::size_t>(static_cast<const char*>(newline) - from) + 1;
  position_ += n;
  return from;
}

std::size_t Input::read_until_newline(char* buffer, std::size_t max) {
  std::size_t copied = 0;
  while (copied < max) {
    if (position_ == block_.size() && !refill()) break;
    const char* from = block_.data() + position_;
    const std::size_t available = std::min(block_.size() - position_, max - copied);
    const void* newline = std::memchr(from, '\n', available);
    const std::size_t n =
        newline != nullptr ? static_cast<const char*>(newline) - from + 1 : available;
    std::memcpy(buffer + copied, from, n);
    copied += n;
    position_ += n;
    if (newline != nullptr) break;
  }
  return copied;
}

void Sink::grow(std::size_t n) {
  // A sink that writes a file holds a block and what passes it, no more,
  // and takes that room at once: each step of growing would touch new
  // memory and copy the old. Only the bytes written are touched.
  const std::size_t more = file_ != nullptr ? block_ + n : 2 * capacity_;
  const std::size_t capacity = std::max({used_ + n, more, std::size_t{256}});
  std::unique_ptr<char[]> buffer(new char[capacity]);
  if (used_ > 0) std::memcpy(buffer.get(), buffer_.get(), used_);
  buffer_ = std::move(buffer);
  capacity_ = capacity;
}

void Sink::drain() {
  if (used_ == 0) return;
  // After a failure the bytes are still dropped, so the program goes on as
  // if they were written and reports the failure at its end.
  if (error_ == 0) {
    errno = 0;
    if (std::fwrite(buffer_.get(), 1, used_, file_) != used_) error_ = errno != 0 ? errno : EIO;
  }
  used_ = 0;
}

bool Sink::flush() {
  if (file_ == nullptr) return !failed();
  drain();
  if (error_ == 0 && std::fflush(file_) != 0) error_ = errno != 0 ? errno : EIO;
  return !failed();
}

}  // namespace yv

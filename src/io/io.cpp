#include "io/io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace yv {

namespace {

constexpr std::size_t input_block = 1 << 16;

#ifdef _WIN32
long read_some(int fd, char* to, std::size_t n) { return _read(fd, to, static_cast<unsigned>(n)); }
// Reads on Windows are not looked at before they are made.
bool may_wait(int) { return false; }
bool would_wait(int) { return false; }
#else
long read_some(int fd, char* to, std::size_t n) { return ::read(fd, to, n); }
// Whether reads of fd may wait: a file's never do.
bool may_wait(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode);
}
// Whether a read of fd would wait: nothing to read yet, and no end of file.
bool would_wait(int fd) {
  pollfd watched = {fd, POLLIN, 0};
  return ::poll(&watched, 1, 0) == 0;
}
#endif

}  // namespace

bool Input::fill() {
  if (fd_ < 0 || ended_ || error_ != 0) return false;
  if (waiting_ != nullptr && block_.empty() && position_ == 0 && !may_wait(fd_)) waiting_ = nullptr;
  if (waiting_ != nullptr && would_wait(fd_)) waiting_->flush();
  block_.resize(input_block);
  long n = 0;
  do {
    errno = 0;
    n = read_some(fd_, block_.data(), block_.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) error_ = errno != 0 ? errno : EIO;
  ended_ = n <= 0;
  block_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  position_ = 0;
  note_nuls();
  return n > 0;
}

void Sink::write_recoded(std::string_view bytes) {
  std::string recoded;
  recode_(recoded, bytes);
  const Recode recode = recode_;
  recode_ = nullptr;
  write(recoded);
  recode_ = recode;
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

void Sink::keep() {
  if (file_ != nullptr) drain();
  kept_from_ = used_;
  kept_file_ = file_;
  file_ = nullptr;
}

std::string Sink::take_kept() {
  std::string kept = used_ > kept_from_ ? std::string(buffer_.get() + kept_from_, used_ - kept_from_)
                                        : std::string();
  used_ = kept_from_;
  file_ = kept_file_;
  kept_file_ = nullptr;
  return kept;
}

bool Sink::flush() {
  if (file_ == nullptr) return !failed();
  drain();
  if (error_ == 0 && std::fflush(file_) != 0) error_ = errno != 0 ? errno : EIO;
  return !failed();
}

}  // namespace yv

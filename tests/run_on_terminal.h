// Test helper: runs a program with its standard output, its standard error
// or both on a pseudo-terminal of a given width, in an environment of the
// test's choosing, and collects what it writes there and to the streams that
// are pipes. The terminal is raw, so the bytes read back are the bytes
// written ("\n" stays "\n").
#ifndef YVTS_TESTS_RUN_ON_TERMINAL_H_
#define YVTS_TESTS_RUN_ON_TERMINAL_H_

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "run_program.h"

namespace yv::test {

struct Terminal_setup {
  int columns = 80;  // 0: a terminal that reports no size
  bool stdout_on_terminal = true;
  bool stderr_on_terminal = false;
  // The program's whole environment, each entry NAME=value.
  std::vector<std::string> environment;
};

struct Terminal_result {
  std::string terminal;  // what reached the terminal
  std::string out;       // standard output, when it was a pipe
  std::string err;       // standard error, when it was a pipe
  int status = -1;       // exit status, or -1 when a signal ended the program
};

namespace detail {

struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fd;
};

// A raw terminal of the given width: its controlling side and the side the
// program writes to. typed: the terminal takes lines as a person types
// them (canonical input, Ctrl-D its end of file) and echoes nothing, and
// its output stays raw.
inline void open_terminal(Descriptor& control, Descriptor& program_side, int columns,
                          bool typed = false) {
  control.fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (control.fd < 0) fail("posix_openpt");
  if (grantpt(control.fd) != 0 || unlockpt(control.fd) != 0) fail("grantpt");
  char name[128];
  if (ptsname_r(control.fd, name, sizeof name) != 0) fail("ptsname_r");
  program_side.fd = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (program_side.fd < 0) fail("open the terminal");
  termios mode{};
  if (tcgetattr(program_side.fd, &mode) != 0) fail("tcgetattr");
  cfmakeraw(&mode);
  if (typed) {
    mode.c_lflag |= ICANON;
    mode.c_cc[VEOF] = 4;
    mode.c_cc[VMIN] = 1;
  }
  if (tcsetattr(program_side.fd, TCSANOW, &mode) != 0) fail("tcsetattr");
  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  if (ioctl(program_side.fd, TIOCSWINSZ, &size) != 0) fail("TIOCSWINSZ");
}

}  // namespace detail

// Runs the program at path with args (without the program name) and
// stdin_bytes on its standard input, as the setup says, and waits for it to
// end.
inline Terminal_result run_on_terminal(const std::string& path,
                                       const std::vector<std::string>& args,
                                       std::string_view stdin_bytes, const Terminal_setup& setup) {
  ::signal(SIGPIPE, SIG_IGN);
  detail::Descriptor control(-1), program_side(-1);
  detail::open_terminal(control, program_side, setup.columns);
  detail::Pipe in, out, err;

  detail::File_actions files;
  auto check = [](int e, const char* what) {
    if (e != 0) detail::fail(what, e);
  };
  check(posix_spawn_file_actions_adddup2(&files.actions, in.fd[0], 0), "dup2 stdin");
  check(posix_spawn_file_actions_adddup2(&files.actions,
                                         setup.stdout_on_terminal ? program_side.fd : out.fd[1], 1),
        "dup2 stdout");
  check(posix_spawn_file_actions_adddup2(&files.actions,
                                         setup.stderr_on_terminal ? program_side.fd : err.fd[1], 2),
        "dup2 stderr");
  detail::Spawn_attributes attributes;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  check(posix_spawnattr_setsigdefault(&attributes.attributes, &defaults), "signal defaults");
  check(posix_spawnattr_setflags(&attributes.attributes, POSIX_SPAWN_SETSIGDEF), "spawn flags");

  std::vector<char*> argv, envp;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : setup.environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  pid_t pid = 0;
  check(posix_spawn(&pid, path.c_str(), &files.actions, &attributes.attributes, argv.data(),
                    envp.data()),
        "posix_spawn");
  // Once the program has ended, reading the terminal gives EIO: it is the
  // only one left with its side open.
  program_side.reset();
  in.close_end(0);
  out.close_end(1);
  err.close_end(1);
  if (stdin_bytes.empty()) in.close_end(1);
  if (in.fd[1] >= 0 && fcntl(in.fd[1], F_SETFL, O_NONBLOCK) != 0) detail::fail("fcntl");

  Terminal_result result;
  const detail::Output outputs[] = {
      {control.fd, result.terminal}, {out.fd[0], result.out}, {err.fd[0], result.err}};
  detail::exchange(pid, in.fd[1], stdin_bytes, outputs);
  int signal = 0;
  detail::wait_for(pid, result.status, signal);
  return result;
}

// A program at a prompt: standard input, output and error all on one
// terminal, which the test types into and reads as the program writes.
class Typed_session {
 public:
  Typed_session(const std::string& path, const std::vector<std::string>& args,
                const std::vector<std::string>& environment, int columns = 80) {
    ::signal(SIGPIPE, SIG_IGN);
    detail::Descriptor program_side(-1);
    detail::open_terminal(control_, program_side, columns, true);
    detail::File_actions files;
    for (int fd = 0; fd < 3; ++fd)
      if (int e = posix_spawn_file_actions_adddup2(&files.actions, program_side.fd, fd); e != 0)
        detail::fail("dup2", e);
    std::vector<char*> argv, envp;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (int e = posix_spawn(&pid_, path.c_str(), &files.actions, nullptr, argv.data(), envp.data());
        e != 0)
      detail::fail("posix_spawn", e);
  }
  ~Typed_session() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  Typed_session(const Typed_session&) = delete;
  Typed_session& operator=(const Typed_session&) = delete;

  void type(std::string_view keys) {
    if (::write(control_.fd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
      detail::fail("write to the terminal");
  }

  // Reads what the program writes until it holds text, or the time is up;
  // whether it came.
  bool wait_for(std::string_view text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (shown_.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd watched = {control_.fd, POLLIN, 0};
      if (poll(&watched, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[1 << 12];
      const ssize_t n = ::read(control_.fd, buffer, sizeof buffer);
      if (n <= 0) return false;
      shown_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }

  // The exit status, once the program has ended within the time; none
  // while it still runs.
  std::optional<int> wait_for_end(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      int status = 0;
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Everything the program has written so far.
  const std::string& shown() const { return shown_; }

 private:
  detail::Descriptor control_{-1};
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string shown_;
};

}  // namespace yv::test

#endif  // YVTS_TESTS_RUN_ON_TERMINAL_H_

// Test helper: runs a program with arguments and standard input bytes, and
// collects what it writes to standard output and standard error and how it
// ended. Standard output can instead go to a file such as /dev/full, or
// into a pipe that nobody reads.
#ifndef YVTS_TESTS_RUN_PROGRAM_H_
#define YVTS_TESTS_RUN_PROGRAM_H_

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

extern char** environ;

namespace yv::test {

struct Program_result {
  std::string out;  // standard output; empty when it went to a file
  std::string err;  // standard error
  int status = -1;  // exit status, or -1 when a signal ended the program
  int signal = 0;   // the signal that ended the program, 0 when it exited
};

// Standard output as a pipe whose reading end is closed before the program
// starts, so that every write to it fails: the program gets SIGPIPE, or,
// with sigpipe_ignored, the error EPIPE.
struct Closed_pipe {
  bool sigpipe_ignored = false;
};

// A program still running after this long is taken to hang and is killed
// with SIGKILL, which the result then shows.
inline constexpr std::chrono::seconds hang_limit{60};

namespace detail {

[[noreturn]] inline void fail(const char* what, int error = errno) {
  throw std::system_error(error, std::generic_category(), what);
}

// A pipe whose ends are not inherited, except where they are made the
// child's standard streams.
struct Pipe {
  Pipe() {
    if (pipe2(fd, O_CLOEXEC) != 0) fail("pipe2");
  }
  ~Pipe() {
    close_end(0);
    close_end(1);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void close_end(int end) {
    if (fd[end] >= 0) ::close(fd[end]);
    fd[end] = -1;
  }
  int fd[2] = {-1, -1};
};

struct File_actions {
  File_actions() {
    if (int e = posix_spawn_file_actions_init(&actions); e != 0) fail("file actions", e);
  }
  ~File_actions() { posix_spawn_file_actions_destroy(&actions); }
  File_actions(const File_actions&) = delete;
  File_actions& operator=(const File_actions&) = delete;
  posix_spawn_file_actions_t actions;
};

struct Spawn_attributes {
  Spawn_attributes() {
    if (int e = posix_spawnattr_init(&attributes); e != 0) fail("spawn attributes", e);
  }
  ~Spawn_attributes() { posix_spawnattr_destroy(&attributes); }
  Spawn_attributes(const Spawn_attributes&) = delete;
  Spawn_attributes& operator=(const Spawn_attributes&) = delete;
  posix_spawnattr_t attributes;
};

}  // namespace detail

namespace detail {

// A stream the program writes, read into text until it ends; fd is closed
// and set to -1 then.
struct Output {
  int& fd;
  std::string& text;
};

// Feeds stdin_bytes to the program's standard input (in, non-blocking; it
// is closed once written, or when the program stops reading) and drains its
// outputs, all together so that neither side waits on a full pipe, until
// every one has ended. A program still running after hang_limit is killed.
inline void exchange(pid_t pid, int& in, std::string_view stdin_bytes,
                     std::span<const Output> outputs) {
  auto close_fd = [](int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  };
  std::size_t written = 0;
  const auto deadline = std::chrono::steady_clock::now() + hang_limit;
  bool killed = false;
  for (;;) {
    std::vector<pollfd> watched = {{in, POLLOUT, 0}};
    bool open = in >= 0;
    for (const Output& o : outputs) {
      watched.push_back({o.fd, POLLIN, 0});
      open |= o.fd >= 0;
    }
    if (!open) return;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int ready = poll(watched.data(), static_cast<nfds_t>(watched.size()),
                           killed ? -1 : std::max<int>(0, static_cast<int>(left.count())));
    if (ready < 0) {
      if (errno == EINTR) continue;
      fail("poll");
    }
    if (ready == 0) {
      ::kill(pid, SIGKILL);
      killed = true;
      close_fd(in);
      continue;
    }
    if (watched[0].revents != 0) {
      const ssize_t n = ::write(in, stdin_bytes.data() + written, stdin_bytes.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A program that stops reading (EPIPE) simply gets no more input.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == stdin_bytes.size())
        close_fd(in);
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      if (watched[i + 1].revents == 0) continue;
      char buffer[1 << 14];
      const ssize_t n = ::read(outputs[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        outputs[i].text.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close_fd(outputs[i].fd);
      }
    }
  }
}

// Waits for the program to end: its exit status, or -1 and the signal that
// ended it.
inline void wait_for(pid_t pid, int& exit_status, int& signal) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) fail("waitpid");
  if (WIFEXITED(status)) {
    exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    signal = WTERMSIG(status);
  }
}

// run() with standard output captured, written to stdout_path, or into the
// closed pipe.
inline Program_result run_program(const std::string& path, const std::vector<std::string>& args,
                                  std::string_view stdin_bytes,
                                  const std::optional<std::string>& stdout_path,
                                  const Closed_pipe* closed_pipe) {
  // A program that exits without reading all of its input must not take
  // this process down with SIGPIPE; the child gets the default action back
  // (unless a closed pipe asks for it to stay ignored).
  ::signal(SIGPIPE, SIG_IGN);

  detail::Pipe in, out, err;
  detail::File_actions files;
  auto check = [](int e, const char* what) {
    if (e != 0) detail::fail(what, e);
  };
  check(posix_spawn_file_actions_adddup2(&files.actions, in.fd[0], 0), "dup2 stdin");
  if (stdout_path) {
    check(posix_spawn_file_actions_addopen(&files.actions, 1, stdout_path->c_str(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0644),
          "open stdout");
  } else {
    check(posix_spawn_file_actions_adddup2(&files.actions, out.fd[1], 1), "dup2 stdout");
  }
  check(posix_spawn_file_actions_adddup2(&files.actions, err.fd[1], 2), "dup2 stderr");
  if (closed_pipe) out.close_end(0);

  detail::Spawn_attributes attributes;
  if (!closed_pipe || !closed_pipe->sigpipe_ignored) {
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    check(posix_spawnattr_setsigdefault(&attributes.attributes, &defaults), "signal defaults");
    check(posix_spawnattr_setflags(&attributes.attributes, POSIX_SPAWN_SETSIGDEF), "spawn flags");
  }

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  check(
      posix_spawn(&pid, path.c_str(), &files.actions, &attributes.attributes, argv.data(), environ),
      "posix_spawn");
  in.close_end(0);
  out.close_end(1);
  err.close_end(1);
  if (stdout_path) out.close_end(0);
  if (stdin_bytes.empty()) in.close_end(1);
  if (in.fd[1] >= 0 && fcntl(in.fd[1], F_SETFL, O_NONBLOCK) != 0) detail::fail("fcntl");

  Program_result result;
  const Output outputs[] = {{out.fd[0], result.out}, {err.fd[0], result.err}};
  exchange(pid, in.fd[1], stdin_bytes, outputs);
  wait_for(pid, result.status, result.signal);
  return result;
}

}  // namespace detail

// Runs the program at path with args (without the program name), writes
// stdin_bytes to its standard input and closes it, and waits for it to end.
// Standard output is captured, or written to stdout_path when one is given.
// Throws std::system_error when the program cannot be run.
inline Program_result run(const std::string& path, const std::vector<std::string>& args,
                          std::string_view stdin_bytes,
                          const std::optional<std::string>& stdout_path = std::nullopt) {
  return detail::run_program(path, args, stdin_bytes, stdout_path, nullptr);
}

// The same with standard output into a closed pipe; out stays empty.
inline Program_result run(const std::string& path, const std::vector<std::string>& args,
                          std::string_view stdin_bytes, Closed_pipe stdout_pipe) {
  return detail::run_program(path, args, stdin_bytes, std::nullopt, &stdout_pipe);
}

}  // namespace yv::test

#endif  // YVTS_TESTS_RUN_PROGRAM_H_

// yvts: draws romanized Korean as Hangul made of Shift-JIS characters.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "converter/run_yvts.h"
#include "io/io.h"
#include "terminal/terminal.h"
#include "text/text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // Bytes in, bytes out: no line-end translation.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  // The sinks do the buffering.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  yv::Sink out(stdout, 1 << 16);
  yv::Sink err(stderr, 0);
  // Before a read that would wait, what is converted is written: each line
  // typed or piped in is drawn as soon as it is in.
  yv::Input in(0, &out);
  const std::vector<std::string_view> args(argc > 0 ? argv + 1 : argv, argv + argc);
  int status = yv::run_yvts(args, in, out, err, yv::probe_terminal());
  if (!out.flush()) {
    std::fprintf(stderr, "yvts: write error: %s\n", std::strerror(out.error()));
    status = 1;
  }
  return status;
}

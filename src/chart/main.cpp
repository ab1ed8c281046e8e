// glyphchart: prints every glyph of the catalogue as a chart.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "chart/run_glyphchart.h"
#include "io/io.h"
#include "terminal/terminal.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  // The sinks do the buffering.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  yv::Sink out(stdout, 1 << 16);
  yv::Sink err(stderr, 0);
  const std::vector<std::string_view> args(argc > 0 ? argv + 1 : argv, argv + argc);
  int status = yv::run_glyphchart(args, out, err, yv::probe_terminal());
  if (!out.flush()) {
    std::fprintf(stderr, "glyphchart: write error: %s\n", std::strerror(out.error()));
    status = 1;
  }
  return status;
}

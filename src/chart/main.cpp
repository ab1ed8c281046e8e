// glyphchart: prints every glyph of the catalogue as a chart.
#include <cstdio>
#include <cstring>

#include "band/band.h"
#include "band/sink.h"
#include "chart/chart.h"

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  yv::Sink out(stdout, 1 << 16);
  yv::Band band(out);
  yv::write_chart(band);
  if (!out.flush()) {
    std::fprintf(stderr, "glyphchart: write error: %s\n", std::strerror(out.error()));
    return 1;
  }
  return 0;
}

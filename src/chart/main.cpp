// glyphchart: prints every glyph of the catalogue as a chart.
#include <cstdio>
#include <cstring>

#include "band/band.h"
#include "io/io.h"
#include "chart/chart.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr const char* help =
    "glyphchart .. prints every TESSERAN hangeul glyph with its YV-Roman spelling\n"
    "\n"
    "syntax:   glyphchart [-utf8] [-width=N]\n"
    "\n"
    "      -utf8              write UTF-8 instead of Shift-JIS.\n"
    "      -width=N           write bands up to N columns wide, 20 to 1000.  default 80\n"
    "      --help             this help.\n"
    "      --version          the version.\n"
    "\n"
    "Other arguments are ignored.\n";

// Ends the run: 0, or 1 with a message when standard output could not be
// written.
int finish(yv::Sink& out) {
  if (out.flush()) return 0;
  std::fprintf(stderr, "glyphchart: write error: %s\n", std::strerror(out.error()));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  // The sink does the buffering.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  yv::Sink out(stdout, 1 << 16);
  bool utf8 = false;
  int width = yv::default_width;
  for (int i = 1; i < argc; ++i) {
    const char* word = argv[i];
    if (word[0] == '-') {
      ++word;
    } else if (word[0] == '/' && word[1] == '/') {
      word += 2;
    } else {
      continue;
    }
    if (std::strcmp(word, "utf8") == 0) {
      utf8 = true;
    } else if (std::strncmp(word, "width", 5) == 0) {
      if (!yv::parse_width(word, width)) {
        std::fprintf(stderr, "-%s: the width must be a number from %d to %d\n", word,
                     yv::min_width, yv::max_width);
        return 1;
      }
    } else if (std::strcmp(word, "-help") == 0) {
      out.write(help);
      return finish(out);
    } else if (std::strcmp(word, "-version") == 0) {
      out.write("glyphchart " YVTS_VERSION "\n");
      return finish(out);
    }
  }
  yv::Band band(out);
  band.utf8 = utf8;
  band.threshold = yv::band_threshold(width);
  yv::write_chart(band);
  return finish(out);
}

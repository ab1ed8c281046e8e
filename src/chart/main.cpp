// glyphchart: prints every glyph of the catalogue as a chart.
#include <cstdio>
#include <cstring>

#include "band/band.h"
#include "io/io.h"
#include "chart/chart.h"
#include "terminal/terminal.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr const char* help =
    "Usage: glyphchart [-utf8 | -sjis] [-width=N | -t]\n"
    "Prints every TESSERAN hangeul glyph that yvts draws, the 2350 syllables of\n"
    "KS C 5601 from ka to hing, each under its YV-Roman spelling, in bands of\n"
    "rows, and closes with the line \"total 2350/2350\".\n"
    "\n"
    "  -utf8          write UTF-8\n"
    "                 default when standard output is a UTF-8 terminal\n"
    "  -sjis          write Shift-JIS                  default everywhere else\n"
    "  -width=N       bands up to N columns, 20 to 1000             default 80\n"
    "  -t             the width of the terminal (or $COLUMNS, or 80)\n"
    "  --             every later argument is ignored\n"
    "  --help         this help\n"
    "  --version      the version\n"
    "The words may begin with \"-\" or \"//\"; other arguments are ignored.\n"
    "Of -utf8 and -sjis, and of -width and -t, the last one given wins.\n"
    "\n"
    "Exit status: 0 after the chart, the help or the version; 1 after a wrong\n"
    "-width word or when standard output cannot be written.\n"
    "\n"
    "Example: glyphchart -utf8 -t | less\n";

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
  const yv::Terminal terminal = yv::probe_terminal();
  bool utf8 = terminal.utf8;
  int width = yv::default_width;
  for (int i = 1; i < argc; ++i) {
    const char* word = argv[i];
    if (std::strcmp(word, "--") == 0) break;
    if (word[0] == '-') {
      ++word;
    } else if (word[0] == '/' && word[1] == '/') {
      word += 2;
    } else {
      continue;
    }
    if (std::strcmp(word, "utf8") == 0 || std::strcmp(word, "sjis") == 0) {
      utf8 = word[0] == 'u';
    } else if (std::strcmp(word, "t") == 0) {
      width = terminal.columns;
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

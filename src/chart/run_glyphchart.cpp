/*
 * Reads the option words left to right into an encoding and a width, starting from what the
 * terminal reports, then sets up a band over out and has write_chart fill it. Help, version and a
 * bad width return from inside the loop, so later words are never looked at and no chart is
 * written.
 */
#include "chart/run_glyphchart.h"

#include <yvts/yvts.h>

#include <string>

#include "band/band.h"
#include "chart/chart.h"
#include "text/text.h"

namespace yv {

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
    "  -width=N       bands up to N columns, 20 to 1000\n"
    "                 default the terminal's width on a terminal, else 80\n"
    "  -t             the width of the terminal (or $COLUMNS, or 80)\n"
    "  --             every later argument is ignored\n"
    "  --help, -h, -help\n"
    "                 this help\n"
    "  --version, -v, -version\n"
    "                 the version\n"
    "The words may begin with \"-\" or \"//\"; other arguments are ignored.\n"
    "Of -utf8 and -sjis, and of -width and -t, the last one given wins.\n"
    "\n"
    "Exit status: 0 after the chart, the help or the version; 1 after a wrong\n"
    "-width word or when standard output cannot be written.\n"
    "\n"
    "Example: glyphchart -utf8 -t | less\n";

}  // namespace

int run_glyphchart(std::span<const std::string_view> args, Sink& out, Sink& err,
                   const Terminal& terminal) {
  bool utf8 = terminal.utf8;
  int width = terminal.output ? terminal.columns : default_width;
  for (std::string_view arg : args) {
    // With no NUL, find gives npos and substr keeps the whole word; the copy supplies the
    // terminator that option_text needs.
    const std::string whole(arg.substr(0, arg.find('\0')));
    if (whole == "--") break;
    const char* option = option_text(whole.c_str());
    if (option == nullptr) continue;
    const std::string word = option;
    if (word == "utf8" || word == "sjis") {
      utf8 = word == "utf8";
    } else if (word == "t") {
      // Taken even when output is no terminal, unlike the starting width.
      width = terminal.columns;
    } else if (word.starts_with("width")) {
      // Any word beginning with width is put to parse_width, not passed over as unknown.
      if (!parse_width(word.c_str(), width)) {
        err.write("-" + word + ": the width must be a number from " + std::to_string(min_width) +
                  " to " + std::to_string(max_width) + "\n");
        return 1;
      }
    } else if (word == "-help" || word == "h" || word == "help") {
      out.write(help);
      return 0;
    } else if (word == "-version" || word == "v" || word == "version") {
      out.write("glyphchart " YVTS_VERSION "\n");
      return 0;
    }
  }
  Band band(out);
  // Encoding and threshold must be set before the first glyph is placed: write_chart picks its
  // glyph table by utf8.
  band.utf8 = utf8;
  band.threshold = band_threshold(width);
  write_chart(band);
  return 0;
}

}  // namespace yv

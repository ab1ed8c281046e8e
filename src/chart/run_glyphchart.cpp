/*
 * Reads the option words from left to right, then draws the chart either straight to out or into a
 * capturing sink whose text goes into an SVG or HTML document. Help, version and a bad width
 * return from inside the loop, before later words are looked at. The clash between -sjis and a
 * document is tested after the loop, once the last word of each kind has won.
 */
#include "chart/run_glyphchart.h"

#include <yvts/yvts.h>

#include <string>

#include "band/band.h"
#include "chart/chart.h"
#include "export/export.h"
#include "text/text.h"

namespace yv {

namespace {

// The width limits and default are spelled out here, while the code uses min_width, max_width and
// default_width: change them together.
constexpr const char* help =
    "Usage: glyphchart [-utf8 | -sjis] [-svg | -html] [-width=N | -t]\n"
    "Prints every TESSERAN hangeul glyph that yvts draws, the 2350 syllables of\n"
    "KS C 5601 from ka to hing, each under its YV-Roman spelling, in bands of\n"
    "rows, and closes with the line \"total 2350/2350\".\n"
    "\n"
    "  -utf8          write UTF-8\n"
    "                 default when standard output is a UTF-8 terminal\n"
    "  -sjis          write Shift-JIS                  default everywhere else\n"
    "  -svg           write the chart as one SVG image, in UTF-8 (not with -sjis)\n"
    "  -html          write the chart as one HTML page, in UTF-8 (not with -sjis)\n"
    "  -width=N       bands up to N columns, 20 to 1000\n"
    "                 default the terminal's width on a terminal, else 80\n"
    "  -t             the width of the terminal (or $COLUMNS, or 80)\n"
    "  --             every later argument is ignored\n"
    "  --help, -h, -help\n"
    "                 this help\n"
    "  --version, -v, -version\n"
    "                 the version\n"
    "The words may begin with \"-\" or \"//\"; other arguments are ignored.\n"
    "Of -utf8 and -sjis, of -svg and -html, and of -width and -t, the last one\n"
    "given wins.\n"
    "\n"
    "Exit status: 0 after the chart, the help or the version; 1 after a wrong\n"
    "-width word or when standard output cannot be written.\n"
    "\n"
    "Example: glyphchart -utf8 -t | less\n";

}  // namespace

int run_glyphchart(std::span<const std::string_view> args, Sink& out, Sink& err,
                   const Terminal& terminal) {
  bool utf8 = terminal.utf8;
  bool sjis_out = false;
  Document document = Document::none;
  int width = terminal.output ? terminal.columns : default_width;
  for (std::string_view arg : args) {
    // Without a NUL, find gives npos and substr keeps the whole word.
    const std::string whole(arg.substr(0, arg.find('\0')));
    if (whole == "--") break;
    const char* option = option_text(whole.c_str());
    if (option == nullptr) continue;
    const std::string word = option;
    if (word == "utf8" || word == "sjis") {
      utf8 = word == "utf8";
      // Kept apart from utf8, which may be false by default: -svg alone is then accepted, -sjis
      // -svg refused, and -sjis -utf8 -svg accepted again.
      sjis_out = word == "sjis";
    } else if (word == "svg" || word == "html") {
      document = word == "svg" ? Document::svg : Document::html;
    } else if (word == "t") {
      // Taken even when terminal.output is false, unlike the default above.
      width = terminal.columns;
    } else if (word.starts_with("width")) {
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
  if (document != Document::none && sjis_out) {
    err.write(std::string("-") + document_word(document) +
              " writes a UTF-8 document: it cannot be given with -sjis\n");
    return 1;
  }
  // A document is made of the whole chart, in UTF-8.
  Sink picture;
  Band band(document != Document::none ? picture : out);
  band.utf8 = utf8 || document != Document::none;
  band.threshold = band_threshold(width);
  const int count = write_chart(band);
  // write_chart has flushed the band and added the total, so picture is complete here.
  if (document != Document::none)
    write_document(out, document, picture.text(), chart_as_read(count));
  // A failed write to out does not show in this status; main finds it when it flushes and exits
  // with 1.
  return 0;
}

}  // namespace yv

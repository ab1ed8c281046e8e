// The glyphchart program: its option words, then the chart, the help or
// the version.
#ifndef YVTS_CHART_RUN_GLYPHCHART_H_
#define YVTS_CHART_RUN_GLYPHCHART_H_

#include <span>
#include <string_view>

#include "io/io.h"
#include "terminal/terminal.h"

namespace yv {

// Runs glyphchart on the command-line words args (without the program
// name), writing to out and err. Returns the exit status. A word ends at
// its first NUL byte, as a word of a real command line does. terminal: what
// main found out about standard output; the default is what a file or a
// pipe gets.
int run_glyphchart(std::span<const std::string_view> args, Sink& out, Sink& err,
                   const Terminal& terminal = {});

}  // namespace yv

#endif  // YVTS_CHART_RUN_GLYPHCHART_H_

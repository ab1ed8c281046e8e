// The yvts program: option words and text words from the command line, then
// the text words as one line, or else standard input line by line, with
// directive lines applied and passed or dropped by the pass mode.
#ifndef YVTS_CONVERTER_RUN_YVTS_H_
#define YVTS_CONVERTER_RUN_YVTS_H_

#include <span>
#include <string_view>

#include "io/io.h"
#include "terminal/terminal.h"
#include "text/text.h"

namespace yv {

// Runs yvts on the command-line words args (without the program name),
// reading in and writing to out and err. Returns the exit status. A word
// ends at its first NUL byte, as a word of a real command line does.
// terminal: what main found out about standard output; the default is what
// a file or a pipe gets.
int run_yvts(std::span<const std::string_view> args, Input& in, Sink& out, Sink& err,
             const Terminal& terminal = {});

struct Converter;

// The same run on a converter the caller made, which writes where it was
// made to: the tests turn its fast path off, or count the lines it took.
int run_yvts(Converter& c, std::span<const std::string_view> args, Input& in,
             const Terminal& terminal = {});

}  // namespace yv

#endif  // YVTS_CONVERTER_RUN_YVTS_H_

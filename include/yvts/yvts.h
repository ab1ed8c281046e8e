// yvts as a library: the converter and the glyph chart, each as one call
// that takes the whole input and gives back what the program writes, byte
// for byte, and its exit status. Calls share no state, so any number of
// them may run at once on different threads.
#ifndef YVTS_YVTS_H_
#define YVTS_YVTS_H_

#include <span>
#include <string>
#include <string_view>

// The version of the library and of the programs built with it.
#define YVTS_VERSION "1.0.0"

namespace yvts {

// What a run wrote to standard output and standard error, and its exit
// status (0, or 1 after an error such as a bad option word).
struct Result {
  std::string out;
  std::string err;
  int status = 0;
};

// Runs yvts as `yvts WORDS... < input` would run with its output going to a
// file or a pipe. words are the command-line words after the program name,
// option words and text words alike, for example {"-utf8", "han-geul"};
// with no text word among them, input is read as standard input.
Result convert(std::string_view input, std::span<const std::string_view> words = {});

// Runs glyphchart on the command-line words, for example {"-utf8"}.
Result glyph_chart(std::span<const std::string_view> words = {});

}  // namespace yvts

#endif  // YVTS_YVTS_H_

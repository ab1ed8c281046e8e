// The line converter: cuts a line into pieces (syllables, Shift-JIS
// characters, KS escapes, letter runs, single characters), switches the
// romanized mode at the mode strings, and hands every piece to the band
// writer.
#ifndef YVTS_CONVERTER_CONVERTER_H_
#define YVTS_CONVERTER_CONVERTER_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "band/band.h"
#include "band/sink.h"
#include "converter/settings.h"
#include "reader/reader.h"

namespace yv {

// Everything a yvts run works on.
struct Converter {
  Converter(Sink& out, Sink& err) : err(err), band(out), reader(settings, err) {}

  Settings settings;
  Sink& err;
  Band band;
  Reader reader;
  // Whether a capitalised run reads as syllables from each position of the
  // line (-1 not known yet; empty until a line needs it), so that checking a
  // run at every position of it costs no more than reading it once.
  std::vector<signed char> capital_run_reads;
};

// Converts one line: text without its line feed, length bytes, a NUL after
// them. With translate false the line is written unchanged. No text is the
// end of input: whatever the band holds is written.
void convert_line(Converter& c, const char* text, std::size_t length, bool translate);

// Hands one piece to the band writer (when the output switch is on) and
// echoes it to err under debug2. No text is the end of input.
void emit(Converter& c, std::optional<std::string_view> text, bool is_syllable, bool drawable,
          bool translate);

}  // namespace yv

#endif  // YVTS_CONVERTER_CONVERTER_H_

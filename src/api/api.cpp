/*
 * Runs each program in memory: a call hands the run function new sinks of its own, then copies
 * what they gathered, with the status, into a Result.
 */
#include <yvts/yvts.h>

#include <string>

#include "chart/run_glyphchart.h"
#include "converter/run_yvts.h"
#include "io/io.h"

namespace yvts {

Result convert(std::string_view input, std::span<const std::string_view> words) {
  yv::Input in{std::string(input)};
  yv::Sink out;
  yv::Sink err;
  const int status = yv::run_yvts(words, in, out, err);
  // The strings own their bytes, so the result stays valid after the local sinks are destroyed.
  return {std::string(out.text()), std::string(err.text()), status};
}

Result glyph_chart(std::span<const std::string_view> words) {
  yv::Sink out;
  yv::Sink err;
  const int status = yv::run_glyphchart(words, out, err);
  return {std::string(out.text()), std::string(err.text()), status};
}

}  // namespace yvts

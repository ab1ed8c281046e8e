// The npm package's way to glyphchart, beside web/binding.cpp's to the
// converter, in the same manner: plain functions of the module over
// strings in its memory, the result kept until the next chart.
#include <emscripten/emscripten.h>
#include <yvts/yvts.h>

#include <string_view>
#include <vector>

namespace {

yvts::Result last_chart;

}  // namespace

extern "C" {

// Runs `glyphchart WORDS` as yvts::glyph_chart does: words are word_count
// strings, each ended by a NUL, one after the other. Returns the exit
// status, with what it wrote at yvts_chart_out and yvts_chart_err.
EMSCRIPTEN_KEEPALIVE int yvts_chart(const char* words, int word_count) {
  std::vector<std::string_view> views;
  for (int i = 0; i < word_count; ++i) {
    views.emplace_back(words);
    words += views.back().size() + 1;
  }
  last_chart = yvts::glyph_chart(views);
  return last_chart.status;
}

EMSCRIPTEN_KEEPALIVE const char* yvts_chart_out() { return last_chart.out.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t yvts_chart_out_size() { return last_chart.out.size(); }
EMSCRIPTEN_KEEPALIVE const char* yvts_chart_err() { return last_chart.err.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t yvts_chart_err_size() { return last_chart.err.size(); }

}  // extern "C"

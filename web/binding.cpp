// The page's way into the library, as plain functions of the module
// (app.js calls them, passing strings as UTF-8 in the module's memory):
// yvts::convert, and the loading of the tables that this build leaves out
// (model/model.h, latin/english_words.h) from the page's second script.
#include <emscripten/emscripten.h>
#include <yvts/yvts.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "latin/english_words.h"
#include "model/model.h"
#include "tables.h"

namespace {

yvts::Result last;  // of the last conversion, until the next one

}  // namespace

extern "C" {

// Runs `yvts WORDS < input` as yvts::convert does: input is input_size
// bytes; words are word_count strings, each ended by a NUL, one after the
// other. Returns the exit status, with what it wrote at yvts_out and
// yvts_err; or -1 when a reading that was asked for needs the tables and
// they are not loaded yet: nothing is written then, and the page converts
// again once they are.
EMSCRIPTEN_KEEPALIVE int yvts_convert(const char* input, std::size_t input_size, const char* words,
                                      int word_count) {
  std::vector<std::string_view> views;
  for (int i = 0; i < word_count; ++i) {
    views.emplace_back(words);
    words += views.back().size() + 1;
  }
  try {
    last = yvts::convert({input, input_size}, views);
  } catch (const yv::natural_model::Tables_missing&) {
    last = {};
    return -1;
  }
  return last.status;
}

EMSCRIPTEN_KEEPALIVE const char* yvts_out() { return last.out.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t yvts_out_size() { return last.out.size(); }
EMSCRIPTEN_KEEPALIVE const char* yvts_err() { return last.err.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t yvts_err_size() { return last.err.size(); }

// Room for size bytes of tables, aligned as they need; null when there is
// none. The page copies the bytes there and calls yvts_load_tables.
EMSCRIPTEN_KEEPALIVE unsigned char* yvts_table_room(std::size_t size) {
  return static_cast<unsigned char*>(
      std::aligned_alloc(yv::web_tables::alignment, yv::web_tables::padded(size)));
}

// Points the data set named name (the name the second script gives it) into
// the size bytes at bytes, from yvts_table_room, which then stay in use.
// Returns 1; or 0, freeing the bytes, for a name this build does not know
// or bytes that do not hold its tables (a script of another build).
EMSCRIPTEN_KEEPALIVE int yvts_load_tables(const char* name, unsigned char* bytes,
                                          std::size_t size) {
  bool loaded = false;
  if (std::strcmp(name, "natural_model") == 0)
    loaded = yv::web_tables::point_into(yv::natural_model::loaded, bytes, size);
  if (std::strcmp(name, "english_words") == 0)
    loaded = yv::web_tables::point_into(yv::english_words::loaded, bytes, size);
  if (!loaded) std::free(bytes);
  return loaded ? 1 : 0;
}

}  // extern "C"

// The page's way into the library: yvts::convert for JavaScript, with the
// words as an array of strings and the result as {out, err, status}.
#include <emscripten/bind.h>
#include <yvts/yvts.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

yvts::Result convert(const std::string& input, const emscripten::val& words) {
  const auto strings = emscripten::vecFromJSArray<std::string>(words);
  const std::vector<std::string_view> views(strings.begin(), strings.end());
  return yvts::convert(input, views);
}

}  // namespace

EMSCRIPTEN_BINDINGS(yvts) {
  emscripten::value_object<yvts::Result>("Result")
      .field("out", &yvts::Result::out)
      .field("err", &yvts::Result::err)
      .field("status", &yvts::Result::status);
  emscripten::function("convert", &convert);
}

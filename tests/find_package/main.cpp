// The programs again, over the library: `app yvts WORDS...` converts its
// standard input as `yvts WORDS...` does, `app glyphchart WORDS...` writes
// the chart.
#include <yvts/yvts.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::vector<std::string_view> words(argv + 2, argv + argc);
  yvts::Result r;
  if (std::string_view(argv[1]) == "glyphchart") {
    r = yvts::glyph_chart(words);
  } else {
    const std::string input(std::istreambuf_iterator<char>(std::cin), {});
    r = yvts::convert(input, words);
  }
  std::fwrite(r.out.data(), 1, r.out.size(), stdout);
  std::fwrite(r.err.data(), 1, r.err.size(), stderr);
  return r.status;
}

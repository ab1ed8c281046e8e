// Writes the page's second script, yvts-models.js: the tables that the
// readings with a model need, which yvts.js leaves out, as one global the
// page hands to the module when it has added the script. Built for
// WebAssembly and run under node at build time, from the same compiled
// tables the programs have, so the bytes are the module's own layout.
// With "module", the same tables as an ES module whose default export is
// that object, which the npm package imports when a reading needs them.
// usage: node dump_tables.js OUTPUT.js [module]
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "latin/english_words.h"
#include "model/model.h"
#include "tables.h"

namespace {

std::string base64(std::string_view bytes) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k)
      v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool module = argc == 3 && std::strcmp(argv[2], "module") == 0;
  if (argc != 2 && !module) {
    std::fputs("usage: node dump_tables.js OUTPUT.js [module]\n", stderr);
    return 2;
  }
  // Each data set by the name the page hands it over with (binding.cpp).
  // The word list's letters end with its last block's NUL.
  yv::english_words::Tables words = yv::english_words::tables();
  const std::uint32_t last = words.block_starts[words.block_count - 1];
  words.letters_size = last + std::strlen(words.letters + last) + 1;
  const struct {
    const char* name;
    std::string bytes;
  } sets[] = {
      {"natural_model", yv::web_tables::bytes_of(yv::natural_model::compiled)},
      {"english_words", yv::web_tables::bytes_of(words)},
  };
  std::string script =
      "// The tables of the readings that need a model (-natural, -rr, -latin),\n";
  script += module ? "// which yvts.js leaves out: index.js imports this module when one is\n"
                   : "// which yvts.js leaves out: index.html adds this script when one is\n";
  script +=
      "// asked for. Written by web/dump_tables.cpp at build time; the syllable\n"
      "// model is derived from Debian's hunspell-ko, the word list is Debian's\n"
      "// wamerican, under the licences that src/model/model_data.cpp and\n"
      "// src/latin/english_words.cpp give.\n";
  script += module ? "export default {\n" : "globalThis.yvts_tables = {\n";
  for (const auto& set : sets)
    script += std::string("  ") + set.name + ": \"" + base64(set.bytes) + "\",\n";
  script += "};\n";
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr || std::fwrite(script.data(), 1, script.size(), file) != script.size() ||
      std::fclose(file) != 0) {
    std::fprintf(stderr, "dump_tables: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

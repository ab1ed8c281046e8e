// The CP932 mapping of the web page's build, in place of
// src/encoding/cp932_table.cpp: ASCII alone. The page reads and writes UTF-8
// only (app.js leaves out -sjis and -sjisin), so no conversion to or from
// Shift-JIS is ever asked for; but the converter reaches the mapping
// wherever the words make the input's encoding differ from the output's,
// so the linker would keep the 78 KB of tables in yvts.js.
#include <array>

#include "encoding/cp932_table.h"

namespace yv::cp932_table {

namespace {

constexpr std::array<char16_t, 256> ascii_bytes = [] {
  std::array<char16_t, 256> a{};
  for (int b = 0; b < 0x80; ++b) a[b] = static_cast<char16_t>(b);
  return a;
}();
const std::array<char16_t, leads * trails> no_double_bytes{};
const std::array<std::uint8_t, 256> no_pages{};

}  // namespace

const char* const source = "none: ASCII alone, for the web page";

std::span<const char16_t, 256> single_bytes() { return ascii_bytes; }
std::span<const char16_t, leads * trails> double_bytes() { return no_double_bytes; }
std::span<const std::uint8_t, 256> reverse_page_numbers() { return no_pages; }
std::span<const std::uint16_t> reverse_pages() { return {}; }

}  // namespace yv::cp932_table

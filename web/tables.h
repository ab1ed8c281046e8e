// The tables that the web page loads when a reading needs them, as bytes:
// the build writes them into a script of their own (dump_tables.cpp), and
// the page hands them back to the module (binding.cpp).
//
// A data set (a struct of pointers to constant tables, such as
// natural_model::Tables) is named by a free function for_each_table(t,
// visit) that calls visit(pointer, count) for each of its tables in one
// fixed order. Its bytes are, for each table in that order, its count of
// elements and the size of one element (two 32-bit numbers), then its
// elements, each of the two padded to 8 bytes; little-endian, as
// WebAssembly is, and written by a build for WebAssembly too.
#ifndef YVTS_WEB_TABLES_H_
#define YVTS_WEB_TABLES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace yv::web_tables {

inline constexpr std::size_t alignment = 8;

constexpr std::size_t padded(std::size_t n) { return (n + alignment - 1) & ~(alignment - 1); }

// The bytes of the data set t.
template <typename Tables>
std::string bytes_of(Tables t) {
  std::string out;
  for_each_table(t, [&](auto& table, auto&& count) {
    using Element = std::remove_cvref_t<decltype(*table)>;
    const std::uint32_t header[2] = {static_cast<std::uint32_t>(count), sizeof(Element)};
    out.append(reinterpret_cast<const char*>(header), sizeof header);
    out.append(reinterpret_cast<const char*>(table), count * sizeof(Element));
    out.resize(padded(out.size()));
  });
  return out;
}

// Points the tables of t into bytes, which must outlive them. A count that
// for_each_table gives as a variable (a table whose length the data set
// keeps) is set from the bytes; a count it gives as a value must match
// theirs. Returns false, with t unchanged, when the bytes do not hold the
// data set: cut short, or made by a build with other tables.
// REQUIRES: bytes is aligned to alignment.
template <typename Tables>
bool point_into(Tables& t, const unsigned char* bytes, std::size_t size) {
  Tables found = t;
  bool ok = true;
  std::size_t at = 0;
  for_each_table(found, [&](auto& table, auto&& count) {
    using Element = std::remove_cvref_t<decltype(*table)>;
    std::uint32_t header[2];
    if (!ok || at > size || size - at < sizeof header) {
      ok = false;
      return;
    }
    std::memcpy(header, bytes + at, sizeof header);
    at += padded(sizeof header);
    const std::size_t length = std::size_t{header[0]} * sizeof(Element);
    if (header[1] != sizeof(Element) || length > size - at) {
      ok = false;
      return;
    }
    if constexpr (std::is_same_v<decltype(count), std::size_t&>) {
      count = header[0];
    } else if (count != header[0]) {
      ok = false;
      return;
    }
    table = reinterpret_cast<const Element*>(bytes + at);
    at = padded(at + length);
  });
  if (!ok || at != size) return false;
  t = found;
  return true;
}

}  // namespace yv::web_tables

#endif  // YVTS_WEB_TABLES_H_

// What the fuzz targets share: an input cut into a header of settings bytes
// (zeros where the input is shorter) and the rest, taken from the front.
#ifndef YVTS_FUZZ_FUZZ_INPUT_H_
#define YVTS_FUZZ_FUZZ_INPUT_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <std::size_t header_size>
struct Fuzz_input {
  Fuzz_input(const std::uint8_t* data, std::size_t size) {
    const std::size_t used = std::min(size, header_size);
    std::copy_n(data, used, header.begin());
    rest = {reinterpret_cast<const char*>(data) + used, size - used};
  }
  // The next n bytes of the rest, or what is left of it.
  std::string take(std::size_t n) {
    std::string taken(rest.substr(0, n));
    rest.remove_prefix(taken.size());
    return taken;
  }
  std::array<std::uint8_t, header_size> header{};
  std::string_view rest;
};

#endif  // YVTS_FUZZ_FUZZ_INPUT_H_

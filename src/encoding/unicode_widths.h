// The widths a terminal gives characters, as ranges of code points taken
// from the Unicode Character Database by tools/gen_unicode_widths.py.
#ifndef YVTS_ENCODING_UNICODE_WIDTHS_H_
#define YVTS_ENCODING_UNICODE_WIDTHS_H_

#include <cstddef>

namespace yv {

struct Width_range {
  char32_t first;
  char32_t last;
};

// The Unicode version the ranges come from.
extern const char* const unicode_version;

// Sorted, disjoint ranges: characters of no columns, and of two.
extern const Width_range zero_width_ranges[];
extern const std::size_t zero_width_ranges_count;
extern const Width_range wide_ranges[];
extern const std::size_t wide_ranges_count;

}  // namespace yv

#endif  // YVTS_ENCODING_UNICODE_WIDTHS_H_

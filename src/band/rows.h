// What the band writer and the laid runs share of the band's rows besides
// the placing of a piece (band.h): copying and blanking in whole pieces over
// the blank slack that every row keeps after its end.
#ifndef YVTS_BAND_ROWS_H_
#define YVTS_BAND_ROWS_H_

#include <cstddef>
#include <cstring>

#include "band/band.h"

namespace yv {

// Copies or blanks bytes in whole pieces of this size: a row is followed
// by slack that is always blank, and a sink is asked for as much more room.
inline constexpr std::size_t chunk = 32;
static_assert(chunk <= row_slack);

inline constexpr char chunk_of_blanks[chunk] = {
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Blanks the first bytes of a row, in whole chunks.
inline void blank_row(char* row, std::size_t bytes) {
  for (std::size_t done = 0; done < bytes; done += chunk)
    std::memcpy(row + done, chunk_of_blanks, chunk);
}

// The columns a glyph takes in a band: its widest row and the gap after it.
template <typename Glyph>
int glyph_width(const Glyph& g) {
  int width = 0;
  for (std::size_t r = 0; r < g.count; ++r) width = std::max(width, g.rows[r].width() + 1);
  return width;
}

}  // namespace yv

#endif  // YVTS_BAND_ROWS_H_

// What the band writer and the laid runs share of the band's rows: how a
// row is padded up to a column, and copying and blanking in whole pieces
// over the blank slack that every row keeps after its end.
#ifndef YVTS_BAND_ROWS_H_
#define YVTS_BAND_ROWS_H_

#include <cstddef>
#include <cstring>

#include "band/band.h"

namespace yv {

// Room kept past a row's end, so that whole pieces of glyph rows and laid
// runs can be copied over the blanks there.
inline constexpr std::size_t row_slack = 64;

// Where bytes placed at a column go in a row that holds end bytes filling
// columns columns: after the blanks that pad the row up to the column.
constexpr std::size_t padded_position(std::size_t end, int columns, int column) {
  return end + static_cast<std::size_t>(column - columns);
}

// Where text placed in row r at band_column goes. Makes room for bytes
// more from there.
inline std::size_t position_in_row(Band& band, std::size_t r, std::size_t bytes) {
  const std::size_t position =
      padded_position(band.row_end[r], band.row_columns[r], band.band_column);
  if (position + bytes + row_slack > band.row_capacity) reserve_rows(band, position + bytes);
  return position;
}

// Puts bytes into row r at band_column, as every piece is placed: they go
// at position, after the blanks that pad the row up to band_column
// (position_in_row), and the row then ends after them, fills columns
// columns from band_column, and shows up to its shown-th byte (0: the bytes
// are blanks, and the row shows what it showed). Returns where they go;
// the column does not move.
inline char* put_at(Band& band, std::size_t r, std::size_t position, std::size_t bytes, int columns,
                    std::size_t shown) {
  band.row_end[r] = position + bytes;
  band.row_columns[r] = band.band_column + columns;
  if (shown > 0) band.row_shown[r] = position + shown;
  return band.row(r) + position;
}

// put_at where position_in_row puts them; room: the bytes the caller
// copies there, at least as many.
inline char* put_in_row(Band& band, std::size_t r, std::size_t room, std::size_t bytes, int columns,
                        std::size_t shown) {
  return put_at(band, r, position_in_row(band, r, room), bytes, columns, shown);
}

// Moves band_column past a piece width columns wide, and writes the band
// once it passes the threshold: the piece that passes it is written with
// it.
inline void advance_column(Band& band, int width) {
  band.band_column += width;
  if (band.band_column > band.threshold) band_flush(band, false);
}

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

// Runs of pieces laid out ahead of time, for the converter's fast path: a
// run of letters read once is kept as what placing its pieces puts into
// each row of the band, and placed again in one step per row, or in parts
// where the band is written inside it; and runs of text bytes placed in
// one step.
#ifndef YVTS_BAND_LAID_RUN_H_
#define YVTS_BAND_LAID_RUN_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "band/band.h"

namespace yv {

// A run of pieces laid out ahead of time: what placing them puts into each
// row of the band, from the column where the run starts. Placing it with
// band_put_laid gives the band the same bytes and state as placing the
// pieces one by one, so long as no piece but the last passes the threshold.
// Its rows' bytes are kept one after another, in order. They are copied
// in whole units of 16 bytes, so a unit's bytes may be read past the last
// row's end.
struct Laid_run {
  static constexpr std::size_t copy_unit = 16;
  static constexpr int longest = 255;  // bytes and columns of a row
  std::uint8_t width = 0;              // columns the run takes
  std::uint8_t lead_width = 0;         // ... before its last piece starts
  bool has_glyph = false;
  std::uint8_t rows = 0;  // a bit for each row that gets bytes
  // For each row: its bytes (0 when it gets nothing), where the last piece
  // in it ends, and the bytes up to the last that is not a blank.
  std::array<std::uint8_t, band_rows> length{};
  std::array<std::uint8_t, band_rows> columns{};
  std::array<std::uint8_t, band_rows> shown{};
};

// Room for the rows' bytes of any laid run, and a copy unit after them.
inline constexpr std::size_t laid_room = band_rows * Laid_run::longest + Laid_run::copy_unit;

// Lays out what a band holds, which must have started empty (a scratch
// band with no threshold), as a run: fills run (but for lead_width) and
// writes its rows' bytes to storage (laid_room bytes), bytes of them.
// False when a row is too long to lay.
bool lay_out(const Band& scratch, Laid_run& run, char* storage, std::size_t& bytes);

// Places a laid run at band_column, and a blank after it (as band_put
// places a space) when blank_after; writes the band when it passes the
// threshold. REQUIRES: band_column + run.lead_width <= threshold, and
// band_column + run.width <= threshold when blank_after.
void band_put_laid(Band& band, const Laid_run& run, const char* storage, bool blank_after = false);

// Where a laid run may be cut: after one of its pieces. The pieces up to a
// cut, and those after it, can each be placed as a part of the run. What a
// part shows in a row ends at its last byte that is not a blank, as no
// glyph row ends in a blank and a run of letters holds no tab.
struct Laid_cut {
  std::uint8_t column = 0;  // the run's columns up to the cut
  // For each row, where the cut falls in its bytes: where the next piece
  // writes, the blanks before it counted.
  std::array<std::uint8_t, band_rows> offset{};
};

// The cut after what a scratch band holds, as lay_out would lay it: false
// when it does not fit a cut.
bool laid_cut(const Band& scratch, Laid_cut& cut);

// Lays out catalogue glyphs (syllable indices): places each in turn into
// the scratch band (empty, with no threshold) as band_put does, and lays
// out what it holds as lay_out and laid_cut do: fills run (lead_width too),
// writes its rows' bytes to storage (laid_room bytes), bytes of them, and
// the cut after each glyph but the last to cuts. The band is left empty.
// False when a row or a cut is too long to lay. REQUIRES: glyphs is not empty.
bool lay_out_glyphs(Band& scratch, std::span<const std::int16_t> glyphs, Laid_run& run,
                    char* storage, std::size_t& bytes, Laid_cut* cuts);

// Places a laid run as its pieces would be placed one by one, the band
// written after each piece that passes the threshold: the run is placed in
// parts, cut where the band is written. cuts: the cut after every piece
// but the last; glyphs: a bit for each piece that is a glyph.
void band_put_laid_pieces(Band& band, const Laid_run& run, const char* storage,
                          std::span<const Laid_cut> cuts, std::uint32_t glyphs);

// Places a character of one or two bytes, columns wide, on row 1, as
// band_put_text places it, its bytes copied one by one: inline, as the
// fast path places every Shift-JIS character so. REQUIRES: no tab.
inline void band_put_character(Band& band, const char* text, std::size_t length, int columns) {
  // The row shows up to the last byte that is not a blank.
  const std::size_t shown = text[length - 1] != ' ' ? length : length == 2 && text[0] != ' ' ? 1 : 0;
  char* to = put_in_row(band, 1, length, length, columns, shown);
  to[0] = text[0];
  if (length == 2) to[1] = text[1];
  advance_column(band, columns);
}

// Places the bytes of text, n of them and blanks of them blanks, as band_put
// places each byte as a text piece: a blank two columns wide, any other
// byte one. REQUIRES: no tab in text, and every byte one column wide.
void band_put_text_run(Band& band, const char* text, std::size_t n, std::size_t blanks);

}  // namespace yv

#endif  // YVTS_BAND_LAID_RUN_H_

#include "band/laid_run.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "band/rows.h"

namespace yv {

namespace {

static_assert(Laid_run::copy_unit <= row_slack);

// Copies bytes (one at least) in whole units, so up to a unit less one
// byte past them is read and written too.
void copy_units(char* to, const char* from, std::size_t bytes) {
  std::size_t done = 0;
  do {
    std::memcpy(to + done, from + done, Laid_run::copy_unit);
    done += Laid_run::copy_unit;
  } while (done < bytes);
}

}  // namespace

bool lay_out(const Band& scratch, Laid_run& run, char* storage, std::size_t& bytes) {
  if (scratch.band_column > Laid_run::longest) return false;
  run.width = static_cast<std::uint8_t>(scratch.band_column);
  run.has_glyph = scratch.band_has_glyph;
  bytes = 0;
  for (int r = 0; r < band_rows; ++r) {
    const std::size_t length = scratch.row_end[r];
    if (length > Laid_run::longest) return false;
    run.length[r] = static_cast<std::uint8_t>(length);
    run.columns[r] = static_cast<std::uint8_t>(scratch.row_columns[r]);
    run.shown[r] = static_cast<std::uint8_t>(scratch.row_shown[r]);
    if (length == 0) continue;
    run.rows = static_cast<std::uint8_t>(run.rows | 1u << r);
    std::memcpy(storage + bytes, scratch.row(r), length);
    bytes += length;
  }
  return true;
}

namespace {

// lay_out_glyphs for rows of type Row (Shift-JIS or UTF-8), from the table
// of their glyphs. Each glyph goes where place_glyph would put it, the
// band's state kept here, and the rows' bytes in the band's rows.
template <typename Row, typename Glyph>
bool lay_out_glyphs_of(Band& scratch, const Glyph* table, std::span<const std::int16_t> glyphs,
                       Laid_run& run, char* storage, std::size_t& bytes, Laid_cut* cuts) {
  constexpr std::size_t longest = Laid_run::longest;
  reserve_rows(scratch, longest + Row::storage_bytes);
  std::array<std::size_t, band_rows> end{};
  std::array<std::size_t, band_rows> columns{};
  std::size_t column = 0;
  bool fits = true;
  for (std::size_t i = 0; i < glyphs.size() && fits; ++i) {
    if (i > 0) {
      Laid_cut& cut = cuts[i - 1];
      cut.column = static_cast<std::uint8_t>(column);
      for (int r = 0; r < band_rows; ++r) {
        const std::size_t offset = padded_position(end[r], columns[r], column);
        fits &= offset <= longest;
        cut.offset[r] = static_cast<std::uint8_t>(offset);
      }
    }
    const Glyph& g = table[glyphs[i]];
    for (int r = 0; r < g.count; ++r) {
      const Row& row = g.rows[r];
      if (row.empty()) continue;
      const std::size_t position = padded_position(end[r], columns[r], column);
      if (position > longest) {
        fits = false;
        break;
      }
      std::memcpy(scratch.row(r) + position, row.storage(), Row::storage_bytes);
      end[r] = position + row.view().size();
      columns[r] = column + static_cast<std::size_t>(row.width());
    }
    column += static_cast<std::size_t>(glyph_width(g));
  }
  fits &= column <= longest;
  run = {};
  bytes = 0;
  for (int r = 0; r < band_rows; ++r) {
    const std::size_t length = end[r];
    if (length == 0) continue;
    fits &= length <= longest;
    if (fits) {
      run.rows = static_cast<std::uint8_t>(run.rows | 1u << r);
      run.length[r] = run.shown[r] = static_cast<std::uint8_t>(length);
      run.columns[r] = static_cast<std::uint8_t>(columns[r]);
      copy_units(storage + bytes, scratch.row(r), length);
      bytes += length;
    }
    blank_row(scratch.row(r), std::min(length, longest + Row::storage_bytes));
  }
  run.width = static_cast<std::uint8_t>(column);
  run.lead_width = glyphs.size() > 1 ? cuts[glyphs.size() - 2].column : 0;
  run.has_glyph = true;
  return fits;
}

}  // namespace

bool lay_out_glyphs(Band& scratch, std::span<const std::int16_t> glyphs, Laid_run& run,
                    char* storage, std::size_t& bytes, Laid_cut* cuts) {
  return scratch.utf8 ? lay_out_glyphs_of<Utf8_row>(scratch, utf8_glyph_table.data(), glyphs, run,
                                                    storage, bytes, cuts)
                      : lay_out_glyphs_of<Row>(scratch, glyph_table.data(), glyphs, run, storage,
                                               bytes, cuts);
}

namespace {

// Places the rows of a laid run. bytes_are_columns: every row holds a byte
// for each column it fills (Shift-JIS, no tab), so each row's bytes reach
// band_column and the run's rows all go there; the room is made once.
template <bool bytes_are_columns>
void place_laid_rows(Band& band, const Laid_run& run, const char* storage) {
  constexpr std::size_t room = Laid_run::longest + Laid_run::copy_unit;
  if (bytes_are_columns && band.band_column + room + row_slack > band.row_capacity)
    reserve_rows(band, band.band_column + room);
  for (unsigned rows = run.rows; rows != 0; rows &= rows - 1) {
    const int r = std::countr_zero(rows);
    const std::size_t length = run.length[r];
    const std::size_t position = bytes_are_columns
                                     ? static_cast<std::size_t>(band.band_column)
                                     : position_in_row(band, r, length + Laid_run::copy_unit);
    char* to = band.row(r) + position;
    // Whole units of a fixed size. What the last one brings past the row's
    // end (the next row's bytes) is blanked again, where the row was blank.
    copy_units(to, storage, length);
    std::memcpy(to + length, chunk_of_blanks, Laid_run::copy_unit);
    storage += length;
    band.row_end[r] = position + length;
    band.row_columns[r] = band.band_column + run.columns[r];
    if (run.shown[r] > 0) band.row_shown[r] = position + run.shown[r];
  }
}

}  // namespace

void band_put_laid(Band& band, const Laid_run& run, const char* storage, bool blank_after) {
  if (!band.utf8 && !band.row_has_tab) {
    place_laid_rows<true>(band, run, storage);
  } else {
    place_laid_rows<false>(band, run, storage);
  }
  if (run.has_glyph) band.band_has_glyph = true;
  band.band_column += run.width;
  if (blank_after) {
    // Two blank columns on row 1, where the row is blank already.
    band.row_end[1] = position_in_row(band, 1, 2) + 2;
    band.row_columns[1] = band.band_column + 2;
    band.band_column += 2;
  }
  if (band.band_column > band.threshold) band_flush(band, false);
}

bool laid_cut(const Band& scratch, Laid_cut& cut) {
  if (scratch.band_column > Laid_run::longest) return false;
  cut.column = static_cast<std::uint8_t>(scratch.band_column);
  for (int r = 0; r < band_rows; ++r) {
    const std::size_t offset =
        padded_position(scratch.row_end[r], scratch.row_columns[r], scratch.band_column);
    if (offset > Laid_run::longest) return false;
    cut.offset[r] = static_cast<std::uint8_t>(offset);
  }
  return true;
}

namespace {

// Places the part of a laid run from cut begin to cut end (null: the run's
// start or end). Its row bytes are copied as they are: where a part ends
// in blanks, those blanks are what padding the row would put there.
void place_laid_part(Band& band, const Laid_run& run, const char* storage, const Laid_cut* begin,
                     const Laid_cut* end, bool has_glyph) {
  const int first = begin ? begin->column : 0;
  for (int r = 0; r < band_rows; ++r) {
    const std::size_t length = run.length[r];
    if (length == 0) continue;
    const char* row = storage;
    storage += length;
    const std::size_t from = begin ? std::min<std::size_t>(begin->offset[r], length) : 0;
    // The row reaches the end cut, or ends before it.
    const bool reaches = end && end->offset[r] <= length;
    const std::size_t to = reaches ? end->offset[r] : length;
    if (to <= from) continue;
    const std::size_t bytes = to - from;
    const std::size_t position = position_in_row(band, r, bytes);
    char* placed = band.row(r) + position;
    std::memcpy(placed, row + from, bytes);
    band.row_end[r] = position + bytes;
    band.row_columns[r] = band.band_column + (reaches ? end->column : run.columns[r]) - first;
    std::size_t shown = bytes;
    while (shown > 0 && placed[shown - 1] == ' ') --shown;
    if (shown > 0) band.row_shown[r] = position + shown;
  }
  if (has_glyph) band.band_has_glyph = true;
  band.band_column += (end ? end->column : run.width) - first;
  if (band.band_column > band.threshold) band_flush(band, false);
}

}  // namespace

void band_put_laid_pieces(Band& band, const Laid_run& run, const char* storage,
                          std::span<const Laid_cut> cuts, std::uint32_t glyphs) {
  // Pieces from..to make the next part: up to the first that passes the
  // threshold, or to the last.
  for (std::size_t from = 0;;) {
    const int first = from > 0 ? cuts[from - 1].column : 0;
    std::size_t to = from;
    while (to < cuts.size() && band.band_column + cuts[to].column - first <= band.threshold) ++to;
    const std::uint32_t part = (std::uint32_t{2} << to) - (std::uint32_t{1} << from);
    place_laid_part(band, run, storage, from > 0 ? &cuts[from - 1] : nullptr,
                    to < cuts.size() ? &cuts[to] : nullptr, (glyphs & part) != 0);
    if (to == cuts.size()) return;
    from = to + 1;
  }
}

void band_put_text_run(Band& band, const char* text, std::size_t n, std::size_t blanks) {
  const int columns = static_cast<int>(n + blanks);
  if (band.band_column + columns > band.threshold) {
    // The band is written inside the run: its pieces go one by one.
    for (std::size_t i = 0; i < n; ++i) {
      if (text[i] == ' ') {
        band_put_short_text(band, "  ", 2, 2);
      } else {
        band_put_short_text(band, text + i, 1, 1);
      }
    }
    return;
  }
  const std::size_t bytes = n + blanks;
  const std::size_t position = position_in_row(band, 1, bytes);
  char* to = band.row(1) + position;
  std::size_t k = 0, shown = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // A blank stands for two, and the row is blank there already.
    if (text[i] == ' ') {
      k += 2;
    } else {
      to[k++] = text[i];
      shown = k;
    }
  }
  band.row_end[1] = position + bytes;
  band.row_columns[1] = band.band_column + columns;
  if (shown > 0) band.row_shown[1] = position + shown;
  band.band_column += columns;
}
}  // namespace yv

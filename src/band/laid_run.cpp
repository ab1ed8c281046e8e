#include "band/laid_run.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "band/rows.h"
#include "data/catalogue.h"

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
  for (std::size_t r = 0; r < band_rows; ++r) {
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

bool lay_out_glyphs(Band& scratch, std::span<const std::int16_t> glyphs, Laid_run& run,
                    char* storage, std::size_t& bytes, Laid_cut* cuts) {
  bool fits = true;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (i > 0) fits &= laid_cut(scratch, cuts[i - 1]);
    if (scratch.utf8) {
      band_put_utf8_glyph(scratch, utf8_glyph_table[entry(glyphs[i])]);
    } else {
      band_put_sjis_glyph(scratch, glyph_table[entry(glyphs[i])]);
    }
  }
  run = {};
  fits &= lay_out(scratch, run, storage, bytes);
  run.lead_width = glyphs.size() > 1 ? cuts[glyphs.size() - 2].column : 0;
  band_clear(scratch);
  return fits;
}

namespace {

// Places the rows of a laid run. bytes_are_columns: every row holds a byte
// for each column it fills (Shift-JIS, no tab), so each row's bytes reach
// band_column and the run's rows all go there; the room is made once.
template <bool bytes_are_columns>
void place_laid_rows(Band& band, const Laid_run& run, const char* storage) {
  constexpr std::size_t room = Laid_run::longest + Laid_run::copy_unit;
  const auto column = static_cast<std::size_t>(band.band_column);
  if (bytes_are_columns && column + room + row_slack > band.row_capacity)
    reserve_rows(band, column + room);
  for (unsigned rows = run.rows; rows != 0; rows &= rows - 1) {
    const auto r = static_cast<std::size_t>(std::countr_zero(rows));
    const std::size_t length = run.length[r];
    const std::size_t position =
        bytes_are_columns ? column : position_in_row(band, r, length + Laid_run::copy_unit);
    char* to = put_at(band, r, position, length, run.columns[r], run.shown[r]);
    // Whole units of a fixed size. What the last one brings past the row's
    // end (the next row's bytes) is blanked again, where the row was blank.
    copy_units(to, storage, length);
    std::memcpy(to + length, chunk_of_blanks, Laid_run::copy_unit);
    storage += length;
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
  if (!blank_after) {
    advance_column(band, run.width);
    return;
  }
  // Two blank columns on row 1, where the row is blank already.
  band.band_column += run.width;
  put_in_row(band, 1, 2, 2, 2, 0);
  advance_column(band, 2);
}

bool laid_cut(const Band& scratch, Laid_cut& cut) {
  if (scratch.band_column > Laid_run::longest) return false;
  cut.column = static_cast<std::uint8_t>(scratch.band_column);
  for (std::size_t r = 0; r < band_rows; ++r) {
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
  for (std::size_t r = 0; r < band_rows; ++r) {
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
    std::size_t shown = bytes;
    while (shown > 0 && row[from + shown - 1] == ' ') --shown;
    const int columns = (reaches ? end->column : run.columns[r]) - first;
    std::memcpy(put_in_row(band, r, bytes, bytes, columns, shown), row + from, bytes);
  }
  if (has_glyph) band.band_has_glyph = true;
  advance_column(band, (end ? end->column : run.width) - first);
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
        band_put_character(band, "  ", 2, 2);
      } else {
        band_put_character(band, text + i, 1, 1);
      }
    }
    return;
  }
  // A blank stands for two, and the row is blank there already: the row
  // shows up to the last byte that is not a blank, the blanks before it
  // counted twice.
  std::size_t last = n;
  while (last > 0 && text[last - 1] == ' ') --last;
  const std::size_t shown = last == 0 ? 0 : last + blanks - (n - last);
  const std::size_t bytes = n + blanks;
  char* to = put_in_row(band, 1, bytes, bytes, columns, shown);
  for (std::size_t i = 0, k = 0; i < n; ++i) {
    if (text[i] == ' ') {
      k += 2;
    } else {
      to[k++] = text[i];
    }
  }
  advance_column(band, columns);
}
}  // namespace yv

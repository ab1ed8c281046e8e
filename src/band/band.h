// The band writer: lays glyphs and text side by side in a band of six rows
// and writes the band to a sink, as glyph rows (when it holds a glyph) or as
// plain text.
#ifndef YVTS_BAND_BAND_H_
#define YVTS_BAND_BAND_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/glyphs.h"
#include "io/io.h"
#include "settings/settings.h"

namespace yv {

inline constexpr std::size_t band_rows = 6;

// What a band holds at one moment, to cut it there: its columns, and each
// row's end, columns and shown bytes; whether it held a glyph.
struct Band_cut {
  int column = 0;
  std::array<std::size_t, band_rows> end{};
  std::array<int, band_rows> columns{};
  std::array<std::size_t, band_rows> shown{};
  bool has_glyph = false;
};

// What a band that breaks between words knows of what it holds: the cut
// after the piece placed last, the cut before the run of blanks before the
// word being placed and the cut after it, where that word starts.
struct Band_words {
  Band_cut last;
  Band_cut blank;
  Band_cut word;
  bool has_blank = false;   // a blank stands before the word, in this band
  bool word_glyph = false;  // the word holds a glyph
  bool glyph_held = false;  // the band holds a glyph (band_has_glyph is the last piece's)
};

struct Band {
  explicit Band(Sink& sink);

  // The rows, row 0 on top, each row_capacity bytes. A row is padded only
  // when something is written into it further right: row r holds
  // row_end[r] bytes that fill row_columns[r] columns, and is blank from
  // there to band_column. Past row_end a row is always blank, so padding
  // only moves its end, and a writer may copy whole pieces over the blanks.
  char* row(std::size_t r) { return rows.get() + r * row_capacity; }
  const char* row(std::size_t r) const { return rows.get() + r * row_capacity; }
  std::unique_ptr<char[]> rows;
  std::size_t row_capacity = 0;
  std::array<std::size_t, band_rows> row_end{};
  std::array<int, band_rows> row_columns{};
  // Bytes up to the last one that is not a blank: what the row shows.
  std::array<std::size_t, band_rows> row_shown{};
  // Columns the band holds: the width of every row.
  int band_column = 0;
  // Set once a block with a gap (a glyph) is placed: the band is then
  // written in glyph form.
  bool band_has_glyph = false;
  // The band is written once band_column passes this.
  int threshold = 70;
  // Rows hold UTF-8, which takes more bytes than columns; else Shift-JIS,
  // one byte a column.
  bool utf8 = false;
  // Row 1 holds a tab, which the glyph form writes as blanks.
  bool row_has_tab = false;
  // What was written last ends inside a line (a text band written at the
  // threshold): a glyph band must start on a line of its own.
  bool line_open = false;
  // The output's width, and how bands are laid out in it (band_set_layout).
  int width = default_width;
  bool wrap = false;
  Align align = Align::left;
  Band_words words;
  Sink& out;
};

// The threshold that keeps every written line at least two columns short
// of the output's width.
constexpr int band_threshold(int width) { return width - 10; }

// Where a band that breaks between words ends at the latest: the widest
// band the threshold lets through.
constexpr int band_limit(int width) { return width - 2; }

// Lays bands out for an output width columns wide. wrap: a band is written
// at the blank before the word that would take it past band_limit, and the
// next band starts with that word; a word wider than a band is cut before
// the piece that would take it past, and a band of text alone is written
// at the threshold as ever. Every piece is then placed on its own, as the
// threshold is below every column. align: each band written is shifted
// right to stand in the middle of the width or at its end.
void band_set_layout(Band& band, int width, bool wrap, Align align);

// Places a block at band_column: the label (when with_label) on row 0, then
// the rows, top down. With gap 1 every row counts one column wider. Writes
// the band when it passes the threshold.
void band_put_glyph(Band& band, std::span<const std::string_view> rows, std::string_view label,
                    bool with_label, int gap);

// Places a glyph in UTF-8 or in Shift-JIS as band_put_glyph would with a gap
// and no label; the rows' widths are known, not measured.
void band_put_utf8_glyph(Band& band, const Utf8_glyph& glyph);
void band_put_sjis_glyph(Band& band, const Glyph& glyph);

// Places text that holds no tab, columns wide, on row 1, as band_put places
// a text piece once it knows its columns.
void band_put_text(Band& band, std::string_view text, int columns);

// Writes the band and empties it. ends_line: the flush ends an input line.
void band_flush(Band& band, bool ends_line);

// What a band does when a piece takes it past the threshold: it is written,
// or, when it breaks between words, it notes the piece and breaks where
// the piece takes it past its limit.
void band_passes_threshold(Band& band);

// Makes room for bytes more in every row.
void reserve_rows(Band& band, std::size_t bytes);

// Placing a piece, the one rule that the band writer and the laid runs
// follow: its bytes go into a row after the blanks that pad it up to
// band_column (put_in_row), and the column moves past it (advance_column).
// Every row keeps row_slack blank bytes past its end, so that whole pieces
// of glyph rows and laid runs can be copied over the blanks there.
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
  if (band.band_column > band.threshold) band_passes_threshold(band);
}

// Empties the band without writing it.
void band_clear(Band& band);

// What a piece of the converter is to the band writer.
enum class Piece : std::uint8_t {
  text,         // text on row 1; a line feed in it ends the line
  syllable,     // drawn as its glyph when it has an index, else shown as text
  escaped,      // a letter after the nath character: a syllable shown as text
  unconverted,  // written unchanged after the band
};

// Routes one converter piece. index: the syllable's in the catalogue, or -1.
void band_put(Band& band, Piece kind, std::string_view text, int index = -1);


// Pads row r with blanks up to the given column.
void pad_row(Band& band, std::size_t r, int column);

// The column a tab at this column reaches: the next multiple of 8 counted
// from the band's start, as a terminal's tab stops are.
constexpr int next_tab_stop(int column) { return column + 8 - column % 8; }

// Columns that text placed at the given column of the band takes, each tab
// up to its tab stop.
int text_columns(const Band& band, std::string_view text, int column);

// Position of the run of blanks (spaces, tabs) that text ends with, or none.
std::optional<std::size_t> find_trailing_blanks(std::string_view text);

}  // namespace yv

#endif  // YVTS_BAND_BAND_H_

// The band writer: lays glyphs and text side by side in a band of six rows
// and writes the band to a sink, as glyph rows (when it holds a glyph) or as
// plain text.
#ifndef YVTS_BAND_BAND_H_
#define YVTS_BAND_BAND_H_

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "io/io.h"

namespace yv {

inline constexpr int band_rows = 6;

struct Band {
  explicit Band(Sink& sink);

  // The rows, row 0 on top. A row is padded only when something is written
  // into it further right: row r holds row_end[r] bytes that fill
  // row_columns[r] columns, and is blank from there to band_column. Past
  // row_end a row's buffer is always blank, so padding only moves its end.
  std::array<std::string, band_rows> row;
  std::array<std::size_t, band_rows> row_end{};
  std::array<int, band_rows> row_columns{};
  // Bytes up to the last one that is not a blank: what the row shows.
  std::array<std::size_t, band_rows> row_shown{};
  // Columns the band holds: the width of every row.
  int band_column = 0;
  // 1 once a block with a gap (a glyph) is placed: the band is then written
  // in glyph form.
  int band_has_glyph = 0;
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
  Sink& out;
};

// The widths an output may be given, in columns, and the threshold that
// keeps every written line at least two columns short of the width.
inline constexpr int min_width = 20;
inline constexpr int max_width = 1000;
inline constexpr int default_width = 80;
constexpr int band_threshold(int width) { return width - 10; }

// Reads the N of an option word "width=N": true, with width set, when N is
// a whole number from min_width to max_width.
bool parse_width(const char* word, int& width);

// Places a block at band_column: the label (when with_label) on row 0, then
// the rows, top down. With gap 1 every row counts one column wider. Writes
// the band when it passes the threshold.
void band_put_glyph(Band& band, std::span<const std::string_view> rows, std::string_view label,
                    bool with_label, int gap);

// Writes the band and empties it. ends_line: the flush ends an input line.
void band_flush(Band& band, bool ends_line);

// A text that is none: what a piece without text (the end of input) carries.
// Unlike an empty text it has no data at all.
inline constexpr std::string_view no_text{};
constexpr bool is_no_text(std::string_view text) { return text.data() == nullptr; }

// Routes one converter piece: no_text is the end of input; draw false writes
// the text unchanged after the band; a syllable with an index is drawn as
// its glyph; anything else is text on row 1, a line feed in it ending the
// line.
void band_put(Band& band, bool is_syllable, std::string_view text, int index, bool draw);

// Pads row r with blanks up to the given column.
void pad_row(Band& band, int r, int column);

// Columns that text placed at the given column of the band takes: a tab
// reaches the next multiple of 8 counted from the band's start, as a
// terminal's tab stops do.
int text_columns(const Band& band, std::string_view text, int column);

// Position of the run of blanks (spaces, tabs) that text ends with, or none.
std::optional<std::size_t> find_trailing_blanks(std::string_view text);

}  // namespace yv

#endif  // YVTS_BAND_BAND_H_

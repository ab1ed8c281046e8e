// The band writer: lays glyphs and text side by side in a band of six rows
// and writes the band to a sink, as glyph rows (when it holds a glyph) or as
// plain text.
#ifndef YVTS_BAND_BAND_H_
#define YVTS_BAND_BAND_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/glyphs.h"
#include "io/io.h"

namespace yv {

inline constexpr int band_rows = 6;

struct Band {
  explicit Band(Sink& sink);

  // The rows, row 0 on top, each row_capacity bytes. A row is padded only
  // when something is written into it further right: row r holds
  // row_end[r] bytes that fill row_columns[r] columns, and is blank from
  // there to band_column. Past row_end a row is always blank, so padding
  // only moves its end, and a writer may copy whole pieces over the blanks.
  char* row(int r) { return rows.get() + r * row_capacity; }
  const char* row(int r) const { return rows.get() + r * row_capacity; }
  std::unique_ptr<char[]> rows;
  std::size_t row_capacity = 0;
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

// Places a glyph in UTF-8 as band_put_glyph would with a gap and no label;
// the rows' widths are known, not measured.
void band_put_utf8_glyph(Band& band, const Utf8_glyph& glyph);

// Writes the band and empties it. ends_line: the flush ends an input line.
void band_flush(Band& band, bool ends_line);

// Empties the band without writing it.
void band_clear(Band& band);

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

// The bytes row r holds.
inline std::string_view row_text(const Band& band, int r) {
  return {band.row(r), band.row_end[r]};
}

// Columns that text placed at the given column of the band takes: a tab
// reaches the next multiple of 8 counted from the band's start, as a
// terminal's tab stops do.
int text_columns(const Band& band, std::string_view text, int column);

// Position of the run of blanks (spaces, tabs) that text ends with, or none.
std::optional<std::size_t> find_trailing_blanks(std::string_view text);

// A run of pieces laid out ahead of time: what placing them puts into each
// row of the band, from the column where the run starts. Placing it with
// band_put_laid gives the band the same bytes and state as placing the
// pieces one by one, so long as no piece but the last passes the threshold.
// Its rows' bytes are kept one after another, in order. They are copied
// in whole pieces of 16 bytes, so a piece's bytes may be read past the last
// row's end.
struct Laid_run {
  static constexpr std::size_t piece = 16;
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

// Room for the rows' bytes of any laid run, and a piece after them.
inline constexpr std::size_t laid_room = band_rows * Laid_run::longest + Laid_run::piece;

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

// Lays out catalogue glyphs (syllable indices) as lay_out and laid_cut
// would find them after placing each in turn into the scratch band (empty,
// with no threshold) with band_put: fills run (lead_width too), writes its
// rows' bytes to storage (laid_room bytes), bytes of them, and the cut
// after each glyph but the last to cuts. The band is left empty. False when
// a row or a cut is too long to lay. REQUIRES: glyphs is not empty.
bool lay_out_glyphs(Band& scratch, std::span<const std::int16_t> glyphs, Laid_run& run,
                    char* storage, std::size_t& bytes, Laid_cut* cuts);

// Places a laid run as its pieces would be placed one by one, the band
// written after each piece that passes the threshold: the run is placed in
// parts, cut where the band is written. cuts: the cut after every piece
// but the last; glyphs: a bit for each piece that is a glyph.
void band_put_laid_pieces(Band& band, const Laid_run& run, const char* storage,
                          std::span<const Laid_cut> cuts, std::uint32_t glyphs);

// Makes room for bytes more in every row.
void reserve_rows(Band& band, std::size_t bytes);

// Places a text piece of one or two bytes, columns wide, on row 1, as
// band_put places a text piece. REQUIRES: no tab in text; a space is given
// as the two blanks band_put makes of it.
inline void band_put_short_text(Band& band, const char* text, std::size_t length, int columns) {
  const std::size_t position = band.row_end[1] + (band.band_column - band.row_columns[1]);
  if (position + 2 > band.row_capacity) reserve_rows(band, position + 2);
  char* to = band.row(1) + position;
  to[0] = text[0];
  if (length == 2) to[1] = text[1];
  band.row_end[1] = position + length;
  band.row_columns[1] = band.band_column + columns;
  // REQUIRES: no tab in text.
  if (text[length - 1] != ' ') {
    band.row_shown[1] = position + length;
  } else if (length == 2 && text[0] != ' ') {
    band.row_shown[1] = position + 1;
  }
  band.band_column += columns;
  if (band.band_column > band.threshold) band_flush(band, false);
}

// Places the bytes of text, n of them and blanks of them blanks, as band_put
// places each byte as a text piece: a blank two columns wide, any other
// byte one. REQUIRES: no tab in text, and every byte one column wide.
void band_put_text_run(Band& band, const char* text, std::size_t n, std::size_t blanks);

}  // namespace yv

#endif  // YVTS_BAND_BAND_H_

#include "band/band.h"

#include <algorithm>
#include <bit>

#include "data/catalogue.h"
#include "text/utf8.h"

namespace yv {

namespace {

// Rows start this wide and grow when a long piece of text needs more.
constexpr std::size_t initial_row_bytes = 256;
// Room kept past a row's end, so that whole pieces of glyph rows and laid
// runs can be copied over the blanks there.
constexpr std::size_t row_slack = 64;
static_assert(Laid_run::piece <= row_slack);

constexpr int tab_stop = 8;

// Width of a row string without tabs in output columns.
int columns(const Band& band, std::string_view text) {
  return band.utf8 ? utf8_columns(text) : static_cast<int>(text.size());
}

// Where text placed in row r at band_column goes: after the blanks that pad
// the row up to there. Makes room for bytes more from there.
std::size_t position_in_row(Band& band, int r, std::size_t bytes) {
  const std::size_t position = band.row_end[r] + (band.band_column - band.row_columns[r]);
  if (position + bytes + row_slack > band.row_capacity) reserve_rows(band, position + bytes);
  return position;
}

// Writes text, width columns wide, into row r at band_column.
void place_in_row(Band& band, int r, std::string_view text, int width) {
  const std::size_t position = position_in_row(band, r, text.size());
  std::memcpy(band.row(r) + position, text.data(), text.size());
  band.row_end[r] = position + text.size();
  band.row_columns[r] = band.band_column + width;
  const char last = text.back();
  const std::size_t shown = last != ' ' && last != '\t' ? text.size() : *find_trailing_blanks(text);
  if (shown > 0) band.row_shown[r] = position + shown;
}

void write_row(Band& band, int r, std::size_t bytes) {
  band.out.write(std::string_view(band.row(r), bytes));
}

// Writes the first bytes of row 1 with each tab turned into the blanks up
// to its tab stop, as a glyph band must show it for its rows to line up.
void write_row_without_tabs(Band& band, std::size_t bytes) {
  const std::string_view row(band.row(1), bytes);
  int column = 0;
  std::size_t from = 0;
  for (std::size_t i = 0; i < row.size();) {
    if (row[i] == '\t') {
      band.out.write(row.substr(from, i - from));
      const int blanks = tab_stop - column % tab_stop;
      for (int b = 0; b < blanks; ++b) band.out.put(' ');
      column += blanks;
      from = ++i;
      continue;
    }
    const std::size_t n =
        band.utf8 ? std::min(utf8_length(static_cast<unsigned char>(row[i])), row.size() - i) : 1;
    column += band.utf8 ? utf8_columns(row.substr(i, n)) : 1;
    i += n;
  }
  band.out.write(row.substr(from));
}

// Places the rows of a glyph with a gap, each row copied with the blanks
// after it in one fixed-size piece over a part of the row that is blank
// anyway. Row is Row (Shift-JIS) or Utf8_row.
template <typename Row, typename Glyph>
void place_glyph(Band& band, const Glyph& g) {
  int width = 0;
  for (int r = 0; r < g.count; ++r) {
    const Row& row = g.rows[r];
    width = std::max(width, row.width() + 1);
    if (row.empty()) continue;
    const std::size_t position = position_in_row(band, r, Row::storage_bytes);
    std::memcpy(band.row(r) + position, row.storage(), Row::storage_bytes);
    band.row_end[r] = band.row_shown[r] = position + row.view().size();
    band.row_columns[r] = band.band_column + row.width();
  }
  band.band_has_glyph = 1;
  band.band_column += width;
  if (band.band_column > band.threshold) band_flush(band, false);
}

// Places text as the text block, {"", text} without a gap, would be placed:
// only row 1 gets anything, and the flag of the glyph form stays as it is.
void place_text(Band& band, std::string_view text) {
  const int width = text_columns(band, text, band.band_column);
  if (!text.empty()) {
    place_in_row(band, 1, text, width);
    if (text.find('\t') != std::string_view::npos) band.row_has_tab = true;
  }
  band.band_column += width;
  if (band.band_column > band.threshold) band_flush(band, false);
}

}  // namespace

Band::Band(Sink& sink) : out(sink) { reserve_rows(*this, initial_row_bytes); }

void reserve_rows(Band& band, std::size_t bytes) {
  const std::size_t needed = bytes + row_slack;
  if (needed <= band.row_capacity) return;
  const std::size_t capacity = std::max(needed, 2 * band.row_capacity);
  auto rows = std::make_unique<char[]>(band_rows * capacity);
  std::memset(rows.get(), ' ', band_rows * capacity);
  for (int r = 0; band.rows && r < band_rows; ++r)
    std::memcpy(rows.get() + r * capacity, band.row(r), band.row_end[r]);
  band.rows = std::move(rows);
  band.row_capacity = capacity;
}

void band_put_glyph(Band& band, std::span<const std::string_view> rows, std::string_view label,
                    bool with_label, int gap) {
  if (band.band_has_glyph == 0) band.band_has_glyph = gap;
  int width = 0;
  int r = 0;
  if (with_label) {
    const int w = columns(band, label);
    if (!label.empty()) place_in_row(band, 0, label, w);
    width = w + 1;
    r = 1;
  }
  for (std::string_view text : rows) {
    if (r == band_rows) break;
    const int w = columns(band, text);
    if (!text.empty()) place_in_row(band, r, text, w);
    width = std::max(width, w + gap);
    ++r;
  }
  band.band_column += width;
  if (band.band_column > band.threshold) band_flush(band, false);
}

void band_put_utf8_glyph(Band& band, const Utf8_glyph& glyph) {
  place_glyph<Utf8_row>(band, glyph);
}

void pad_row(Band& band, int r, int column) {
  const int blanks = column - band.row_columns[r];
  if (blanks <= 0) return;
  reserve_rows(band, band.row_end[r] + blanks);
  band.row_end[r] += blanks;
  band.row_columns[r] = column;
}

bool parse_width(const char* word, int& width) {
  if (std::strncmp(word, "width=", 6) != 0) return false;
  int n = 0;
  const char* p = word + 6;
  for (; *p >= '0' && *p <= '9' && n <= max_width; ++p) n = 10 * n + (*p - '0');
  if (p == word + 6 || *p != '\0' || n < min_width || n > max_width) return false;
  width = n;
  return true;
}

int text_columns(const Band& band, std::string_view text, int column) {
  if (text.find('\t') == std::string_view::npos) return columns(band, text);
  const int start = column;
  std::size_t from = 0;
  for (std::size_t tab; (tab = text.find('\t', from)) != std::string_view::npos; from = tab + 1) {
    column += columns(band, text.substr(from, tab - from));
    column += tab_stop - column % tab_stop;
  }
  return column + columns(band, text.substr(from)) - start;
}

std::optional<std::size_t> find_trailing_blanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  if (n == text.size()) return std::nullopt;
  return n;
}

// Copies or blanks bytes in whole pieces of this size: a row is followed
// by slack that is always blank, and a sink is asked for as much more room.
constexpr std::size_t chunk = 32;
static_assert(chunk <= row_slack);

constexpr char chunk_of_blanks[chunk] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Copies bytes (one at least) in whole pieces, so up to a piece less one
// byte past them is read and written too.
void copy_pieces(char* to, const char* from, std::size_t bytes) {
  std::size_t done = 0;
  do {
    std::memcpy(to + done, from + done, Laid_run::piece);
    done += Laid_run::piece;
  } while (done < bytes);
}

// Blanks the first bytes of a row, in whole chunks.
void blank_row(char* row, std::size_t bytes) {
  for (std::size_t done = 0; done < bytes; done += chunk)
    std::memcpy(row + done, chunk_of_blanks, chunk);
}

// Empties the band once its rows are blank again.
void forget_rows(Band& band) {
  band.row_end.fill(0);
  band.row_columns.fill(0);
  band.row_shown.fill(0);
  band.band_column = 0;
  band.band_has_glyph = 0;
  band.row_has_tab = false;
}

void band_clear(Band& band) {
  for (int r = 0; r < band_rows; ++r) blank_row(band.row(r), band.row_end[r]);
  forget_rows(band);
}

// Trailing blanks need no search here: each row knows where what it shows ends.
void band_flush(Band& band, bool ends_line) {
  if (band.band_has_glyph != 0 && !band.row_has_tab) {
    // The whole band in one piece and one pass over the rows: each shown
    // row and its line end, then the empty line after them. Without a tab
    // a row is blank past what it shows, so only that is blanked again.
    std::size_t shown = 0;
    for (const std::size_t n : band.row_shown) shown += n;
    char* to = band.out.room(shown + band_rows + 2 + chunk);
    char* const start = to;
    *to = '\n';
    to += band.line_open ? 1 : 0;
    for (int r = 0; r < band_rows; ++r) {
      const std::size_t n = band.row_shown[r];
      char* row = band.row(r);
      for (std::size_t done = 0; done < n; done += chunk) {
        std::memcpy(to + done, row + done, chunk);
        std::memcpy(row + done, chunk_of_blanks, chunk);
      }
      to[n] = '\n';
      to += n + (n > 0 ? 1 : 0);
    }
    *to++ = '\n';
    band.out.advance(static_cast<std::size_t>(to - start));
    band.line_open = false;
    forget_rows(band);
    return;
  }
  if (band.band_has_glyph != 0) {
    if (band.line_open) band.out.put('\n');
    for (int r = 0; r < band_rows; ++r) {
      if (band.row_shown[r] == 0) continue;
      if (r == 1) {
        write_row_without_tabs(band, band.row_shown[r]);
      } else {
        write_row(band, r, band.row_shown[r]);
      }
      band.out.put('\n');
    }
    band.out.put('\n');
    band.line_open = false;
  } else if (band.band_column > 0) {
    if (!ends_line) {
      // The line goes on after this part: keep its blanks, where the split
      // may fall between two words.
      pad_row(band, 1, band.band_column);
      write_row(band, 1, band.row_end[1]);
      band.line_open = true;
    } else {
      for (int r = 0; r < band_rows; ++r) {
        if (band.row_shown[r] == 0) continue;
        write_row(band, r, band.row_shown[r]);
        break;
      }
    }
  }
  if (band.band_has_glyph == 0 && ends_line) {
    band.out.put('\n');
    band.line_open = false;
  }
  band_clear(band);
}

bool lay_out(const Band& scratch, Laid_run& run, char* storage, std::size_t& bytes) {
  if (scratch.band_column > Laid_run::longest) return false;
  run.width = static_cast<std::uint8_t>(scratch.band_column);
  run.has_glyph = scratch.band_has_glyph != 0;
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
        const std::size_t offset = end[r] + (column - columns[r]);
        fits &= offset <= longest;
        cut.offset[r] = static_cast<std::uint8_t>(offset);
      }
    }
    const Glyph& g = table[glyphs[i]];
    std::size_t width = 0;
    for (int r = 0; r < g.count; ++r) {
      const Row& row = g.rows[r];
      width = std::max<std::size_t>(width, static_cast<std::size_t>(row.width()) + 1);
      if (row.empty()) continue;
      const std::size_t position = end[r] + (column - columns[r]);
      if (position > longest) {
        fits = false;
        break;
      }
      std::memcpy(scratch.row(r) + position, row.storage(), Row::storage_bytes);
      end[r] = position + row.view().size();
      columns[r] = column + static_cast<std::size_t>(row.width());
    }
    column += width;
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
      copy_pieces(storage + bytes, scratch.row(r), length);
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
  return scratch.utf8
             ? lay_out_glyphs_of<Utf8_row>(scratch, utf8_glyph_table.data(), glyphs, run, storage,
                                           bytes, cuts)
             : lay_out_glyphs_of<Row>(scratch, glyph_table.data(), glyphs, run, storage, bytes,
                                      cuts);
}

namespace {

// Places the rows of a laid run. bytes_are_columns: every row holds a byte
// for each column it fills (Shift-JIS, no tab), so each row's bytes reach
// band_column and the run's rows all go there; the room is made once.
template <bool bytes_are_columns>
void place_laid_rows(Band& band, const Laid_run& run, const char* storage) {
  constexpr std::size_t room = Laid_run::longest + Laid_run::piece;
  if (bytes_are_columns && band.band_column + room + row_slack > band.row_capacity)
    reserve_rows(band, band.band_column + room);
  for (unsigned rows = run.rows; rows != 0; rows &= rows - 1) {
    const int r = std::countr_zero(rows);
    const std::size_t length = run.length[r];
    const std::size_t position =
        bytes_are_columns ? static_cast<std::size_t>(band.band_column)
                          : position_in_row(band, r, length + Laid_run::piece);
    char* to = band.row(r) + position;
    // Whole pieces of a fixed size. What the last one brings past the row's
    // end (the next row's bytes) is blanked again, where the row was blank.
    copy_pieces(to, storage, length);
    std::memcpy(to + length, chunk_of_blanks, Laid_run::piece);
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
  if (run.has_glyph) band.band_has_glyph = 1;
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
    const std::size_t offset = scratch.row_end[r] + (scratch.band_column - scratch.row_columns[r]);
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
  if (has_glyph) band.band_has_glyph = 1;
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

void band_put(Band& band, bool is_syllable, std::string_view text, int index, bool draw) {
  if (is_no_text(text)) {
    band_flush(band, false);
    return;
  }
  if (!draw) {
    band_flush(band, false);
    band.out.write(text);
    if (!text.empty()) band.line_open = text.back() != '\n';
    return;
  }
  if (is_syllable) {
    if (index == -1) {
      place_text(band, text);
      return;
    }
    // The romanization would be the label; without a label row it is not shown.
    if (band.utf8) {
      place_glyph<Utf8_row>(band, utf8_glyph_table[index]);
    } else {
      place_glyph<Row>(band, glyph_table[index]);
    }
    return;
  }
  std::string_view rest = text;
  while (!rest.empty() && rest.front() == '\n') {
    band_flush(band, true);
    rest.remove_prefix(1);
    if (rest.empty()) return;
  }
  place_text(band, !rest.empty() && rest.front() == ' ' ? "  " : rest);
}

}  // namespace yv

#include "band/band.h"

#include <algorithm>
#include <bit>

#include "band/rows.h"
#include "data/catalogue.h"
#include "encoding/utf8.h"

namespace yv {

namespace {

// Rows start this wide and grow when a long piece of text needs more.
constexpr std::size_t initial_row_bytes = 256;
// Width of a row string without tabs in output columns.
int columns(const Band& band, std::string_view text) {
  return band.utf8 ? utf8_columns(text) : static_cast<int>(text.size());
}

// Writes text, width columns wide, into row r at band_column.
void place_in_row(Band& band, std::size_t r, std::string_view text, int width) {
  const char last = text.back();
  const std::size_t shown = last != ' ' && last != '\t' ? text.size() : *find_trailing_blanks(text);
  std::memcpy(put_in_row(band, r, text.size(), text.size(), width, shown), text.data(),
              text.size());
}

// The columns of what row r shows, each tab up to its tab stop.
int shown_columns(const Band& band, std::size_t r) {
  return text_columns(band, std::string_view(band.row(r), band.row_shown[r]), 0);
}

// The blanks before each row of a band whose widest row is widest columns
// wide, that stand it where the band's alignment puts it.
int band_shift(const Band& band, int widest) {
  const int room = std::max(0, band.width - widest);
  switch (band.align) {
    case Align::left:
      return 0;
    case Align::center:
      return room / 2;
    case Align::right:
      return room;
  }
  return 0;
}

void put_blanks(Band& band, int blanks) {
  for (int b = 0; b < blanks; ++b) band.out.put(' ');
}

void write_row(Band& band, std::size_t r, std::size_t bytes) {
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
      const int blanks = next_tab_stop(column) - column;
      for (int b = 0; b < blanks; ++b) band.out.put(' ');
      column += blanks;
      from = ++i;
      continue;
    }
    // A character, an emoji sequence being one.
    const std::size_t n =
        band.utf8
            ? std::max(std::min(utf8_length(static_cast<unsigned char>(row[i])), row.size() - i),
                       emoji_sequence_length(row.substr(i)))
            : 1;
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
  for (std::size_t r = 0; r < g.count; ++r) {
    const Row& row = g.rows[r];
    if (row.empty()) continue;
    const std::size_t bytes = row.view().size();
    std::memcpy(put_in_row(band, r, Row::storage_bytes, bytes, row.width(), bytes), row.storage(),
                Row::storage_bytes);
  }
  band.band_has_glyph = true;
  advance_column(band, glyph_width(g));
}

// Places text as the text block, {"", text} without a gap, would be placed:
// only row 1 gets anything, and the flag of the glyph form stays as it is.
void place_text(Band& band, std::string_view text) {
  const int width = text_columns(band, text, band.band_column);
  if (text.find('\t') != std::string_view::npos) band.row_has_tab = true;
  band_put_text(band, text, width);
}

}  // namespace

Band::Band(Sink& sink) : out(sink) { reserve_rows(*this, initial_row_bytes); }

void reserve_rows(Band& band, std::size_t bytes) {
  const std::size_t needed = bytes + row_slack;
  if (needed <= band.row_capacity) return;
  const std::size_t capacity = std::max(needed, 2 * band.row_capacity);
  auto rows = std::make_unique<char[]>(band_rows * capacity);
  std::memset(rows.get(), ' ', band_rows * capacity);
  for (std::size_t r = 0; band.rows && r < band_rows; ++r)
    std::memcpy(rows.get() + r * capacity, band.row(r), band.row_end[r]);
  band.rows = std::move(rows);
  band.row_capacity = capacity;
}

void band_put_glyph(Band& band, std::span<const std::string_view> rows, std::string_view label,
                    bool with_label, int gap) {
  if (gap != 0) band.band_has_glyph = true;
  int width = 0;
  std::size_t r = 0;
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
  advance_column(band, width);
}

void band_put_text(Band& band, std::string_view text, int columns) {
  if (!text.empty()) place_in_row(band, 1, text, columns);
  advance_column(band, columns);
}

void band_put_utf8_glyph(Band& band, const Utf8_glyph& glyph) {
  place_glyph<Utf8_row>(band, glyph);
}

void band_put_sjis_glyph(Band& band, const Glyph& glyph) { place_glyph<Row>(band, glyph); }

void pad_row(Band& band, std::size_t r, int column) {
  if (column <= band.row_columns[r]) return;
  const auto blanks = static_cast<std::size_t>(column - band.row_columns[r]);
  reserve_rows(band, band.row_end[r] + blanks);
  band.row_end[r] += blanks;
  band.row_columns[r] = column;
}

int text_columns(const Band& band, std::string_view text, int column) {
  if (text.find('\t') == std::string_view::npos) return columns(band, text);
  const int start = column;
  std::size_t from = 0;
  for (std::size_t tab; (tab = text.find('\t', from)) != std::string_view::npos; from = tab + 1) {
    column += columns(band, text.substr(from, tab - from));
    column = next_tab_stop(column);
  }
  return column + columns(band, text.substr(from)) - start;
}

std::optional<std::size_t> find_trailing_blanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  if (n == text.size()) return std::nullopt;
  return n;
}

// Empties the band once its rows are blank again.
void forget_rows(Band& band) {
  band.row_end.fill(0);
  band.row_columns.fill(0);
  band.row_shown.fill(0);
  band.band_column = 0;
  band.band_has_glyph = false;
  band.row_has_tab = false;
  if (band.wrap) band.words = {};
}

void band_clear(Band& band) {
  for (std::size_t r = 0; r < band_rows; ++r) blank_row(band.row(r), band.row_end[r]);
  forget_rows(band);
}

// Trailing blanks need no search here: each row knows where what it shows ends.
void band_flush(Band& band, bool ends_line) {
  if (band.words.glyph_held) band.band_has_glyph = true;
  if (band.band_has_glyph && !band.row_has_tab && band.align == Align::left) {
    // The whole band in one piece and one pass over the rows: each shown
    // row and its line end, then the empty line after them. Without a tab
    // a row is blank past what it shows, so only that is blanked again.
    std::size_t shown = 0;
    for (const std::size_t n : band.row_shown) shown += n;
    char* to = band.out.room(shown + band_rows + 2 + chunk);
    char* const start = to;
    *to = '\n';
    to += band.line_open ? 1 : 0;
    for (std::size_t r = 0; r < band_rows; ++r) {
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
  if (band.band_has_glyph) {
    if (band.line_open) band.out.put('\n');
    int widest = 0;
    for (std::size_t r = 0; r < band_rows && band.align != Align::left; ++r)
      widest = std::max(widest, shown_columns(band, r));
    const int shift = band_shift(band, widest);
    for (std::size_t r = 0; r < band_rows; ++r) {
      if (band.row_shown[r] == 0) continue;
      put_blanks(band, shift);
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
      for (std::size_t r = 0; r < band_rows; ++r) {
        if (band.row_shown[r] == 0) continue;
        // A line of text written whole is a band of its own.
        if (!band.line_open) put_blanks(band, band_shift(band, shown_columns(band, r)));
        write_row(band, r, band.row_shown[r]);
        break;
      }
    }
  }
  if (!band.band_has_glyph && ends_line) {
    band.out.put('\n');
    band.line_open = false;
  }
  band_clear(band);
}

void band_put(Band& band, Piece kind, std::string_view text, int index) {
  if (kind == Piece::unconverted) {
    band_flush(band, false);
    band.out.write(text);
    if (!text.empty()) band.line_open = text.back() != '\n';
    return;
  }
  if (kind != Piece::text) {
    if (kind == Piece::escaped || index == -1) {
      place_text(band, text);
      return;
    }
    // The romanization would be the label; without a label row it is not shown.
    if (band.utf8) {
      place_glyph<Utf8_row>(band, utf8_glyph_table[entry(index)]);
    } else {
      place_glyph<Row>(band, glyph_table[entry(index)]);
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

void band_set_layout(Band& band, int width, bool wrap, Align align) {
  band.width = width;
  band.wrap = wrap;
  band.align = align;
  band.threshold = wrap ? -1 : band_threshold(width);
  band.words = {};
}

namespace {

Band_cut cut_of(const Band& band) {
  return {band.band_column, band.row_end, band.row_columns, band.row_shown, band.words.glyph_held};
}

// Where a piece placed at the cut would write in row r.
std::size_t cut_offset(const Band_cut& cut, std::size_t r) {
  return padded_position(cut.end[r], cut.columns[r], cut.column);
}

// A cut made at origin or after it, as it stands in a band that starts at
// origin; glyph: the band then holds a glyph.
Band_cut relative_to(const Band_cut& cut, const Band_cut& origin, bool glyph) {
  Band_cut moved;
  moved.column = cut.column - origin.column;
  moved.has_glyph = glyph;
  for (std::size_t r = 0; r < band_rows; ++r) {
    const std::size_t at = cut_offset(origin, r);
    if (cut.end[r] > origin.end[r]) {
      moved.end[r] = cut.end[r] - at;
      moved.columns[r] = cut.columns[r] - origin.column;
    }
    moved.shown[r] = cut.shown[r] > at ? cut.shown[r] - at : 0;
  }
  return moved;
}

// Writes what the band held at the cut end, and keeps what it holds from
// the cut from on (at end or after it) as the next band; moved_glyph: that
// holds a glyph.
void write_before(Band& band, const Band_cut& end, const Band_cut& from, bool moved_glyph) {
  const Band_cut moved = relative_to(cut_of(band), from, moved_glyph);
  std::string bytes;
  for (std::size_t r = 0; r < band_rows; ++r)
    if (moved.end[r] > 0) bytes.append(band.row(r) + cut_offset(from, r), moved.end[r]);
  for (std::size_t r = 0; r < band_rows; ++r)
    if (band.row_end[r] > end.end[r])
      blank_row(band.row(r) + end.end[r], band.row_end[r] - end.end[r]);
  band.row_end = end.end;
  band.row_columns = end.columns;
  band.row_shown = end.shown;
  band.band_column = end.column;
  band.band_has_glyph = band.words.glyph_held = end.has_glyph;
  if (end.has_glyph || end.shown[1] == 0) {
    band_flush(band, false);
  } else {
    // Text ahead of a word with a glyph: a band of its own, the rest of
    // its line after it.
    put_blanks(band, band_shift(band, shown_columns(band, 1)));
    write_row(band, 1, band.row_shown[1]);
    band.line_open = true;
    band_clear(band);
  }
  std::size_t at = 0;
  for (std::size_t r = 0; r < band_rows; ++r) {
    if (moved.end[r] == 0) continue;
    reserve_rows(band, moved.end[r]);
    std::memcpy(band.row(r), bytes.data() + at, moved.end[r]);
    at += moved.end[r];
  }
  band.row_end = moved.end;
  band.row_columns = moved.columns;
  band.row_shown = moved.shown;
  band.band_column = moved.column;
  band.words.glyph_held = moved_glyph;
}

// After a blank piece: the run of blanks before the next word grows. The
// band is not written at a blank: blanks at the end of a line are trimmed
// with the band, and the word after them moves to the next band without
// them.
void note_blank(Band& band) {
  Band_words& w = band.words;
  if (!w.has_blank || w.word.column != w.last.column) w.blank = w.last;
  w.has_blank = true;
  w.word_glyph = false;
  w.word = cut_of(band);
}

// After a piece that shows something: the word it belongs to goes to the
// next band when it takes a band that holds a glyph past its limit, and
// the piece does when the word is wider than a band.
void note_word_piece(Band& band, bool glyph) {
  Band_words& w = band.words;
  const bool word_glyph_before = w.word_glyph;
  w.word_glyph = w.word_glyph || glyph;
  if (!w.glyph_held) return;
  // Where the band now ends: a glyph ends a column short of the blank
  // column after it.
  auto past_limit = [&] { return band.band_column - (glyph ? 1 : 0) > band_limit(band.width); };
  if (past_limit() && w.has_blank && w.blank.column > 0) {
    const Band_cut last = relative_to(w.last, w.word, word_glyph_before);
    const bool word_glyph = w.word_glyph;
    write_before(band, w.blank, w.word, word_glyph);
    band.words.last = last;
    band.words.word_glyph = word_glyph;
  }
  if (past_limit() && band.words.last.column > 0) {
    write_before(band, band.words.last, band.words.last, glyph);
    band.words.word_glyph = glyph;
  }
}

// Notes the piece placed last in a band that breaks between words, and
// breaks it where the piece asks. Which piece is a glyph is seen from
// band_has_glyph, which is set again for each piece.
void note_piece(Band& band) {
  Band_words& w = band.words;
  const bool glyph = band.band_has_glyph;
  band.band_has_glyph = false;
  w.glyph_held = w.glyph_held || glyph;
  const bool shows_nothing = !glyph && band.row_shown == w.last.shown;
  if (shows_nothing && band.band_column == w.last.column) return;
  if (shows_nothing) {
    note_blank(band);
  } else {
    note_word_piece(band, glyph);
  }
  // A band of text alone is written at the threshold, as ever.
  if (!band.words.glyph_held && band.band_column > band_threshold(band.width)) {
    band_flush(band, false);
    return;
  }
  band.words.last = cut_of(band);
}

}  // namespace

void band_passes_threshold(Band& band) {
  if (band.wrap) {
    note_piece(band);
  } else {
    band_flush(band, false);
  }
}

}  // namespace yv

#include "band/band.h"

#include <algorithm>
#include <cstring>

#include "data/catalogue.h"
#include "data/glyphs.h"

namespace yv {

namespace {

// Rows start this wide and grow when a long piece of text needs more.
constexpr std::size_t initial_row_bytes = 128;

// Width of a row string in output columns: one a byte.
int columns(std::string_view text) { return static_cast<int>(text.size()); }

void reserve_row(Band& band, int r, std::size_t bytes) {
  std::string& row = band.row[r];
  if (row.size() < bytes) row.resize(std::max(bytes, 2 * row.size()), ' ');
}

// Copies text into row r at byte position; the row ends after it.
void place_in_row(Band& band, int r, std::size_t position, std::string_view text) {
  reserve_row(band, r, position + text.size());
  std::memcpy(band.row[r].data() + position, text.data(), text.size());
  band.row_end[r] = position + text.size();
}

void write_row(Band& band, std::string_view row) {
  band.out.write(row);
  band.out.put('\n');
}

std::string_view trimmed(std::string_view row) {
  if (auto blanks = find_trailing_blanks(row)) row = row.substr(0, *blanks);
  return row;
}

void place_text(Band& band, std::string_view text) {
  const std::array<std::string_view, 2> text_block = {"", text};
  band_put_glyph(band, text_block, "", false, 0);
}

}  // namespace

Band::Band(Sink& sink) : out(sink) {
  for (std::string& r : row) r.assign(initial_row_bytes, ' ');
}

void band_put_glyph(Band& band, std::span<const std::string_view> rows, std::string_view label,
                    bool with_label, int gap) {
  if (band.band_has_glyph == 0) band.band_has_glyph = gap;
  std::array<std::size_t, band_rows> start = band.row_end;
  int width = 0;
  int r = 0;
  if (with_label) {
    place_in_row(band, 0, start[0], label);
    width = columns(label) + 1;
    r = 1;
  }
  for (std::string_view text : rows) {
    if (r == band_rows) break;
    place_in_row(band, r, start[r], text);
    width = std::max(width, columns(text) + gap);
    ++r;
  }
  for (int i = 0; i < band_rows; ++i) pad_row(band, i, start[i], width);
  band.band_column += width;
  if (band.band_column > band.threshold) band_flush(band, false);
}

void pad_row(Band& band, int r, std::size_t position, int width) {
  const std::size_t end = band.row_end[r];
  const int have = columns(std::string_view(band.row[r]).substr(position, end - position));
  if (have >= width) return;
  reserve_row(band, r, end + (width - have));
  band.row_end[r] = end + (width - have);
}

std::optional<std::size_t> find_trailing_blanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  if (n == text.size()) return std::nullopt;
  return n;
}

void band_flush(Band& band, bool ends_line) {
  auto row = [&band](int r) { return std::string_view(band.row[r]).substr(0, band.row_end[r]); };
  if (band.band_has_glyph != 0) {
    for (int r = 0; r < band_rows; ++r)
      if (std::string_view t = trimmed(row(r)); !t.empty()) write_row(band, t);
    band.out.put('\n');
  } else if (band.band_column > 0) {
    if (!ends_line) {
      // The line goes on after this part: keep its blanks, where the split
      // may fall between two words.
      band.out.write(row(1));
    } else {
      for (int r = 0; r < band_rows; ++r) {
        if (std::string_view t = trimmed(row(r)); !t.empty()) {
          band.out.write(t);
          break;
        }
      }
    }
  }
  if (band.band_has_glyph == 0 && ends_line) band.out.put('\n');
  for (int r = 0; r < band_rows; ++r) {
    std::memset(band.row[r].data(), ' ', band.row_end[r]);
    band.row_end[r] = 0;
  }
  band.band_column = 0;
  band.band_has_glyph = 0;
}

void band_put(Band& band, bool is_syllable, std::optional<std::string_view> text, int index,
              bool draw) {
  if (!text) {
    band_flush(band, false);
    return;
  }
  if (!draw) {
    band_flush(band, false);
    band.out.write(*text);
    return;
  }
  if (is_syllable) {
    if (index == -1) {
      place_text(band, *text);
      return;
    }
    band_put_glyph(band, glyph_table[index].views().span(), roman_table[index], false, 1);
    return;
  }
  std::string_view rest = *text;
  while (!rest.empty() && rest.front() == '\n') {
    band_flush(band, true);
    rest.remove_prefix(1);
    if (rest.empty()) return;
  }
  place_text(band, !rest.empty() && rest.front() == ' ' ? "  " : rest);
}

}  // namespace yv

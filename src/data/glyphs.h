// Glyphs: the pictures of the syllables, two to five rows of Shift-JIS
// characters each, built from jamo pieces by the composition rule, with 27
// hand-drawn exceptions laid over the rule's result.
#ifndef YVTS_DATA_GLYPHS_H_
#define YVTS_DATA_GLYPHS_H_

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/catalogue.h"

namespace yv {

// One glyph row: Shift-JIS bytes, leading blanks only; a row's width in
// columns is its length in bytes, at most 7.
class Row {
 public:
  static constexpr int capacity = 7;
  // The row and blanks after it: what a writer may copy in one piece.
  static constexpr int storage_bytes = 8;

  constexpr Row() = default;
  constexpr explicit Row(std::string_view bytes) { append(bytes); }

  constexpr void append(std::string_view bytes) {
    if (length_ + bytes.size() > capacity) throw "glyph row wider than 7 columns";
    for (char c : bytes) bytes_[length_++] = c;
  }
  constexpr void prepend_blanks(int n) {
    Row r;
    for (int i = 0; i < n; ++i) r.append(" ");
    r.append(view());
    *this = r;
  }
  constexpr std::string_view view() const { return {bytes_.data(), length_}; }
  constexpr int width() const { return static_cast<int>(length_); }
  constexpr bool empty() const { return length_ == 0; }
  constexpr const char* storage() const { return bytes_.data(); }

 private:
  std::array<char, storage_bytes> bytes_ = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::uint8_t length_ = 0;
};

// Most rows a glyph has: five in the catalogue; six for the syllables
// outside it that put a two-row final under the two rows of yo.
inline constexpr int max_glyph_rows = 6;

// A glyph's rows as views, the form the band writer takes.
struct Row_views {
  std::array<std::string_view, max_glyph_rows> rows;
  int count;
  std::span<const std::string_view> span() const {
    return {rows.data(), static_cast<std::size_t>(count)};
  }
};

// A glyph: row 0 is the top row (often empty), row 1 the row of the initial.
struct Glyph {
  std::array<Row, max_glyph_rows> rows{};
  int count = 0;

  constexpr void add(Row r) {
    if (count == max_glyph_rows) throw "glyph with more than six rows";
    rows[static_cast<std::size_t>(count++)] = r;
  }
  constexpr std::string_view row(int i) const { return rows[static_cast<std::size_t>(i)].view(); }
  constexpr Row_views views() const {
    Row_views v{{}, count};
    for (int i = 0; i < count; ++i) v.rows[static_cast<std::size_t>(i)] = row(i);
    return v;
  }
};

// The glyph that the composition rule gives for any modern syllable, without
// the hand-drawn exceptions.
Glyph compose_glyph(Jamo jamo);

// The glyph of every catalogue syllable, indexed by syllable index.
extern const std::array<Glyph, syllable_count> glyph_table;

// A glyph row in UTF-8, with its width in columns: that of the Shift-JIS
// row, since every glyph character stays two columns wide.
class Utf8_row {
 public:
  static constexpr int capacity = 12;  // three double-byte characters and a letter
  // The row and blanks after it: what a writer may copy in one piece.
  static constexpr int storage_bytes = 16;

  constexpr void append(char c) {
    if (length_ == capacity) throw "UTF-8 glyph row longer than 12 bytes";
    bytes_[length_++] = c;
  }
  constexpr void add_columns(int n) { width_ = static_cast<std::uint8_t>(width_ + n); }
  constexpr std::string_view view() const { return {bytes_.data(), length_}; }
  constexpr int width() const { return width_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr const char* storage() const { return bytes_.data(); }

 private:
  std::array<char, storage_bytes> bytes_ = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::uint8_t length_ = 0;
  std::uint8_t width_ = 0;
};

// A glyph with its rows in UTF-8.
struct Utf8_glyph {
  std::array<Utf8_row, max_glyph_rows> rows{};
  int count = 0;

  constexpr std::string_view row(int i) const { return rows[static_cast<std::size_t>(i)].view(); }
  constexpr Row_views views() const {
    Row_views v{{}, count};
    for (int i = 0; i < count; ++i) v.rows[static_cast<std::size_t>(i)] = row(i);
    return v;
  }
};

// The glyph in UTF-8: each character as its Unicode look-alike that a
// terminal draws two columns wide, so the rows line up as in Shift-JIS.
Utf8_glyph glyph_to_utf8(const Glyph& glyph);

// glyph_table in UTF-8, built at compile time like glyph_table.
extern const std::array<Utf8_glyph, syllable_count> utf8_glyph_table;

}  // namespace yv

#endif  // YVTS_DATA_GLYPHS_H_

/*
 * Draws the catalogue into a band and, in a second pass, spells it out as text; both skip entries
 * whose glyph count is 0.
 */
#include "chart/chart.h"

#include <string>

#include "data/catalogue.h"
#include "data/glyphs.h"
#include "encoding/utf8.h"

namespace yv {

int write_chart(Band& band) {
  int count = 0;
  for (std::size_t index = 0; index < glyph_table.size(); ++index) {
    const Glyph& g = glyph_table[index];
    if (g.count == 0) continue;
    // The skip above tests glyph_table for both encodings, so the total does not depend on the
    // output's.
    const Row_views rows = band.utf8 ? utf8_glyph_table[index].views() : g.views();
    band_put_glyph(band, rows.span(), roman_table[index], true, 1);
    ++count;
  }
  // The total bypasses the band, so rows still held there must go out first.
  band_flush(band, false);
  band.out.write("total " + std::to_string(count) + "/2350\n");
  return count;
}

std::string chart_as_read(int count) {
  std::string text;
  for (int index = 0; index < syllable_count; ++index) {
    if (glyph_table[entry(index)].count == 0) continue;
    // From the romanization: the table of every syllable's jamo is not
    // otherwise part of the programs.
    Jamo jamo{};
    if (parse_roman(roman_table[entry(index)], jamo)) append_utf8(text, hangul_code_point(jamo));
    text += ' ';
  }
  return text + "total " + std::to_string(count) + "/2350";
}

}  // namespace yv

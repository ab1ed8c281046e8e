// The glyph chart: every syllable's glyph under its romanization, in bands,
// and a closing count.
#ifndef YVTS_CHART_CHART_H_
#define YVTS_CHART_CHART_H_

#include <string>

#include "band/band.h"

namespace yv {

// Writes the chart through band (which must be empty); returns the number
// of glyphs placed.
int write_chart(Band& band);

// What the chart says, for a screen reader: each syllable in Hangul, then
// the closing count of count glyphs.
std::string chart_as_read(int count);

}  // namespace yv

#endif  // YVTS_CHART_CHART_H_

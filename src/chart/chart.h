// The glyph chart: every syllable's glyph under its romanization, in bands,
// and a closing count.
#ifndef YVTS_CHART_CHART_H_
#define YVTS_CHART_CHART_H_

#include "band/band.h"

namespace yv {

// Writes the chart through band (which must be empty); returns the number
// of glyphs placed.
int write_chart(Band& band);

}  // namespace yv

#endif  // YVTS_CHART_CHART_H_

// The fast path: converts a line as the piece-by-piece converter does, in one
// pass, without reading words it has seen before.
//
// Most of a text is words seen before, blanks and punctuation. The fast
// path cuts the line once, with a table of byte classes. A run of letters
// converts the same wherever it stands, so each run is read and laid out
// for the band once, kept in the word table, and placed in one step when it
// comes again (in parts, cut where its pieces end, when the band is
// written inside it); blanks and other single characters are placed
// directly, a blank after a word with the word.
// The mode strings switch the classes. Whatever else the line holds (a KS
// escape, an escaped letter, "@", a UTF-8 character) hands the rest of the
// line to the piece-by-piece converter, which stays the reference: the
// output is the same byte for byte.
//
// The line converter takes this path when the settings let every run of
// letters convert alike: no echo or trace of pieces, the output on,
// neither the delim nor the nath character nor the start of the yvoff
// string a letter, and no mode string empty unless both are.
#ifndef YVTS_CONVERTER_FAST_PATH_H_
#define YVTS_CONVERTER_FAST_PATH_H_

#include <cstddef>

#include "converter/converter.h"

namespace yv {

// Converts the translated line text (length bytes, a NUL after them),
// but not its line end.
void fast_convert_line(Converter& c, const char* text, std::size_t length);

}  // namespace yv

#endif  // YVTS_CONVERTER_FAST_PATH_H_

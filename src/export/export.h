// Documents of a whole picture: the lines that -utf8 writes made into one
// SVG image, each character on its cell, or one HTML page with the lines in
// a <pre>; each named by the text as read, for a screen reader to say.
#ifndef YVTS_EXPORT_EXPORT_H_
#define YVTS_EXPORT_EXPORT_H_

#include <string>
#include <string_view>

#include "io/io.h"
#include "settings/settings.h"

namespace yv {

// The cell of one column, in pixels, and the size of the font drawn in it:
// a wide character takes two cells, so the rows line up in a font whose
// wide characters are two narrow ones. The SVG states the cell's size.
inline constexpr int cell_width = 10;
inline constexpr int cell_height = 23;
inline constexpr int font_size = 20;

// The SVG image of picture (UTF-8 lines, each ended by a line feed, as
// -utf8 writes them): as wide as its widest line and as tall as its lines,
// on white, every character but blanks and control characters as a <text>
// centred on its cells, at the column a terminal puts it (tabs up to the
// next multiple of 8, widths as utf8_columns counts them); title: what a
// screen reader says for it (its <title> and aria-label).
std::string svg_document(std::string_view picture, std::string_view title);

// The HTML page of picture: its lines in a <pre role="img">, with "&", "<"
// and ">" escaped, named by title (its <title> and aria-label).
std::string html_document(std::string_view picture, std::string_view title);

// The title of the text as read: its blanks, line ends and control
// characters each run made one blank, none at either end.
std::string title_of(std::string_view text_as_read);

// Writes the document of the picture, named by the text as read, to out.
// REQUIRES: document is not Document::none.
void write_document(Sink& out, Document document, std::string_view picture,
                    std::string_view text_as_read);

// The option word that asks for the document ("svg" or "html").
const char* document_word(Document document);

}  // namespace yv

#endif  // YVTS_EXPORT_EXPORT_H_

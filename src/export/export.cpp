#include "export/export.h"

#include <algorithm>
#include <string>
#include <vector>

#include "encoding/utf8.h"

namespace yv {

namespace {

// The fonts the web page draws pictures in: in each a wide character is
// exactly two narrow ones.
constexpr const char* font_stack =
    "'Noto Sans Mono CJK JP', 'Noto Sans Mono CJK KR', 'Noto Sans Mono CJK SC', IPAGothic, "
    "'IPAゴシック', 'MS Gothic', Osaka-Mono, monospace";
// The baseline below the top of its row: a CJK font's em box, 0.88 of it
// above the baseline, comes out about centred in the row.
constexpr int baseline = 19;

// Characters that XML cannot hold at all (tab and line feed aside, which
// the writers deal with themselves) and that a terminal does not draw.
bool is_unwritable(char32_t c) { return c < 0x20 || c == 0x7F || c == 0xFFFE || c == 0xFFFF; }

bool is_blank(char32_t c) { return c == ' ' || c == '\t'; }

// In an attribute, quotes are escaped too.
void append_escaped(std::string& out, std::string_view text, bool attribute = false) {
  for (const char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += attribute ? "&quot;" : "\"";
        break;
      default:
        out += ch;
    }
  }
}

// One character of a line as a terminal shows it: an emoji sequence, or a
// character with the marks of no width after it; at its column.
struct Cell {
  int column;
  int columns;
  std::string_view text;
  bool drawn;  // neither a blank nor a character XML cannot hold
};

// The length of the character at text[i], an emoji sequence being one.
std::size_t character_length(std::string_view text, std::size_t i) {
  const std::size_t one = std::min(utf8_length(static_cast<unsigned char>(text[i])), text.size() - i);
  return std::max(one, emoji_sequence_length(text.substr(i)));
}

// The cells of a line, in order, and the columns the whole line takes.
std::vector<Cell> line_cells(std::string_view line, int& columns) {
  std::vector<Cell> cells;
  int column = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\t') {
      column += 8 - column % 8;
      ++i;
      continue;
    }
    std::size_t n = character_length(line, i);
    const char32_t first = decode_utf8(line.data() + i);
    while (i + n < line.size() && line[i + n] != '\t' &&
           static_cast<unsigned char>(line[i + n]) >= 0x80 &&
           utf8_columns(line.substr(i + n, character_length(line, i + n))) == 0)
      n += character_length(line, i + n);
    const std::string_view text = line.substr(i, n);
    const int width = utf8_columns(text);
    cells.push_back({column, width, text, !is_blank(first) && !is_unwritable(first)});
    column += width;
    i += n;
  }
  columns = column;
  return cells;
}

// The lines of a picture: each ended by a line feed, the last perhaps not.
std::vector<std::string_view> picture_lines(std::string_view picture) {
  std::vector<std::string_view> lines;
  while (!picture.empty()) {
    const std::size_t end = std::min(picture.find('\n'), picture.size());
    lines.push_back(picture.substr(0, end));
    picture.remove_prefix(std::min(end + 1, picture.size()));
  }
  return lines;
}

bool holds_hangul(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += utf8_length(static_cast<unsigned char>(text[i]))) {
    if (static_cast<unsigned char>(text[i]) < 0x80) continue;
    const char32_t c = decode_utf8(text.data() + i);
    if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3131 && c <= 0x318E))
      return true;
  }
  return false;
}

// The language of the title, for a screen reader's voice: Korean when it
// holds Hangul.
std::string language_attribute(std::string_view title, const char* name) {
  return holds_hangul(title) ? std::string(" ") + name + "=\"ko\"" : std::string();
}

}  // namespace

std::string title_of(std::string_view text_as_read) {
  const std::string text = valid_utf8(text_as_read);
  std::string title;
  bool blank = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = utf8_length(static_cast<unsigned char>(text[i]));
    const char32_t c = decode_utf8(text.data() + i);
    if (is_blank(c) || is_unwritable(c)) {
      blank = !title.empty();
    } else {
      if (blank) title += ' ';
      blank = false;
      title.append(text, i, n);
    }
    i += n;
  }
  return title;
}

std::string svg_document(std::string_view picture, std::string_view title) {
  const std::string valid = valid_utf8(picture);
  const std::vector<std::string_view> lines = picture_lines(valid);
  std::string texts;
  int widest = 0;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    int columns = 0;
    for (const Cell& cell : line_cells(lines[row], columns)) {
      if (!cell.drawn) continue;
      // Centred on its cells: a font whose advances differ a little from
      // the cells' still puts every character on its own.
      texts += "<text x=\"" + std::to_string(cell.column * cell_width + cell.columns * cell_width / 2) +
               "\" y=\"" + std::to_string(static_cast<int>(row) * cell_height + baseline) + "\">";
      append_escaped(texts, cell.text);
      texts += "</text>\n";
    }
    widest = std::max(widest, columns);
  }
  const std::string width = std::to_string(widest * cell_width);
  const std::string height = std::to_string(static_cast<int>(lines.size()) * cell_height);
  std::string label, name;
  append_escaped(label, title, true);
  append_escaped(name, title);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height + "\"" + language_attribute(title, "xml:lang") +
         " role=\"img\" aria-label=\"" + label + "\" data-cell-width=\"" +
         std::to_string(cell_width) + "\" data-cell-height=\"" + std::to_string(cell_height) +
         "\">\n";
  out += "<title>" + name + "</title>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  out += "<g font-family=\"" + std::string(font_stack) + "\" font-size=\"" +
         std::to_string(font_size) + "\" text-anchor=\"middle\" fill=\"#000\">\n";
  out += texts;
  out += "</g>\n</svg>\n";
  return out;
}

std::string html_document(std::string_view picture, std::string_view title) {
  std::string label, name;
  append_escaped(label, title, true);
  append_escaped(name, title);
  std::string out = "<!DOCTYPE html>\n<html" + language_attribute(title, "lang") + ">\n<head>\n";
  out += "<meta charset=\"utf-8\">\n<title>" + name + "</title>\n<style>\n";
  out += "body { margin: 0; background: #fff; color: #000; }\n";
  out += "pre { margin: 0; font-family: " + std::string(font_stack) + "; font-size: " +
         std::to_string(font_size) + "px; line-height: " + std::to_string(cell_height) +
         "px; tab-size: 8; font-kerning: none; font-variant-ligatures: none; }\n";
  out += "</style>\n</head>\n<body>\n<pre role=\"img\" aria-label=\"" + label + "\">";
  // A line feed right after <pre> is not part of its text: the picture's
  // first empty line needs another before it.
  if (!picture.empty() && picture.front() == '\n') out += '\n';
  append_escaped(out, picture);
  out += "</pre>\n</body>\n</html>\n";
  return out;
}

void write_document(Sink& out, Document document, std::string_view picture,
                    std::string_view text_as_read) {
  const std::string title = title_of(text_as_read);
  out.write(document == Document::svg ? svg_document(picture, title)
                                      : html_document(picture, title));
}

const char* document_word(Document document) {
  return document == Document::svg ? "svg" : document == Document::html ? "html" : "";
}

}  // namespace yv

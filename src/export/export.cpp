#include "export/export.h"

#include <algorithm>
#include <charconv>
#include <string>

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

// The length of the character at text[i], an emoji sequence being one.
std::size_t character_length(std::string_view text, std::size_t i) {
  const std::size_t one = std::min(utf8_length(static_cast<unsigned char>(text[i])), text.size() - i);
  return std::max(one, emoji_sequence_length(text.substr(i)));
}

void append_number(std::string& out, int n) {
  char digits[12];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// Draws the characters of one line of the picture as <text> elements, each
// centred on its cells: an emoji sequence, or a character with the marks
// of no width after it. Blanks and what XML cannot hold are not drawn, but
// take their columns. Returns the columns of the line.
int draw_line(std::string& out, std::string_view line, int row) {
  int column = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\t') {
      column += 8 - column % 8;
      ++i;
      continue;
    }
    std::size_t n = character_length(line, i);
    while (i + n < line.size() && static_cast<unsigned char>(line[i + n]) >= 0x80 &&
           utf8_columns(line.substr(i + n, character_length(line, i + n))) == 0)
      n += character_length(line, i + n);
    const std::string_view text = line.substr(i, n);
    const char32_t first = decode_utf8(text.data());
    const int width = utf8_columns(text);
    if (!is_blank(first) && !is_unwritable(first)) {
      // Centred: a font whose advances differ a little from the cells'
      // still puts every character on its own.
      out += "<text x=\"";
      append_number(out, column * cell_width + width * cell_width / 2);
      out += "\" y=\"";
      append_number(out, row * cell_height + baseline);
      out += "\">";
      append_escaped(out, text);
      out += "</text>\n";
    }
    column += width;
    i += n;
  }
  return column;
}

// Whether the title holds Hangul: its language is Korean then, for a
// screen reader's voice.
bool holds_hangul(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += utf8_length(static_cast<unsigned char>(text[i]))) {
    if (static_cast<unsigned char>(text[i]) < 0x80) continue;
    const char32_t c = decode_utf8(text.data() + i);
    if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3131 && c <= 0x318E))
      return true;
  }
  return false;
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
  std::string_view rest = valid;
  std::string texts;
  int widest = 0, rows = 0;
  for (; !rest.empty(); ++rows) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    widest = std::max(widest, draw_line(texts, rest.substr(0, end), rows));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  append_number(out, widest * cell_width);
  out += "\" height=\"";
  append_number(out, rows * cell_height);
  out += "\" viewBox=\"0 0 ";
  append_number(out, widest * cell_width);
  out += ' ';
  append_number(out, rows * cell_height);
  out += '"';
  if (holds_hangul(title)) out += " xml:lang=\"ko\"";
  out += " role=\"img\" aria-label=\"";
  append_escaped(out, title, true);
  out += "\" data-cell-width=\"";
  append_number(out, cell_width);
  out += "\" data-cell-height=\"";
  append_number(out, cell_height);
  out += "\">\n<title>";
  append_escaped(out, title);
  out += "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n<g font-family=\"";
  out += font_stack;
  out += "\" font-size=\"";
  append_number(out, font_size);
  out += "\" text-anchor=\"middle\" fill=\"#000\">\n";
  out += texts;
  out += "</g>\n</svg>\n";
  return out;
}

std::string html_document(std::string_view picture, std::string_view title) {
  std::string out = "<!DOCTYPE html>\n<html";
  if (holds_hangul(title)) out += " lang=\"ko\"";
  out += ">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  append_escaped(out, title);
  out += "</title>\n<style>\nbody { margin: 0; background: #fff; color: #000; }\npre { margin: 0; font-family: ";
  out += font_stack;
  out += "; font-size: ";
  append_number(out, font_size);
  out += "px; line-height: ";
  append_number(out, cell_height);
  out += "px; tab-size: 8; font-kerning: none; font-variant-ligatures: none; }\n"
         "</style>\n</head>\n<body>\n<pre role=\"img\" aria-label=\"";
  append_escaped(out, title, true);
  out += "\">";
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

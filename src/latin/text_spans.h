// What a line holds that is not words at all and stays text beside
// romanized Korean: web addresses (https://youtu.be/dQw4w9, www.naver.com),
// e-mail addresses, @handles, paths and file names with an extension
// (./build.sh, docs/report.pdf). Found by their shape alone, so the letters
// in them are never read as syllables (youtu.be is no 요우투.베).
#ifndef YVTS_LATIN_TEXT_SPANS_H_
#define YVTS_LATIN_TEXT_SPANS_H_

#include <cstdint>
#include <string_view>
#include <vector>

namespace yv {

// Bytes begin to end of a line.
struct Text_span {
  std::uint32_t begin;
  std::uint32_t end;
};

// Replaces out with the spans of line that stay text, in order, apart.
// sjis: the line is Shift-JIS, whose second bytes may look like ASCII; in
// UTF-8 every byte above 0x7F belongs to a character that is no part of a
// span. A span is a word between blanks (or characters that are not ASCII),
// with the brackets and closing punctuation around it left out. Linear in
// the line; a line with no "/", "@", "." or ":" between its words' letters
// is passed over at the cost of one look at each byte.
void find_text_spans(std::string_view line, bool sjis, std::vector<Text_span>& out);

// Whether text_spans holds the byte at.
bool in_text_span(const std::vector<Text_span>& spans, std::size_t at);

}  // namespace yv

#endif  // YVTS_LATIN_TEXT_SPANS_H_

// UTF-8 at the edges, for terminals that take it: reading UTF-8 text,
// making any bytes valid UTF-8, and the width of a character in columns.
#ifndef YVTS_ENCODING_UTF8_H_
#define YVTS_ENCODING_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace yv {

inline constexpr char32_t replacement_character = 0xFFFD;

// The text with every ill-formed part (each maximal subpart of a broken
// sequence, or a byte that begins none) replaced by U+FFFD.
std::string valid_utf8(std::string_view text);

// Whether the text is well-formed UTF-8, as valid_utf8 would leave it.
bool is_valid_utf8(std::string_view text);

// Bytes of the text before its first sequence that is ill-formed or cut
// short by the text's end.
std::size_t well_formed_utf8_prefix(std::string_view text);

// Whether some well-formed UTF-8 text begins with the text: it is
// well-formed, or well-formed up to the start of one sequence cut short.
bool may_begin_utf8(std::string_view text);

// Whether the text is well-formed UTF-8 with a byte above 127, which
// Shift-JIS text practically never is.
bool is_utf8_beyond_ascii(std::string_view text);

// Length of the UTF-8 sequence that begins with this lead byte (1 for ASCII
// and for bytes that begin no sequence).
constexpr std::size_t utf8_length(unsigned char lead) {
  return lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
}

// The code point of the well-formed sequence at text.
char32_t decode_utf8(const char* text);

void append_utf8(std::string& out, char32_t c);

// Columns a terminal gives the character: 0 for marks, format characters
// (such as ZERO WIDTH JOINER) and conjoining jamo vowels and trailing
// consonants; 2 for East Asian Wide and Fullwidth characters; 1 for all
// others.
int char_columns(char32_t c);

// Bytes of the longest emoji sequence that begins text (a ZWJ sequence, a
// flag, a modifier or tag sequence, a character with U+FE0F for emoji
// presentation, as emoji_sequences.h lists them; no keycap), or 0.
// REQUIRES: text is well-formed UTF-8 (a character cut short is not read).
std::size_t emoji_sequence_length(std::string_view text);

// Columns of well-formed UTF-8 text: those of each character, and two for
// each emoji sequence, which terminals that cluster emoji draw as one
// character (terminals that count code points draw it wider).
int utf8_columns(std::string_view text);

}  // namespace yv

#endif  // YVTS_ENCODING_UTF8_H_

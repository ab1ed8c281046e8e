// Shift-JIS as CP932, the form Windows and glibc's iconv ("CP932") read:
// JIS X 0208 with NEC's and IBM's extensions, the half-width katakana as
// single bytes, and ASCII as ASCII (5C is "\" and 7E is "~", not the yen
// sign and the overline of plain Shift-JIS). The mapping is glibc's
// (cp932_table.h).
#ifndef YVTS_ENCODING_CP932_H_
#define YVTS_ENCODING_CP932_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace yv {

// A byte that leads a two-byte code of CP932: 81-9F and E0-FC.
constexpr bool is_cp932_lead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// 〓 GETA MARK, which Japanese systems write for a character they lack.
inline constexpr std::string_view cp932_geta_mark = "\x81\xAC";

// The character a code stands for: a lead byte and its trail, or any other
// byte alone (trail 0). 0 where CP932 defines none (and for the NUL byte).
char32_t cp932_to_unicode(unsigned char lead, unsigned char trail = 0);

// The CP932 bytes of c (1 or 2, into bytes), or 0 where CP932 lacks it.
// Where several codes stand for c (the NEC and IBM duplicates), the one
// glibc writes.
std::size_t unicode_to_cp932(char32_t c, char bytes[2]);

// Appends Shift-JIS text as UTF-8. A two-byte code CP932 lacks becomes one
// U+FFFD; so does a byte that stands for nothing alone, and a lead byte
// with no trail after it (the byte after it is read anew).
void append_sjis_as_utf8(std::string& out, std::string_view sjis);

// Appends UTF-8 text as Shift-JIS. Each character CP932 lacks becomes 〓,
// an emoji sequence (emoji_sequence_length) counting as one character.
// REQUIRES: utf8 is well-formed (any other byte becomes 〓 alone).
void append_utf8_as_sjis(std::string& out, std::string_view utf8);

}  // namespace yv

#endif  // YVTS_ENCODING_CP932_H_

// The CP932 mapping as glibc's converter gives it, generated into
// cp932_table.cpp by tools/gen_cp932.py: a direct table for each direction.
#ifndef YVTS_ENCODING_CP932_TABLE_H_
#define YVTS_ENCODING_CP932_TABLE_H_

#include <cstdint>
#include <span>

namespace yv::cp932_table {

// The converter the tables were made with, as `iconv --version` names it.
extern const char* const source;

inline constexpr int leads = 60;  // 81-9F, E0-FC
inline constexpr int first_trail = 0x40;
inline constexpr int last_trail = 0xFC;
inline constexpr int trails = last_trail - first_trail + 1;

// Where the characters of a lead byte begin in double_bytes(), or -1 for a
// byte that leads no two-byte code.
constexpr int lead_index(unsigned char lead) {
  return lead >= 0x81 && lead <= 0x9F   ? (lead - 0x81) * trails
         : lead >= 0xE0 && lead <= 0xFC ? (lead - 0xE0 + 31) * trails
                                        : -1;
}

// The character of each byte alone, 0 where it stands for none (and for
// NUL); 00-7F stand for ASCII.
std::span<const char16_t, 256> single_bytes();

// The character of the code lead trail at lead_index(lead) + trail -
// first_trail, 0 where it stands for none.
std::span<const char16_t, leads * trails> double_bytes();

// The code of a character c (the lead byte and the trail, or the byte) at
// 256 * (reverse_page_numbers()[c >> 8] - 1) + (c & 0xFF) in
// reverse_pages(), where the page number is not 0; 0 where CP932 lacks c.
// Where several codes stand for c, it is the one glibc writes.
std::span<const std::uint8_t, 256> reverse_page_numbers();
std::span<const std::uint16_t> reverse_pages();

}  // namespace yv::cp932_table

#endif  // YVTS_ENCODING_CP932_TABLE_H_

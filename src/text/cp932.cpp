/*
 * Converts text between CP932 and UTF-8 by table lookup, appending to the caller's string. Both
 * whole-text loops copy stretches of ASCII in bulk and take the rest a character at a time. Input
 * that has no counterpart never stops a conversion: a substitute is written and at least one byte
 * consumed.
 */
#include "text/cp932.h"

#include <cstdint>
#include <cstring>

#include "text/cp932_table.h"
#include "text/utf8.h"

namespace yv {

namespace {

constexpr bool is_trail(unsigned char b) {
  return b >= cp932_table::first_trail && b <= cp932_table::last_trail && b != 0x7F;
}

// Bytes of ASCII from text[i] on, eight at a time where they are.
std::size_t ascii_run(std::string_view text, std::size_t i) {
  const std::size_t start = i;
  for (std::uint64_t chunk; i + 8 <= text.size(); i += 8) {
    std::memcpy(&chunk, text.data() + i, 8);
    // A set high bit in any of the eight bytes ends the fast loop; the byte loop below then finds
    // exactly where.
    if (chunk & 0x8080808080808080u) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i - start;
}

}  // namespace

char32_t cp932_to_unicode(unsigned char lead, unsigned char trail) {
  const int row = cp932_table::lead_index(lead);
  // A negative row means the byte stands alone, so a trail given with it yields 0, no character.
  if (row < 0) return trail == 0 ? cp932_table::single_bytes()[lead] : 0;
  return is_trail(trail) ? cp932_table::double_bytes()[row + trail - cp932_table::first_trail] : 0;
}

std::size_t unicode_to_cp932(char32_t c, char bytes[2]) {
  if (c < 0x80) {  // ASCII stands for itself (the generator checks it)
    bytes[0] = static_cast<char>(c);
    return 1;
  }
  if (c > 0xFFFF) return 0;
  const unsigned page = cp932_table::reverse_page_numbers()[c >> 8];
  if (page == 0) return 0;
  // Page numbers count from 1, leaving 0 for a page without characters: page 3 with low byte 0x42
  // is entry 2 * 256 + 66 = 578.
  const std::uint16_t code = cp932_table::reverse_pages()[(page - 1) * 256 + (c & 0xFF)];
  if (code == 0) return 0;
  if (code < 0x100) {
    bytes[0] = static_cast<char>(code);
    return 1;
  }
  bytes[0] = static_cast<char>(code >> 8);
  bytes[1] = static_cast<char>(code & 0xFF);
  return 2;
}

void append_sjis_as_utf8(std::string& out, std::string_view sjis) {
  const auto single = cp932_table::single_bytes();
  const auto double_bytes = cp932_table::double_bytes();
  out.reserve(out.size() + sjis.size() * 3 / 2);
  for (std::size_t i = 0; i < sjis.size();) {
    const auto lead = static_cast<unsigned char>(sjis[i]);
    if (lead < 0x80) {
      const std::size_t n = ascii_run(sjis, i);
      out.append(sjis.substr(i, n));
      i += n;
      continue;
    }
    const int row = cp932_table::lead_index(lead);
    char32_t c = 0;
    if (row < 0) {
      c = single[lead];
      ++i;
    } else if (i + 1 < sjis.size() && is_trail(static_cast<unsigned char>(sjis[i + 1]))) {
      c = double_bytes[row + static_cast<unsigned char>(sjis[i + 1]) - cp932_table::first_trail];
      i += 2;
    } else {
      // Only the lead is consumed, so the byte after it is read afresh: 82 0A keeps its line feed.
      ++i;  // a lead byte without a trail
    }
    append_utf8(out, c != 0 ? c : replacement_character);
  }
}

void append_utf8_as_sjis(std::string& out, std::string_view utf8) {
  out.reserve(out.size() + utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      const std::size_t n = ascii_run(utf8, i);
      out.append(utf8.substr(i, n));
      i += n;
      continue;
    }
    // Tested before single characters, so that a sequence of several code points gives one mark.
    if (const std::size_t emoji = emoji_sequence_length(utf8.substr(i))) {
      out.append(cp932_geta_mark);  // CP932 has no emoji
      i += emoji;
      continue;
    }
    const std::size_t n = utf8_length(lead);
    // The length is checked first, so neither the loop nor decode_utf8 reads past the end.
    bool whole = n > 1 && n <= utf8.size() - i;
    for (std::size_t k = 1; whole && k < n; ++k)
      whole = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    char bytes[2];
    const std::size_t m = whole ? unicode_to_cp932(decode_utf8(utf8.data() + i), bytes) : 0;
    out.append(m > 0 ? std::string_view(bytes, m) : cp932_geta_mark);
    // A truncated E3 81 at the end gives two marks, one per byte.
    i += whole ? n : 1;
  }
}

}  // namespace yv

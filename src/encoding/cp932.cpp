#include "encoding/cp932.h"

#include <cstdint>
#include <cstring>

#include "encoding/cp932_table.h"
#include "encoding/utf8.h"

namespace yv {

namespace {

// The table has a row of codes for each lead byte and for no other.
constexpr bool rows_are_the_lead_bytes() {
  for (int b = 0; b < 256; ++b)
    if ((cp932_table::lead_index(static_cast<unsigned char>(b)) >= 0) !=
        is_cp932_lead(static_cast<unsigned char>(b)))
      return false;
  return true;
}
static_assert(rows_are_the_lead_bytes());

constexpr bool is_trail(unsigned char b) {
  return b >= cp932_table::first_trail && b <= cp932_table::last_trail && b != 0x7F;
}

// Bytes of ASCII from text[i] on, eight at a time where they are.
std::size_t ascii_run(std::string_view text, std::size_t i) {
  const std::size_t start = i;
  for (std::uint64_t chunk; i + 8 <= text.size(); i += 8) {
    std::memcpy(&chunk, text.data() + i, 8);
    if (chunk & 0x8080808080808080u) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i - start;
}

// Copies the run of ASCII from text[i] on to `to`, which it moves past it;
// returns its length.
std::size_t copy_ascii_run(char*& to, std::string_view text, std::size_t i) {
  const std::size_t n = ascii_run(text, i);
  std::memcpy(to, text.data() + i, n);
  to += n;
  return n;
}

}  // namespace

char32_t cp932_to_unicode(unsigned char lead, unsigned char trail) {
  const int row = cp932_table::lead_index(lead);
  if (row < 0) return trail == 0 ? cp932_table::single_bytes()[lead] : 0;
  if (!is_trail(trail)) return 0;
  const auto at = static_cast<std::size_t>(row + trail - cp932_table::first_trail);
  return cp932_table::double_bytes()[at];
}

std::size_t unicode_to_cp932(char32_t c, char bytes[2]) {
  if (c < 0x80) {  // ASCII stands for itself (the generator checks it)
    bytes[0] = static_cast<char>(c);
    return 1;
  }
  if (c > 0xFFFF) return 0;
  const unsigned page = cp932_table::reverse_page_numbers()[c >> 8];
  if (page == 0) return 0;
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
  // A byte becomes at most three: written in place, cut to size at the end.
  const std::size_t start = out.size();
  out.resize(start + 3 * sjis.size());
  char* const first = out.data() + start;
  char* to = first;
  for (std::size_t i = 0; i < sjis.size();) {
    const auto lead = static_cast<unsigned char>(sjis[i]);
    if (lead < 0x80) {
      i += copy_ascii_run(to, sjis, i);
      continue;
    }
    const int row = cp932_table::lead_index(lead);
    char32_t c = 0;
    if (row < 0) {
      c = single[lead];
      ++i;
    } else if (i + 1 < sjis.size() && is_trail(static_cast<unsigned char>(sjis[i + 1]))) {
      const int trail = static_cast<unsigned char>(sjis[i + 1]);
      c = double_bytes[static_cast<std::size_t>(row + trail - cp932_table::first_trail)];
      i += 2;
    } else {
      ++i;  // a lead byte without a trail
    }
    if (c == 0) c = replacement_character;
    // Every character is in the BMP and none is ASCII: two or three bytes.
    if (c < 0x800) {
      *to++ = static_cast<char>(0xC0 | c >> 6);
    } else {
      *to++ = static_cast<char>(0xE0 | c >> 12);
      *to++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    }
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  out.resize(start + static_cast<std::size_t>(to - first));
}

void append_utf8_as_sjis(std::string& out, std::string_view utf8) {
  // A byte becomes at most two (a stray byte becomes 〓): written in place.
  const std::size_t start = out.size();
  out.resize(start + 2 * utf8.size());
  char* const first = out.data() + start;
  char* to = first;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      i += copy_ascii_run(to, utf8, i);
      continue;
    }
    std::size_t m = 0;
    if (const std::size_t emoji = emoji_sequence_length(utf8.substr(i))) {
      i += emoji;  // CP932 has no emoji: 〓
    } else {
      // A whole character is looked up (CP932 has nothing beyond the BMP,
      // where none is found); anything else becomes 〓.
      const std::size_t n = utf8_length(lead);
      const auto* s = reinterpret_cast<const unsigned char*>(utf8.data() + i);
      bool whole = n > 1 && n <= utf8.size() - i;
      for (std::size_t k = 1; whole && k < n; ++k) whole = (s[k] & 0xC0) == 0x80;
      if (whole) m = unicode_to_cp932(decode_utf8(utf8.data() + i), to);
      i += whole ? n : 1;
    }
    if (m == 0) {
      std::memcpy(to, cp932_geta_mark.data(), 2);
      m = 2;
    }
    to += m;
  }
  out.resize(start + static_cast<std::size_t>(to - first));
}

}  // namespace yv

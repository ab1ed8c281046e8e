/*
 * Checks, repairs, decodes and encodes UTF-8, and measures it in columns. valid_utf8 and
 * is_valid_utf8 apply the same rules, so the first returns text unchanged exactly when the second
 * accepts it. decode_utf8 and utf8_columns do not check trail bytes and rely on well-formed
 * sequences. Widths come from sorted range tables.
 */
#include "text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "text/unicode_widths.h"

namespace yv {

namespace {

// Whether c lies in one of the sorted ranges.
bool in_ranges(char32_t c, const Width_range* ranges, std::size_t count) {
  const Width_range* end = ranges + count;
  // This finds the first range that begins after c, so only the one before it can hold c; when
  // none stands before it, c lies below the whole table.
  const Width_range* r = std::upper_bound(ranges, end, c,
                                          [](char32_t v, const Width_range& x) { return v < x.first; });
  return r != ranges && c <= std::prev(r)->last;
}

// Bytes that may follow a lead byte as the second byte of a well-formed
// sequence (the first trail byte is narrower after E0, ED, F0 and F4).
bool valid_second(unsigned char lead, unsigned char b) {
  switch (lead) {
    case 0xE0:
      return b >= 0xA0 && b <= 0xBF;
    case 0xED:
      return b >= 0x80 && b <= 0x9F;
    case 0xF0:
      return b >= 0x90 && b <= 0xBF;
    case 0xF4:
      return b >= 0x80 && b <= 0x8F;
    default:
      return b >= 0x80 && b <= 0xBF;
  }
}

}  // namespace

std::string valid_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(text[i++]);
      continue;
    }
    // C0 and C1 could only begin overlong forms, F5 and up would pass U+10FFFF, and 80 to BF are
    // trail bytes: n is 0 and the byte is replaced alone.
    const std::size_t n = lead >= 0xC2 && lead <= 0xF4 ? utf8_length(lead) : 0;
    std::size_t k = 1;  // bytes of a well-formed prefix
    if (n > 1 && i + 1 < text.size() && valid_second(lead, text[i + 1])) {
      k = 2;
      while (k < n && i + k < text.size() &&
             (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80)
        ++k;
    }
    // A broken sequence gives one U+FFFD for its well-formed prefix: E3 81 before "k" has n 3 and
    // k 2, so both bytes go and "k" is read next. ED A0 80 fails at its second byte and gives
    // three.
    if (n > 1 && k == n) {
      out.append(text.substr(i, n));
    } else {
      append_utf8(out, replacement_character);
    }
    i += k;
  }
  return out;
}

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Eight bytes of ASCII at a time: the common case.
    if (i + 8 <= text.size()) {
      std::uint64_t chunk;
      std::memcpy(&chunk, text.data() + i, 8);
      if ((chunk & 0x8080808080808080u) == 0) {
        i += 8;
        continue;
      }
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = lead >= 0xC2 && lead <= 0xF4 ? utf8_length(lead) : 0;
    // The length test must come before text[i + 1] is read.
    if (n < 2 || i + n > text.size() || !valid_second(lead, text[i + 1])) return false;
    for (std::size_t k = 2; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

char32_t decode_utf8(const char* text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  switch (utf8_length(s[0])) {
    case 1:
      return s[0];
    case 2:
      return (s[0] & 0x1F) << 6 | (s[1] & 0x3F);
    case 3:
      // E3 81 93 gives 3000 | 40 | 13, which is U+3053.
      return (s[0] & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F);
    default:
      return (s[0] & 0x07) << 18 | (s[1] & 0x3F) << 12 | (s[2] & 0x3F) << 6 | (s[3] & 0x3F);
  }
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Below the first zero-width range the answer is 1 without a search, so no wide range may begin
// there. A character in both tables counts 0.
int char_columns(char32_t c) {
  if (c < zero_width_ranges[0].first) return 1;  // the common case: ASCII and Latin-1
  if (in_ranges(c, zero_width_ranges, zero_width_ranges_count)) return 0;
  return in_ranges(c, wide_ranges, wide_ranges_count) ? 2 : 1;
}

int utf8_columns(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++n;
      ++i;
      continue;
    }
    // A sequence cut off by the end of text is measured as U+FFFD, since decode_utf8 would read
    // past the end; the smaller len also stops i at text.size().
    const std::size_t len = std::min(utf8_length(lead), text.size() - i);
    n += char_columns(len == utf8_length(lead) ? decode_utf8(text.data() + i)
                                               : replacement_character);
    i += len;
  }
  return n;
}

}  // namespace yv

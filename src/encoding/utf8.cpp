#include "encoding/utf8.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "encoding/emoji_sequences.h"
#include "encoding/unicode_widths.h"

namespace yv {

namespace {

// Whether c lies in one of the sorted ranges (Width_range or Emoji_range).
template <typename Range>
bool in_ranges(char32_t c, const Range* ranges, std::size_t count) {
  const Range* end = ranges + count;
  const Range* r =
      std::upper_bound(ranges, end, c, [](char32_t v, const Range& x) { return v < x.first; });
  return r != ranges && c <= std::prev(r)->last;
}

// Whether the list holds the sequence of list.length code points at c.
bool listed(const Emoji_sequence_list& list, const char32_t* c) {
  std::size_t low = 0;
  std::size_t high = list.count;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const char32_t* s = list.code_points + middle * list.length;
    // The first code point that differs orders them (the WebAssembly
    // build's C++ library has no three-way compare of ranges).
    std::size_t i = 0;
    while (i < list.length && s[i] == c[i]) ++i;
    if (i == list.length) return true;
    if (s[i] < c[i]) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return false;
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

// Whether an emoji sequence may begin with the lead byte of a character,
// its second character with next: every listed sequence begins with a
// character led by C2, E2, E3 or F0, and its second code point (U+200D,
// U+FE0F, a regional indicator, a skin tone, a tag) is led by E2, EF, F0 or
// F3. The tests check every listed sequence against it. Bit tests, with no
// branch that kana and kanji mixed would send either way: text without
// emoji rarely gets past them.
constexpr bool may_begin_emoji(unsigned char lead, unsigned char next) {
  constexpr auto bit = [](unsigned b) { return std::uint64_t{1} << (b & 63); };
  constexpr std::uint64_t leads = bit(0xC2) | bit(0xE2) | bit(0xE3) | bit(0xF0);
  constexpr std::uint64_t seconds = bit(0xE2) | bit(0xEF) | bit(0xF0) | bit(0xF3);
  // Lead bytes C0-FF differ in their low six bits; next may be ASCII.
  return (leads >> (lead & 63) & seconds >> (next & 63) & next >> 7 & lead >> 6 & 1) != 0;
}

// emoji_sequence_length past that test: the search of the lists.
[[gnu::noinline]] std::size_t longest_listed_sequence(std::string_view text) {
  char32_t c[longest_emoji_sequence];
  std::size_t end[longest_emoji_sequence];  // bytes up to the end of c[k]
  std::size_t k = 0;
  for (std::size_t i = 0; k < longest_emoji_sequence && i < text.size(); ++k) {
    const std::size_t n = utf8_length(static_cast<unsigned char>(text[i]));
    if (n > text.size() - i) break;
    c[k] = decode_utf8(text.data() + i);
    end[k] = i += n;
    if (k == 1 && !in_ranges(c[1], emoji_follower_ranges, emoji_follower_ranges_count)) return 0;
  }
  for (std::size_t l = 0; l < emoji_sequence_lists_count; ++l) {
    const Emoji_sequence_list& list = emoji_sequence_lists[l];
    if (list.length <= k && listed(list, c)) return end[list.length - 1];
  }
  return 0;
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
    const std::size_t n = lead >= 0xC2 && lead <= 0xF4 ? utf8_length(lead) : 0;
    std::size_t k = 1;  // bytes of a well-formed prefix
    if (n > 1 && i + 1 < text.size() &&
        valid_second(lead, static_cast<unsigned char>(text[i + 1]))) {
      k = 2;
      while (k < n && i + k < text.size() &&
             (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80)
        ++k;
    }
    if (n > 1 && k == n) {
      out.append(text.substr(i, n));
    } else {
      append_utf8(out, replacement_character);
    }
    i += k;
  }
  return out;
}

std::size_t well_formed_utf8_prefix(std::string_view text) {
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
    if (n < 2 || i + n > text.size() ||
        !valid_second(lead, static_cast<unsigned char>(text[i + 1])))
      return i;
    for (std::size_t k = 2; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
    i += n;
  }
  return i;
}

bool is_valid_utf8(std::string_view text) { return well_formed_utf8_prefix(text) == text.size(); }

bool may_begin_utf8(std::string_view text) {
  const std::string_view rest = text.substr(well_formed_utf8_prefix(text));
  if (rest.empty()) return true;
  const auto lead = static_cast<unsigned char>(rest[0]);
  const std::size_t n = lead >= 0xC2 && lead <= 0xF4 ? utf8_length(lead) : 0;
  if (n < 2 || rest.size() >= n) return false;
  if (rest.size() > 1 && !valid_second(lead, static_cast<unsigned char>(rest[1]))) return false;
  return rest.size() < 3 || (static_cast<unsigned char>(rest[2]) & 0xC0) == 0x80;
}

bool is_utf8_beyond_ascii(std::string_view text) {
  // Most lines are ASCII: eight bytes at a time up to the first byte
  // above 127, and well-formed from there.
  std::size_t i = 0;
  for (std::uint64_t chunk; i + 8 <= text.size(); i += 8) {
    std::memcpy(&chunk, text.data() + i, 8);
    if ((chunk & 0x8080808080808080u) != 0) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i < text.size() && is_valid_utf8(text.substr(i));
}

char32_t decode_utf8(const char* text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  auto bits = [&](int k, char32_t mask) { return s[k] & mask; };
  switch (utf8_length(s[0])) {
    case 1:
      return s[0];
    case 2:
      return bits(0, 0x1F) << 6 | bits(1, 0x3F);
    case 3:
      return bits(0, 0x0F) << 12 | bits(1, 0x3F) << 6 | bits(2, 0x3F);
    default:
      return bits(0, 0x07) << 18 | bits(1, 0x3F) << 12 | bits(2, 0x3F) << 6 | bits(3, 0x3F);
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

int char_columns(char32_t c) {
  if (c < zero_width_ranges[0].first) return 1;  // the common case: ASCII and Latin-1
  if (in_ranges(c, zero_width_ranges, zero_width_ranges_count)) return 0;
  return in_ranges(c, wide_ranges, wide_ranges_count) ? 2 : 1;
}

std::size_t emoji_sequence_length(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t first = utf8_length(lead);
  if (first >= text.size() || !may_begin_emoji(lead, static_cast<unsigned char>(text[first])))
    return 0;
  return longest_listed_sequence(text);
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
    const std::size_t len = utf8_length(lead);
    if (len < text.size() - i && may_begin_emoji(lead, static_cast<unsigned char>(text[i + len]))) {
      if (const std::size_t emoji = longest_listed_sequence(text.substr(i))) {
        n += 2;
        i += emoji;
        continue;
      }
    }
    if (len > text.size() - i) {  // cut short
      ++n;
      break;
    }
    n += char_columns(decode_utf8(text.data() + i));
    i += len;
  }
  return n;
}

}  // namespace yv

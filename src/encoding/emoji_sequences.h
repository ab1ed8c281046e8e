// The emoji sequences that terminals which cluster emoji draw as one
// character, as Unicode's emoji data lists them, generated into
// emoji_sequences.cpp by tools/gen_emoji_sequences.py.
#ifndef YVTS_ENCODING_EMOJI_SEQUENCES_H_
#define YVTS_ENCODING_EMOJI_SEQUENCES_H_

#include <cstddef>

namespace yv {

// The sequences of one length: count of them, sorted, one after another.
struct Emoji_sequence_list {
  std::size_t length;  // code points in each
  const char32_t* code_points;
  std::size_t count;
};

struct Emoji_range {
  char32_t first;
  char32_t last;
};

// The version of the emoji data the lists come from.
extern const char* const emoji_version;

// Code points in the longest sequence.
inline constexpr std::size_t longest_emoji_sequence = 10;

// The lists, longest sequences first; no sequence has fewer than two code
// points, and none is a keycap.
extern const Emoji_sequence_list emoji_sequence_lists[];
extern const std::size_t emoji_sequence_lists_count;

// Sorted, disjoint ranges that hold the second code point of every sequence.
extern const Emoji_range emoji_follower_ranges[];
extern const std::size_t emoji_follower_ranges_count;

}  // namespace yv

#endif  // YVTS_ENCODING_EMOJI_SEQUENCES_H_

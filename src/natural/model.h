// The model of the natural reading mode: costs (-ln of a probability, in
// eighths) of syllable unigrams, bigrams and trigrams, counted over the
// word forms of Debian's hunspell-ko. Generated into model_data.cpp by
// gen/make_model.py, which says how it counts and smooths them.
#ifndef YVTS_NATURAL_MODEL_H_
#define YVTS_NATURAL_MODEL_H_

#include <cstdint>

namespace yv::natural_model {

// Tokens: 0 is the boundary of a word, 1 + (s - U+AC00) the Hangul syllable
// s, and other_syllable any syllable that is not a Hangul one (seox).
inline constexpr int syllable_tokens = 11172;
inline constexpr int other_syllable = syllable_tokens + 1;
inline constexpr int token_count = syllable_tokens + 2;
inline constexpr int cost_unit = 8;  // costs per nat

inline constexpr int bigram_bits = 17;
inline constexpr int trigram_bits = 19;
inline constexpr std::uint64_t hash_multiplier = 0x9E3779B97F4A7C15u;

// By token: the cost of the token alone; and what a bigram not in the
// table costs beyond it, after this token.
extern const std::uint8_t unigram_cost[token_count];
extern const std::uint8_t backoff_cost[token_count];

// Bigrams (a, b), open addressing with linear probing from the slot that
// hash_multiplier gives a * token_count + b: 16 bits of its hash, as for
// trigrams below (never 0; 0: empty), the cost of b after a, and what a
// trigram (a, b, c) not in the table costs beyond the bigram (b, c) (0: no
// trigram begins with a, b). Two bigrams rarely share a slot's print; the
// 16 bits keep the model a quarter of a megabyte smaller than whole keys.
extern const std::uint16_t bigram_prints[1 << bigram_bits];
extern const std::uint8_t bigram_cost[1 << bigram_bits];
extern const std::uint8_t bigram_backoff[1 << bigram_bits];

// Trigrams (a, b, c), likewise from (a * token_count + b) * token_count + c,
// stored as 16 bits of its hash (never 0; 0: empty) and the cost of c
// after a, b.
extern const std::uint16_t trigram_prints[1 << trigram_bits];
extern const std::uint8_t trigram_cost[1 << trigram_bits];

}  // namespace yv::natural_model

#endif  // YVTS_NATURAL_MODEL_H_

// The syllable model that the readings of runs of letters are costed by
// (-natural, -rr, and -latin's weighing of a run; first built for the
// natural reading mode, hence its namespace): costs (-ln of a probability,
// in eighths) of syllable unigrams, bigrams and trigrams, counted over the
// word forms of Debian's hunspell-ko. Generated into model_data.cpp by
// gen/make_model.py, which says how it counts and smooths them.
#ifndef YVTS_MODEL_MODEL_H_
#define YVTS_MODEL_MODEL_H_

#include <cstddef>
#include <cstdint>

#include "data/catalogue.h"

namespace yv::natural_model {

// Tokens: 0 is the boundary of a word, 1 + (s - U+AC00) the Hangul syllable
// s, and other_syllable any syllable that is not a Hangul one (seox).
inline constexpr int syllable_tokens = 11172;
inline constexpr int other_syllable = syllable_tokens + 1;
inline constexpr int token_count = syllable_tokens + 2;
inline constexpr int cost_unit = 8;  // costs per nat

// The token of the Hangul syllable of these jamo, and the syllable of a
// token of one (1 to syllable_tokens).
constexpr int syllable_token(Jamo jamo) {
  return 1 + static_cast<int>(hangul_code_point(jamo) - first_hangul);
}
constexpr char32_t token_syllable(int token) {
  return first_hangul + static_cast<char32_t>(token - 1);
}

inline constexpr int bigram_bits = 17;
inline constexpr int trigram_bits = 19;
inline constexpr std::uint64_t hash_multiplier = 0x9E3779B97F4A7C15u;

// The tables. By token: the cost of the token alone, and what a bigram not
// in the table costs beyond it, after this token.
//
// Bigrams (a, b), open addressing with linear probing from the slot that
// hash_multiplier gives a * token_count + b: 16 bits of its hash, as for
// trigrams below (never 0; 0: empty), the cost of b after a, and what a
// trigram (a, b, c) not in the table costs beyond the bigram (b, c) (0: no
// trigram begins with a, b). Two bigrams rarely share a slot's print; the
// 16 bits keep the model a quarter of a megabyte smaller than whole keys.
//
// Trigrams (a, b, c), likewise from (a * token_count + b) * token_count + c,
// stored as 16 bits of its hash (never 0; 0: empty) and the cost of c
// after a, b.
struct Tables {
  const std::uint8_t* unigram_cost;     // [token_count]
  const std::uint8_t* backoff_cost;     // [token_count]
  const std::uint16_t* bigram_prints;   // [1 << bigram_bits]
  const std::uint8_t* bigram_cost;      // [1 << bigram_bits]
  const std::uint8_t* bigram_backoff;   // [1 << bigram_bits]
  const std::uint16_t* trigram_prints;  // [1 << trigram_bits]
  const std::uint8_t* trigram_cost;     // [1 << trigram_bits]
};

// Calls visit(table, count) for each table of t, a pointer to it and its
// length in elements, always in this order: the order in which the web
// page's data script holds them.
template <typename Visit>
void for_each_table(Tables& t, Visit visit) {
  visit(t.unigram_cost, std::size_t{token_count});
  visit(t.backoff_cost, std::size_t{token_count});
  visit(t.bigram_prints, std::size_t{1} << bigram_bits);
  visit(t.bigram_cost, std::size_t{1} << bigram_bits);
  visit(t.bigram_backoff, std::size_t{1} << bigram_bits);
  visit(t.trigram_prints, std::size_t{1} << trigram_bits);
  visit(t.trigram_cost, std::size_t{1} << trigram_bits);
}

// The tables are 2 MB. The programs and the library have them compiled in
// (model_data.cpp), and the lookups below reach the arrays as directly as
// if they named them. The web page's build (YVTS_LOADED_TABLES) leaves
// them out, so that its first script stays small; they come in a second
// script, loaded when a reading needs them, and load_tables hands their
// bytes over.
#ifdef YVTS_LOADED_TABLES

extern Tables loaded;

inline const Tables& tables() { return loaded; }
inline bool have_tables() { return loaded.unigram_cost != nullptr; }

#else

extern const std::uint8_t unigram_cost[token_count];
extern const std::uint8_t backoff_cost[token_count];
extern const std::uint16_t bigram_prints[1 << bigram_bits];
extern const std::uint8_t bigram_cost[1 << bigram_bits];
extern const std::uint8_t bigram_backoff[1 << bigram_bits];
extern const std::uint16_t trigram_prints[1 << trigram_bits];
extern const std::uint8_t trigram_cost[1 << trigram_bits];

inline constexpr Tables compiled{unigram_cost,   backoff_cost,   bigram_prints, bigram_cost,
                                 bigram_backoff, trigram_prints, trigram_cost};

inline const Tables& tables() { return compiled; }
inline constexpr bool have_tables() { return true; }

#endif

// What a reading that needs the tables throws when they are not there
// yet (only in the build that loads them): the caller loads them and
// converts again, and nothing drawn without them is shown.
struct Tables_missing {};

// Called where a reading begins, before any lookup.
inline void require_tables() {
  if (!have_tables()) throw Tables_missing{};
}

// The 16 bits of a key's hash that the tables keep for it, never 0.
inline std::uint16_t fingerprint(std::uint64_t hash) {
  const auto print = static_cast<std::uint16_t>((hash >> 16) & 0xFFFF);
  return print != 0 ? print : 1;
}

// The slot of the bigram (a, b), or -1 when the table lacks it.
inline int find_bigram(int a, int b) {
  const Tables& t = tables();
  const std::uint64_t key =
      static_cast<std::uint64_t>(a) * token_count + static_cast<std::uint64_t>(b);
  const std::uint64_t hash = key * hash_multiplier;
  const std::uint16_t wanted = fingerprint(hash);
  constexpr std::size_t mask = (std::size_t{1} << bigram_bits) - 1;
  for (std::size_t slot = hash >> (64 - bigram_bits);; slot = (slot + 1) & mask) {
    const std::uint16_t print = t.bigram_prints[slot];
    if (print == 0) return -1;
    if (print == wanted) return static_cast<int>(slot);
  }
}

// The cost of b after a.
inline int bigram(int a, int b) {
  const Tables& t = tables();
  const int slot = find_bigram(a, b);
  return slot >= 0 ? t.bigram_cost[slot] : t.backoff_cost[a] + t.unigram_cost[b];
}

// What a trigram after a and b needs of the bigram (a, b): its slot, or -1
// when no trigram begins with a, b.
inline int trigram_context(int a, int b) {
  const int ab = find_bigram(a, b);
  return ab >= 0 && tables().bigram_backoff[ab] != 0 ? ab : -1;
}

// The cost of c after a and b, whose trigram_context is ab.
inline int trigram(int a, int b, int c, int ab) {
  if (ab < 0) return bigram(b, c);
  const Tables& t = tables();
  const std::uint64_t key =
      (static_cast<std::uint64_t>(a) * token_count + static_cast<std::uint64_t>(b)) * token_count +
      static_cast<std::uint64_t>(c);
  const std::uint64_t hash = key * hash_multiplier;
  const std::uint16_t wanted = fingerprint(hash);
  constexpr std::size_t mask = (std::size_t{1} << trigram_bits) - 1;
  for (std::size_t slot = hash >> (64 - trigram_bits); t.trigram_prints[slot] != 0;
       slot = (slot + 1) & mask)
    if (t.trigram_prints[slot] == wanted) return t.trigram_cost[slot];
  return t.bigram_backoff[ab] + bigram(b, c);
}

}  // namespace yv::natural_model

#endif  // YVTS_MODEL_MODEL_H_

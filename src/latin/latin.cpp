#include "latin/latin.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "latin/english_words.h"
#include "model/model.h"
#include "rr/rr.h"
#include "text/text.h"

namespace yv {

#ifdef YVTS_LOADED_TABLES
english_words::Tables english_words::loaded{};
#endif

namespace {

namespace e = english_words;

// A word of the English list beside the Korean reading of its letters: the
// run reads as English when its Korean reading costs more. A word chosen
// evenly among the list's 73 000 would cost 11.2 nats; this, tuned on the
// GIMP manual and the Debian FAQ, keeps the short Korean words that are
// English too and cheap (i, do, go, an, pail 파일), and lets English words
// whose Korean reading is far-fetched (mode 모데 19 nats, you 요우 29) go.
// Weighed by the whole run, not by the syllable or the letter: an English
// word read as Korean costs little more a syllable than a rare Korean word
// (image 이막에, 9 nats a syllable), but its syllables add up, while a
// Korean word that spells English is short and common.
constexpr int english_word_cost = 13 * natural_model::cost_unit;

// The longest word that is both English and Korean that the neighbours of
// a run decide (go, do, an, but): the short words that mean something in
// both, whose Korean reading is cheap.
constexpr std::size_t longest_word_of_both = 3;

// No word of the list is longer (gen/make_english_words.py checks it); a
// longer run is no word.
constexpr std::size_t longest_word = 63;

// Compares a word of the list, up to the first byte below 32, with key
// (small letters) by small letters.
int compare_small(const char* word, std::string_view key) {
  for (char k : key) {
    if (static_cast<unsigned char>(*word) < 32) return -1;
    const char a = to_lower(*word++);
    if (a != k) return a < k ? -1 : 1;
  }
  return static_cast<unsigned char>(*word) < 32 ? 0 : 1;
}

// Whether run, whose small letters are word's, is written as word allows:
// as listed, in all capitals, or, for a word in small letters, with a
// capital first.
bool case_allows(std::string_view word, std::string_view run) {
  if (word == run) return true;
  if (std::all_of(run.begin(), run.end(), is_upper)) return true;
  if (std::any_of(word.begin(), word.end(), is_upper)) return false;
  return is_upper(run[0]) && std::none_of(run.begin() + 1, run.end(), is_upper);
}

// Whether c is a letter of a word of the list, not the byte that ends it.
constexpr bool in_word(char c) { return static_cast<unsigned char>(c) >= 32; }

// The word of a block whose own letters begin at letters, as listed, in
// word.
std::string_view spell_out(const char* block, const char* letters,
                           std::array<char, longest_word>& word) {
  std::size_t length = 0;
  for (const char* p = block;;) {
    while (in_word(*p) && length < longest_word) word[length++] = *p++;
    if (p >= letters) break;
    while (in_word(*p)) ++p;
    length = static_cast<unsigned char>(*p++) - 1u;
  }
  return {word.data(), length};
}

// A word's first two letters, first and second (a byte that is no letter
// where the word is shorter), as a number below 27 * 27 in their order:
// no letter, then a to z, as small letters.
std::size_t first_letters(char first, char second) {
  auto letter = [](char c) -> std::size_t {
    return is_letter(c) ? static_cast<std::size_t>(to_lower(c) - 'a') + 1 : 0;
  };
  const std::size_t one = letter(first);
  return one * 27 + (one == 0 ? 0 : letter(second));
}

// By a word's first two letters, the first block whose first word has
// those or later ones.
std::vector<std::uint16_t> index_blocks(const e::Tables& t) {
  std::vector<std::uint16_t> index(27 * 27 + 1);
  std::size_t b = 0;
  for (std::size_t letters = 0; letters != index.size(); ++letters) {
    while (b != t.block_count) {
      const char* word = t.letters + t.block_starts[b];
      if (first_letters(word[0], word[0] == '\0' ? '\0' : word[1]) >= letters) break;
      ++b;
    }
    index[letters] = static_cast<std::uint16_t>(b);
  }
  return index;
}

// Whether run is a word of the list itself (not in parts).
bool is_listed_word(std::string_view run) {
  if (run.empty() || run.size() > longest_word) return false;
  std::array<char, longest_word> buffer;
  for (std::size_t i = 0; i < run.size(); ++i) buffer[i] = to_lower(run[i]);
  const std::string_view key(buffer.data(), run.size());
  const auto& t = e::tables();
  // The first block whose first word is not below the key; words of the
  // key may end the block before it. Blocks of a lower first two letters
  // are all below it, of a higher above.
  static const std::vector<std::uint16_t> by_first_letters = index_blocks(t);
  const std::size_t first = first_letters(key[0], key.size() > 1 ? key[1] : '\0');
  const std::uint32_t* at = std::lower_bound(t.block_starts + by_first_letters[first],
                                             t.block_starts + by_first_letters[first + 1], key,
                                             [&](std::uint32_t start, std::string_view k) {
                                               return compare_small(t.letters + start, k) < 0;
                                             });
  std::size_t b = at == t.block_starts ? 0 : static_cast<std::size_t>(at - t.block_starts) - 1;
  // Each word is compared from where it may first differ from the key:
  // matched letters of the word before are the key's, and a word that
  // shares more than those with the word before differs from the key
  // where that word did, and is as far below it, and is skipped.
  for (; b < t.block_count; ++b) {
    const char* block = t.letters + t.block_starts[b];
    const char* p = block;
    std::size_t shared = 0, matched = 0;
    for (;;) {
      if (shared <= matched) {
        const char* letters = p;
        matched = shared;
        while (matched < key.size() && in_word(*p) && to_lower(*p) == key[matched]) {
          ++matched;
          ++p;
        }
        const bool word_ends = !in_word(*p);
        if (matched == key.size() && word_ends) {
          std::array<char, longest_word> word;
          if (case_allows(spell_out(block, letters, word), run)) return true;
        } else if (matched == key.size() || (!word_ends && to_lower(*p) > key[matched])) {
          return false;  // past the key
        }
      }
      while (in_word(*p)) ++p;
      if (*p == '\0') break;
      shared = static_cast<unsigned char>(*p++) - 1u;
    }
  }
  return false;
}

}  // namespace

bool is_english_word(std::string_view run) {
  e::require_tables();
  if (is_listed_word(run)) return true;
  // In parts, each beginning at a capital that follows a small letter.
  std::size_t begin = 0;
  bool parts = false;
  for (std::size_t i = 1; i < run.size(); ++i) {
    if (!is_upper(run[i]) || is_upper(run[i - 1])) continue;
    if (!is_listed_word(run.substr(begin, i - begin))) return false;
    begin = i;
    parts = true;
  }
  return parts && is_listed_word(run.substr(begin));
}

bool is_unlisted_capitals(std::string_view run) {
  return run.size() >= 2 && run.size() <= 4 && std::all_of(run.begin(), run.end(), is_upper) &&
         !is_listed_spelling(run);
}

bool reads_as_english(std::string_view run, std::optional<int> korean_cost) {
  // OK, PC, WAL, USB: a short word of capitals is an abbreviation, unless
  // the list holds it (JEJU). Longer ones are words on a sign (SEOUL).
  if (is_unlisted_capitals(run)) return true;
  // English writes the pronoun in a capital wherever it stands; romanized
  // Korean writes 이 in small letters, but at the start of a sentence.
  const bool dear = !korean_cost || *korean_cost > english_word_cost || run == "I";
  // Most Korean runs are settled here, by their cost, before any lookup.
  if (!dear || is_listed_spelling(run)) return false;
  return !korean_cost || is_english_word(run);
}

bool is_english_and_korean(std::string_view run, std::optional<int> korean_cost) {
  if (run.size() > longest_word_of_both || !korean_cost || *korean_cost > english_word_cost ||
      run == "I" || is_unlisted_capitals(run) || is_listed_spelling(run))
    return false;
  return is_english_word(run);
}

}  // namespace yv

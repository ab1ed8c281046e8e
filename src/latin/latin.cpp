#include "latin/latin.h"

#include <algorithm>
#include <array>
#include <cstddef>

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

// Whether run is a word of the list itself (not in parts).
bool is_listed_word(std::string_view run) {
  if (run.empty() || run.size() > longest_word) return false;
  std::array<char, longest_word> buffer;
  for (std::size_t i = 0; i < run.size(); ++i) buffer[i] = to_lower(run[i]);
  const std::string_view key(buffer.data(), run.size());
  const auto& t = e::tables();
  // The first block whose first word is not below the key; words of the
  // key may end the block before it.
  const std::uint32_t* at = std::lower_bound(t.block_starts, t.block_starts + t.block_count, key,
                                             [&](std::uint32_t start, std::string_view k) {
                                               return compare_small(t.letters + start, k) < 0;
                                             });
  std::size_t b = at == t.block_starts ? 0 : static_cast<std::size_t>(at - t.block_starts) - 1;
  // Each word is compared from where it may first differ from the key:
  // matched letters of the word before are the key's, and a word that
  // shares more than those with the word before differs from the key
  // where that word did, and is as far below it.
  std::array<char, longest_word> word;
  for (; b < t.block_count; ++b) {
    const char* p = t.letters + t.block_starts[b];
    std::size_t length = 0, matched = 0;
    for (;;) {
      const bool compare = length <= matched;
      if (compare) matched = length;
      while (static_cast<unsigned char>(*p) >= 32 && length < longest_word) word[length++] = *p++;
      if (compare) {
        while (matched < length && matched < key.size() && to_lower(word[matched]) == key[matched])
          ++matched;
        if (matched == key.size() && matched == length) {
          if (case_allows({word.data(), length}, run)) return true;
        } else if (matched == key.size() ||
                   (matched < length && to_lower(word[matched]) > key[matched])) {
          return false;  // past the key
        }
      }
      if (*p == '\0') break;
      length = static_cast<unsigned char>(*p++) - 1u;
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

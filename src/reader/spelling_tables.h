// The jamo spelling tables: every spelling the syllable reader accepts for
// an initial, a vowel, a final or a letter after the nath character, each
// record a canonical spelling with its alternatives.
#ifndef YVTS_READER_SPELLING_TABLES_H_
#define YVTS_READER_SPELLING_TABLES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace yv {

struct Spelling {
  const char* canonical;  // null in the record that ends a table
  // Read by nothing; where present it equals the first alternative.
  const char* second = nullptr;
  std::array<const char*, 3> also{};  // alternatives, the present ones first
  // Read by nothing either: 1 for sonorants; the kind of record (initial 1,
  // vowel 2, final 3, letter 4), plus 4096 where no catalogue syllable uses it.
  std::uint16_t sonorant = 0;
  std::uint16_t kind = 0;
};

// Characters that spellings may have: a to z, "@", "_", "0".
inline constexpr int spelling_chars = 29;

// The number of a spelling character in the tries below, -1 for any other.
constexpr int spelling_char_class(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c == '@') return 26;
  if (c == '_') return 27;
  if (c == '0') return 28;
  return -1;
}

// A node of a table's trie: the next node for each spelling character (0:
// none), and the record of the spelling that ends here, if one does.
struct Trie_node {
  std::array<std::uint16_t, spelling_chars> next{};
  const char* canonical = nullptr;
  std::uint8_t length = 0;
};

// A table: its records in order (the first match wins), and their
// spellings as a trie, so a match looks at each character of the text once.
struct Spelling_table {
  const Spelling* records;
  std::span<const Trie_node> trie;
};

extern const Spelling_table initial_table;
extern const Spelling_table seox_initial_table;
extern const Spelling_table vowel_table;
extern const Spelling_table seox_vowel_table;
extern const Spelling_table plain_final_table;
extern const Spelling_table compound_final_table;
extern const Spelling_table seox_final_table;
extern const Spelling_table nath_table;
extern const Spelling_table seox_nath_table;

struct Spelling_match {
  const char* canonical = nullptr;  // null: no match
  std::size_t length = 0;           // characters of the text matched
};

// The first record of the table with a spelling that the text begins with,
// trying each record's canonical spelling and then its alternatives. The
// text's first letter may be a capital; with keep_case false any may be.
Spelling_match match_spelling(const char* text, const Spelling_table& table, bool keep_case);

}  // namespace yv

#endif  // YVTS_READER_SPELLING_TABLES_H_

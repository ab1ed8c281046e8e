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
  const char* canonical;              // null in the record that ends a table
  std::array<const char*, 3> also{};  // alternatives, the present ones first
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

// The initial, vowel and final tables as one automaton over the text, made
// from their records when the program is built: a walk from a place in the
// text gives what every one of those tables matches there, as
// match_spelling gives it, so that the reader walks each place once.

// The longest spelling of those tables: a walk takes this many steps.
inline constexpr std::size_t part_walk_length = 3;

// A part of a syllable matched: the number of its canonical spelling in
// the automaton's spellings (0: no match) and the characters it covers.
struct Part_match {
  std::uint8_t part = 0;
  std::uint8_t length = 0;
};

// What the text begins with under one value of seox: the initial and the
// vowel the reader takes, and the finals in the order it tries them (seox
// finals, plain, compound), the tables that match none left out.
// Sixteen bytes, so that a state's parts are found by a shift.
struct alignas(16) Syllable_parts {
  Part_match initial;
  Part_match vowel;
  std::array<Part_match, 3> finals;
  std::uint8_t final_count = 0;
};

// A canonical spelling with NULs after it, so that it is copied in one piece.
struct Part_spelling {
  std::array<char, 4> text;
  std::uint8_t length;
};

struct Part_automaton {
  // The class of each byte: a spelling character as in spelling_char_class,
  // spelling_chars for any other; with capitals as small letters, or as
  // other characters.
  const std::uint8_t* folded_class;
  const std::uint8_t* exact_class;
  // The next state for each class, from the start at state 0. Where no
  // spelling goes on, a walk steps to a state it never leaves. 32 columns,
  // so that a row is found by a shift.
  std::span<const std::array<std::uint8_t, 32>> next;
  // What the text walked to each state gives, with seox off and on.
  std::span<const Syllable_parts> parts[2];
  std::span<const Part_spelling> spellings;
};

extern const Part_automaton part_automaton;

// The state after a walk from text: part_walk_length steps, each by the
// class of a character, the first folded, the others as keep_case says
// (with keep_case false any may be a capital); none reads past a NUL.
[[gnu::always_inline]] inline std::uint8_t walk_part_automaton(const char* text, bool keep_case) {
  const Part_automaton& a = part_automaton;
  const std::uint8_t* rest = keep_case ? a.exact_class : a.folded_class;
  std::uint8_t state = a.next[0][a.folded_class[static_cast<unsigned char>(text[0])]];
  for (std::size_t i = 1; i < part_walk_length && text[i - 1] != '\0'; ++i)
    state = a.next[state][rest[static_cast<unsigned char>(text[i])]];
  return state;
}

}  // namespace yv

#endif  // YVTS_READER_SPELLING_TABLES_H_

// The syllable reader: recognises one romanized syllable at a position of a
// line, as initial, vowel and final in their canonical spellings, deciding
// by look-ahead whether a consonant closes this syllable or opens the next.
#ifndef YVTS_READER_READER_H_
#define YVTS_READER_READER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/io.h"
#include "reader/spelling_tables.h"
#include "settings/settings.h"

namespace yv {

// What a read gives: the spelling (null when nothing reads), the characters
// consumed and the drawable flag. Both counts mean nothing without a spelling.
struct Reading {
  const char* spelling = nullptr;
  std::size_t consumed = 0;
  bool drawable = false;
  std::size_t length = 0;  // of the spelling
};

// What read_index gives: the characters the syllable takes and its index
// in the catalogue; consumed is 0 when nothing reads, index -1 when what
// reads is no catalogue syllable.
struct Indexed_reading {
  std::size_t consumed = 0;
  int index = -1;
};

// Reads syllables in one line at a time. Whether a syllable reads at a
// position depends only on the text from there to the end of the line, so
// each position's outcome is worked out once and remembered, and so is the
// walk of the spelling automaton from it: reading a whole line costs time
// linear in its length. Look-ahead nests only a few levels; deeper, the
// rest of the word is worked out from its end backwards, so no recursion
// grows with the line. The settings that reading depends on are taken at
// start_line: start it again after changing them.
class Reader {
 public:
  Reader(const Settings& settings, Sink& err);

  // Makes text (length bytes, a NUL at text[length]) the line read from now on.
  void start_line(const char* text, std::size_t length);

  // Reads a syllable at position, a place in the current line. remaining
  // counts the characters left (the true count or more; a count that runs
  // out acts as the end of the text). With initial_required the syllable
  // must begin with a consonant. The spelling stays valid until the next
  // call. Under debug5 every look-ahead step is traced to err, up to
  // trace_limit bytes a line; a note then says that the trace was cut.
  Reading read_syllable(const char* position, long remaining, bool initial_required);
  // read_syllable with no initial required, giving only what a syllable
  // drawn as its glyph needs: no spelling is made for a syllable met before.
  Indexed_reading read_index(const char* position, long remaining);

  // Plain recursion makes exponentially many calls on some words, and the
  // trace shows each of them: past this many bytes the trace of a line stops.
  static constexpr std::size_t trace_limit = std::size_t{16} << 20;

 private:
  // What is known at one position of the line: where the spelling
  // automaton's walk from there ends, and how a read there goes, for both
  // values of initial_required. The parts it takes follow from the states
  // of the positions where they begin, which lie in the same word.
  struct Outcome {
    std::uint8_t state = 0;   // of the spelling automaton
    std::uint8_t read = 0;    // the flags below
    std::uint16_t stamp = 0;  // state is valid while equal to the reader's stamp
  };
  enum : std::uint8_t {
    reads = 1,        // a syllable reads when no initial is required
    has_initial = 2,  // ... and also when one is
    final_shift = 2,  // the two bits from here: 1 + which final is taken, or 0
    worked_out = 16,  // the flags are valid
  };

  // Classes of bytes under the settings of the line.
  enum : std::uint8_t {
    ends_after_vowel = 1,  // a boundary after an initial or a vowel ("@" goes on)
    ends_after_final = 2,  // a boundary after a final
    word_letter = 4,       // a spelling of these tables may begin with it
  };

  // What reads look at, taken out of the reader once for each, so that it
  // stays in registers while the memo is written.
  struct Line_view {
    const char* text;
    const std::uint8_t* classes;  // byte_class_
    const Syllable_parts* parts;  // of the automaton's states under seox
    long limit;
  };
  Line_view view(long limit) const;
  Outcome& at(std::size_t x);
  template <typename State_at, typename Lookahead>
  static std::uint8_t read_steps(const Line_view& line, std::size_t x, std::uint8_t state,
                                 bool initial_required, State_at&& state_at, Lookahead&& lookahead);
  bool reads_at(std::size_t x, bool initial_required) const;
  std::uint8_t outcome(std::size_t x, long limit, int depth);
  // Drops everything known; outcomes will assume the text ends at limit.
  void forget(long limit);
  void fill(std::size_t x, long limit);
  Outcome work_out(std::size_t x, long limit);
  // The outcome of a read at x, worked out when it is not known, and traced.
  Outcome read_at(std::size_t x, long remaining, bool initial_required);
  // The parts of the syllable that a read at x with outcome o takes, and
  // the characters they cover.
  struct Parts {
    Part_match part[3];  // initial, vowel, final
    std::size_t consumed;
  };
  Parts parts_of(std::size_t x, Outcome o) const;
  // Copies the parts' spellings to syllable_; returns the spelling's length.
  std::size_t spell(const Parts& parts);
  // The catalogue's index of the syllable spelled by the parts.
  int index_of(const Parts& parts);
  void trace(std::size_t x, bool initial_required, long limit);
  // Writes bytes of the trace, as far as the line's limit lets it.
  void write_trace(std::string_view bytes);

  const Settings& settings_;
  Sink& err_;
  const char* line_ = "";
  std::size_t length_ = 0;
  std::vector<Outcome> memo_;
  std::uint16_t stamp_ = 1;
  long memo_limit_ = -1;  // the end of text that the memo's outcomes assume
  bool keep_case_ = false;
  const Syllable_parts* parts_ = part_automaton.parts[0].data();  // the states' under seox
  std::array<std::uint8_t, 256> byte_class_{};
  // The reading key that byte_class_ is made for.
  Reading_key byte_class_key_;
  bool byte_classes_made_ = false;
  std::size_t traced_ = 0;  // bytes of this line's trace written
  bool trace_cut_ = false;
  std::string trace_buffer_;  // written to err_ in large pieces
  char syllable_[20] = {};
  // The catalogue's index of the syllables spelled lately, by their parts:
  // a text uses a few hundred, and a lookup by the parts costs less than
  // one by the spelling.
  struct Known_syllable {
    std::uint32_t parts = ~std::uint32_t{0};
    int index = -1;
  };
  std::array<Known_syllable, 1024> known_syllables_{};
};

// Reads a letter written after the nath character, such as "*ng": its
// canonical spelling (the table's own string), the characters consumed with
// the nath character; drawable is always 0.
Reading read_nath(const Settings& settings, const char* position);

// True when the character at position ends a romanized word: any
// non-letter (with at_continues, "@" excepted), the delim character, and,
// with capitals_end, a capital.
bool is_boundary(const Settings& settings, const char* position, bool capitals_end,
                 bool at_continues);

// Letters from position, other than the delim character, capitals included.
std::size_t letter_run_length(const Settings& settings, const char* position);

// Capitals A to Z in a row from position.
std::size_t count_capitals(const char* position);

}  // namespace yv

#endif  // YVTS_READER_READER_H_

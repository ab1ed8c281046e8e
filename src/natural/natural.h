// The natural reading mode: splits a run of romanized letters into the
// syllables a Korean reader would see in it. Of all the ways the spelling
// tables can read the run, it takes the one that a model of Korean
// (model.h, built from Debian's hunspell-ko) finds most likely, with a
// preference for catalogue syllables and canonical spellings.
#ifndef YVTS_NATURAL_NATURAL_H_
#define YVTS_NATURAL_NATURAL_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lattice/lattice.h"

namespace yv {

// One syllable of a split: how many letters of the run it covers, and its
// spelling, the canonical spellings of its parts joined (the catalogue's
// form when it is a catalogue syllable).
struct Natural_syllable {
  std::uint8_t letters = 0;
  std::uint8_t length = 0;  // of the spelling
  std::array<char, 12> spelling{};
  std::string_view view() const { return {spelling.data(), length}; }
};

// Splits runs, by the search that the readings share (lattice/lattice.h)
// over the syllables the spelling tables find. It keeps its work areas
// from one run to the next, so that it allocates only for a run longer
// than any before. (The converter keeps the words it has read, so a word
// that comes back is not split again.)
class Natural_reader : private Lattice {
 public:
  // The most likely split of run into syllables that each read as
  // [initial] vowel [final], by any spelling of the tables (with seox the
  // extra ones too), together covering the run exactly. Returns false,
  // with out empty, when no such split exists. cost, when given, receives
  // the split's cost in the model's units (natural_model::cost_unit a
  // nat), for weighing the run against other readings of it. Time is
  // linear in the run. Where the model is loaded at run time (model.h),
  // throws natural_model::Tables_missing until it is.
  // REQUIRES: run holds ASCII letters only, of either case.
  bool split(std::string_view run, bool seox, std::vector<Natural_syllable>& out,
             int* cost = nullptr);

 private:
  // A spelling of an initial, a vowel or a final found at a position.
  struct Part {
    const char* canonical;
    std::uint8_t letters;
    std::int8_t jamo;       // its number in the catalogue's order; unnamed_jamo (seox)
    std::uint8_t spelling;  // 0: canonically; 1: with voiced letters (g for k); 2: otherwise
  };

  void find_parts(bool seox);
  std::pair<std::uint32_t, std::uint32_t> parts_at(std::size_t p, std::size_t kind) const;
  // Every syllable [initial] vowel [final] whose letters begin at position.
  void candidates_at(std::size_t position, Lattice_candidates& out) override;

  // What a node of a spelling table's trie says of the letters that lead
  // to it: the jamo's number and how it is spelled, as parts_ keep them.
  struct Node_fact {
    std::int8_t jamo = unnamed_jamo;
    std::uint8_t spelling = 0;
    bool known = false;
  };

  // By kind, by table (the seox table, the plain one, the compound finals),
  // by node: filled as nodes are met.
  std::array<std::array<std::vector<Node_fact>, 3>, 3> facts_;

  std::string text_;  // the run in small letters
  std::vector<Part> parts_;
  std::vector<std::uint32_t> part_starts_;  // by position and kind: where its parts begin
  // By a candidate's mark: its initial, vowel and final in parts_ (none:
  // no initial, no final).
  std::vector<std::array<std::uint32_t, 3>> candidate_parts_;
  Lattice_search search_;
  std::vector<Lattice_step> path_;
};

}  // namespace yv

#endif  // YVTS_NATURAL_NATURAL_H_

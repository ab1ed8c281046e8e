// The Revised Romanization read by ear: a run of letters written as Korean
// is pronounced (gamsahamnida, gachi, hangugeo) read back as the Hangul
// syllables it most likely spells (감사합니다, 같이, 한국어). The standard
// pronunciation rules, inverted, give every spelling the letters can
// stand for; the syllable model of the natural reading mode (model.h)
// chooses among them; a short hand-made list (names.txt) of spellings by
// convention (Lee, Park, Seoul) comes first.
#ifndef YVTS_RR_RR_H_
#define YVTS_RR_RR_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lattice/lattice.h"

namespace yv {

// One syllable of a reading: the Hangul syllable (U+AC00 to U+D7A3) and how
// many letters of the run it is drawn for, split where it is heard
// (같이 from gachi: 2 and 3); the letters of a reading add up to its run's.
struct Rr_syllable {
  char32_t syllable;
  std::uint8_t letters;
};

// Whether run, ASCII letters, is a spelling of the hand-made list (Lee,
// Park, Seoul, taekwondo), as the reader takes it: letters compared
// without regard to case, and an entry spelled with a capital matched only
// by a run that begins with one.
bool is_listed_spelling(std::string_view run);

// Reads runs, by the search that the readings share (lattice/lattice.h)
// over the syllables the rules give. It keeps its work areas from one run
// to the next, so that it allocates only for a run that needs more room
// than any before. A run's reading depends on its letters alone.
class Rr_reader : private Lattice {
 public:
  // Reads run as the Revised Romanization written by ear: the listed
  // spelling, else the most likely of the syllables whose pronunciation
  // the letters write. Returns false, with out empty, when no reading
  // covers the run. cost, when given, receives the reading's cost in the
  // model's units (natural_model::cost_unit a nat; 0 for a listed
  // spelling), for weighing the run against other readings of it. Time is
  // linear in the run.
  // Where the model is loaded at run time (model/model.h), throws
  // natural_model::Tables_missing until it is.
  // REQUIRES: run holds ASCII letters only, of either case.
  bool read(std::string_view run, std::vector<Rr_syllable>& out, int* cost = nullptr);

 private:
  // A spelling found at a position: a vowel, a first initial, a last final,
  // or where one syllable meets the next (a final and the next initial as
  // heard together), with the extra cost of its spelling.
  struct Part {
    std::int8_t jamo;       // vowel, initial or final; a junction's final
    std::int8_t initial;    // a junction's next initial
    std::uint8_t letters;   // all its letters
    std::uint8_t kept;      // of a junction: the letters its final keeps
    std::int16_t cost;
    std::uint8_t shape;  // a vowel's: the syllables it is read in
  };

  void find_parts();
  // The syllables whose vowel begins at position: its initial passed on
  // by the junction before, each vowel there, and each junction after it
  // (or the run's end, by each final heard there).
  void candidates_at(std::size_t position, Lattice_candidates& out) override;

  std::string text_;  // the run in small letters
  std::vector<Part> parts_;
  // By position: where its vowels, junctions and finals begin in parts_.
  std::vector<std::uint32_t> vowels_, junctions_, ends_;
  std::vector<Lattice_start> starts_;  // the first initials of the run
  std::vector<Lattice_arc> group_;     // the candidates of one vowel
  Lattice_search search_;
  std::vector<Lattice_step> path_;
};

}  // namespace yv

#endif  // YVTS_RR_RR_H_

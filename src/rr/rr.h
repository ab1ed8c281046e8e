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

// Reads runs. It keeps its work areas from one run to the next, so that it
// allocates only for a run that needs more room than any before. A run's
// reading depends on its letters alone.
class Rr_reader {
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
  };
  // The best reading found of the run's start up to the vowel of a
  // syllable: the two syllables before it (tokens of the model, 0 a word
  // boundary), its initial, where its letters begin, and how it got there.
  struct State {
    std::uint16_t prev;
    std::uint16_t token;
    std::int8_t initial;
    std::uint32_t begin;
    std::int32_t cost;
    std::uint32_t from;   // the state before, in done_; none at the run's start
    std::uint16_t made;   // the syllable the step from there made whole (a token)
    std::uint32_t end;    // where that syllable's letters end
  };

  void find_parts();
  bool search(std::vector<Rr_syllable>& out, int* cost);

  std::string text_;  // the run in small letters
  std::vector<Part> parts_;
  // By position: where its vowels, junctions and finals begin in parts_.
  std::vector<std::uint32_t> vowels_, junctions_, ends_;
  std::vector<Part> initials_;  // at the run's start
  std::vector<State> pending_;  // states of the next few positions
  std::vector<std::uint8_t> pending_count_;
  std::vector<int> best_ahead_;
  std::vector<State> done_;  // states of positions passed, for the way back
};

}  // namespace yv

#endif  // YVTS_RR_RR_H_

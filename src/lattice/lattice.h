// The search that the readings of a run of letters share (-natural, -rr).
// A reading offers, at each position of the run that a path reaches, its
// candidate syllables there: the spellings its tables find, each with the
// cost of its spelling. The search takes the likeliest path of candidates
// that covers the run, costed by the syllable model (model/model.h) beside
// the candidates' own costs. A new reading brings its tables and costs,
// not a search of its own.
#ifndef YVTS_LATTICE_LATTICE_H_
#define YVTS_LATTICE_LATTICE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "data/catalogue.h"

namespace yv {

// A jamo of a candidate that is none of the catalogue's (a spelling of
// seox's tables): its syllable is the model's other_syllable.
inline constexpr std::int8_t unnamed_jamo = -1;
// The initial of a group whose syllables take it from the candidate
// before them, which heard it together with its own final: the Revised
// Romanization writes 같이 as "ga" + "chi", where "ch" is the final ㅌ
// and the initial ㅇ after it.
inline constexpr std::int8_t passed_initial = -2;
// What a candidate passes on that passes no initial on.
inline constexpr std::int8_t no_initial = -1;

// A candidate syllable: its group's initial and vowel, and this final.
struct Lattice_arc {
  std::uint32_t to;          // the position after its letters
  std::uint32_t mark;        // the reading's own, handed back with the path
  std::int16_t cost;         // of its spelling, beyond the model's
  std::int8_t final;         // its final (final_none, unnamed_jamo)
  std::int8_t next_initial;  // the initial it passes on, or no_initial
  // Whether it ends the run (to is the run's length) and the end of the
  // word is weighed with it at once, after every path it may follow. A
  // candidate that reaches the end without closing it joins the few paths
  // kept there, as at any position, and the end is weighed after those.
  bool closes;
};

class Lattice_search;

// Where a reading hands the search its candidates at a position, a group
// of one initial and vowel at a time.
class Lattice_candidates {
 public:
  // Weighs the candidates, of initial (unnamed_jamo, passed_initial) and
  // vowel (unnamed_jamo), after every path that reaches the position: after
  // one path in turn, so that the model is asked once for each final.
  void add(int initial, int vowel, std::span<const Lattice_arc> arcs);

 private:
  friend class Lattice_search;
  explicit Lattice_candidates(Lattice_search& search) : search_(search) {}
  Lattice_search& search_;
};

// What a reading gives the search.
class Lattice {
 public:
  // Hands out the candidates whose letters begin at position (before the
  // run's end), in the order the search is to weigh them: of two paths of
  // equal cost, the one found first is kept. Each reaches less than
  // Lattice_search::ring positions ahead.
  virtual void candidates_at(std::size_t position, Lattice_candidates& out) = 0;

 protected:
  ~Lattice() = default;
};

// Where a path may begin: at a position, with the initial passed on to the
// first syllable (no_initial when it has its own), at a cost.
struct Lattice_start {
  std::uint32_t position;
  std::int8_t initial;
  std::int16_t cost;
};

// A reading's costs for the search, in the model's units
// (natural_model::cost_unit a nat).
struct Lattice_costs {
  int non_catalogue;  // a syllable outside the 2350 of the catalogue
  // A word that ends inside the run, before another (a compound, or a noun
  // and the verb it makes), beyond the model's cost of ending it there.
  int inner_boundary;
  // The paths kept at a position: its cheapest few, none that costs this
  // much more than the cheapest (it would take an unlikely run of luck to
  // come back).
  int beam;
  std::size_t paths_per_position;  // at most Lattice_search::max_paths
};

// A syllable of the path found: its candidate's mark, and the model's
// token of the syllable (natural_model::syllable_token, other_syllable).
struct Lattice_step {
  std::uint32_t mark;
  std::uint16_t token;
};

// Finds paths. It keeps its work areas from one run to the next, so that
// it allocates only for a run that needs more room than any before.
class Lattice_search {
 public:
  static constexpr std::size_t max_paths = 16;
  // Positions whose paths are kept ahead of the one being extended.
  static constexpr std::size_t ring = 16;

  // The likeliest path of candidates from one of starts to the end of a
  // run of length letters: its syllables into path, the first first, and
  // its cost (the model's, with the end of the last word, and the
  // candidates') into cost. A word may end inside the run. Returns false,
  // with path empty, when no path covers the run. Time is linear in the
  // run.
  // REQUIRES: the model's tables are there (natural_model::require_tables).
  bool find(Lattice& lattice, std::size_t length, std::span<const Lattice_start> starts,
            const Lattice_costs& costs, std::vector<Lattice_step>& path, int& cost);

 private:
  friend class Lattice_candidates;

  // The best path found from a start up to a position that ends in the
  // syllable tokens prev and token (0: a word's boundary) and passes
  // initial on.
  struct State {
    std::uint16_t prev;
    std::uint16_t token;
    std::int8_t initial;
    std::int32_t cost;
    std::uint32_t from;  // the state before, in done_; none at a start
    std::uint32_t mark;  // of the candidate that made token
  };
  struct Priced {
    int token;
    int cost;  // of the spelling and beyond the catalogue
  };

  // The steps of the search, in order.
  void start(const Lattice_costs& costs);
  void offer(std::size_t position, const State& s);
  void find_worst(std::size_t slot);
  std::pair<std::uint32_t, std::uint32_t> settle(std::size_t position);
  void extend(int initial, int vowel, std::span<const Lattice_arc> arcs);
  void price(int initial, int vowel, std::span<const Lattice_arc> arcs);
  template <typename Model>
  void weigh(const State& s, std::uint32_t k, const Lattice_arc& arc, const Priced& p,
             Model&& model);
  const State* best_at_end(std::size_t length);
  void trace_back(const State& best, std::vector<Lattice_step>& path) const;

  Lattice_costs costs_{};
  std::uint32_t first_ = 0, last_ = 0;  // the settled states being extended, in done_
  std::vector<Priced> priced_;          // a group's candidates, for one initial
  std::vector<State> pending_;          // states of the positions ahead, by ring slot
  std::array<std::uint8_t, ring> pending_count_{};
  std::array<int, ring> best_ahead_{};  // by ring slot: its cheapest state
  // By ring slot, of a full position: its worst state, and what it costs.
  std::array<std::uint8_t, ring> worst_{};
  std::array<int, ring> worst_cost_{};
  std::vector<State> done_;             // states of positions passed, for the way back
  // The trigram contexts of the states settled at a position, and of those
  // that end a word there.
  std::array<int, 2 * max_paths> contexts_{};
  // The model's cost of each final's syllable after one state in one group,
  // valid where its stamp is the current one.
  std::array<int, final_count + 1> model_cost_{};  // by final + 1: unnamed_jamo first
  std::array<std::uint64_t, final_count + 1> model_stamp_{};
  std::uint64_t stamp_ = 0;
  State best_{};  // the best way to the run's end found so far
};

}  // namespace yv

#endif  // YVTS_LATTICE_LATTICE_H_

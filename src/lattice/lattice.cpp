#include "lattice/lattice.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "model/model.h"

namespace yv {

namespace m = natural_model;

namespace {

constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
constexpr int unbounded = std::numeric_limits<int>::max();

}  // namespace

// Viterbi's search over the positions of the run: each position's states
// are settled once every candidate that ends there has been offered, and
// then extended by every candidate that begins there.
bool Lattice_search::find(Lattice& lattice, std::size_t length,
                          std::span<const Lattice_start> starts, const Lattice_costs& costs,
                          std::vector<Lattice_step>& path, int& cost) {
  path.clear();
  start(costs);
  for (const Lattice_start& s : starts) offer(s.position, {0, 0, s.initial, s.cost, none, 0});
  Lattice_candidates candidates(*this);
  for (std::size_t i = 0; i < length; ++i) {
    if (pending_count_[i % ring] == 0) continue;
    std::tie(first_, last_) = settle(i);
    lattice.candidates_at(i, candidates);
  }
  const State* best = best_at_end(length);
  if (best == nullptr) return false;
  trace_back(*best, path);
  cost = best->cost;
  return true;
}

void Lattice_search::start(const Lattice_costs& costs) {
  costs_ = costs;
  pending_.resize(ring * costs.paths_per_position);
  pending_count_.fill(0);
  best_ahead_.fill(unbounded);
  done_.clear();
  best_ = {0, 0, no_initial, unbounded, none, 0};
}

// Keeps the state at a position if it is the best with its two tokens and
// the initial it passes on, or better than the worst of a full position.
inline void Lattice_search::offer(std::size_t position, const State& s) {
  const std::size_t slot = position % ring;
  State* at = &pending_[slot * costs_.paths_per_position];
  std::uint8_t& count = pending_count_[slot];
  best_ahead_[slot] = std::min(best_ahead_[slot], s.cost);
  const bool full = count == costs_.paths_per_position;
  // A full position keeps nothing that costs its worst or more: a state
  // with the same tokens there costs no more than the worst either.
  if (full && s.cost >= worst_cost_[slot]) return;
  for (State* q = at; q != at + count; ++q) {
    if (q->token == s.token && q->prev == s.prev && q->initial == s.initial) {
      if (s.cost < q->cost) {
        *q = s;
        if (full) find_worst(slot);
      }
      return;
    }
  }
  if (!full) {
    at[count++] = s;
    if (count == costs_.paths_per_position) find_worst(slot);
  } else {
    at[worst_[slot]] = s;
    find_worst(slot);
  }
}

// The first of a full position's states that costs the most.
void Lattice_search::find_worst(std::size_t slot) {
  const State* at = &pending_[slot * costs_.paths_per_position];
  std::size_t worst = 0;
  for (std::size_t q = 1; q < costs_.paths_per_position; ++q)
    if (at[q].cost > at[worst].cost) worst = q;
  worst_[slot] = static_cast<std::uint8_t>(worst);
  worst_cost_[slot] = at[worst].cost;
}

// Moves the states of a position that lie within the beam of its cheapest
// into done_, the cheapest first (so that the best ahead is known early,
// and what could not come within the beam of it is not looked up), with
// their trigram contexts; and, for each initial passed on, the best of
// them ended as a word there. Returns where they lie in done_.
std::pair<std::uint32_t, std::uint32_t> Lattice_search::settle(std::size_t position) {
  const std::size_t slot = position % ring;
  std::uint8_t& count = pending_count_[slot];
  const auto first = static_cast<std::uint32_t>(done_.size());
  const State* at = &pending_[slot * costs_.paths_per_position];
  int cheapest = at[0].cost;
  for (const State* s = at; s != at + count; ++s) cheapest = std::min(cheapest, s->cost);
  for (const State* s = at; s != at + count; ++s)
    if (s->cost <= cheapest + costs_.beam) done_.push_back(*s);
  count = 0;
  best_ahead_[slot] = unbounded;
  std::sort(done_.begin() + first, done_.end(),
            [](const State& a, const State& b) { return a.cost < b.cost; });
  // A word may end inside the run: the best state that ends a syllable
  // here also goes on as one that ends a word, at the model's cost of
  // ending it there and the cost of an inner boundary. The model counts no
  // trigram across a boundary, so what follows costs the same after any
  // word: one such state for each initial passed on is enough, and it is a
  // new word's start, as at the run's start.
  const auto settled = static_cast<std::uint32_t>(done_.size());
  for (std::uint32_t k = first; k != settled; ++k) {
    const State s = done_[k];
    contexts_[k - first] = m::trigram_context(s.prev, s.token);
    if (s.token == 0) continue;
    const int ended =
        s.cost + m::trigram(s.prev, s.token, 0, contexts_[k - first]) + costs_.inner_boundary;
    if (ended > cheapest + costs_.beam) continue;
    auto same = std::find_if(done_.begin() + settled, done_.end(),
                             [&](const State& q) { return q.initial == s.initial; });
    if (same == done_.end())
      done_.push_back({0, 0, s.initial, ended, k, 0});
    else if (ended < same->cost)
      *same = {0, 0, s.initial, ended, k, 0};
  }
  const int word_start = m::trigram_context(0, 0);
  for (std::uint32_t k = settled; k != done_.size(); ++k) contexts_[k - first] = word_start;
  return {first, static_cast<std::uint32_t>(done_.size())};
}

void Lattice_candidates::add(int initial, int vowel, std::span<const Lattice_arc> arcs) {
  search_.extend(initial, vowel, arcs);
}

// Offers, after each settled state of the position (done_[first_..last_)),
// the candidates of one group, or weighs them against the best way to the
// run's end.
void Lattice_search::extend(int initial, int vowel, std::span<const Lattice_arc> arcs) {
  if (priced_.size() < arcs.size()) priced_.resize(arcs.size());
  int priced_for = passed_initial;  // none yet
  if (initial != passed_initial) {
    price(initial, vowel, arcs);
    priced_for = initial;
  }
  for (std::uint32_t k = first_; k != last_; ++k) {
    const State& s = done_[k];
    const int context = contexts_[k - first_];
    if (initial == passed_initial && s.initial != priced_for) {
      price(s.initial, vowel, arcs);
      priced_for = s.initial;
    }
    if (arcs.size() == 1) {
      weigh(s, k, arcs[0], priced_[0],
            [&](int, int token) { return m::trigram(s.prev, s.token, token, context); });
      continue;
    }
    ++stamp_;
    for (std::size_t a = 0; a != arcs.size(); ++a)
      weigh(s, k, arcs[a], priced_[a], [&](int final, int token) {
        const auto f = static_cast<std::size_t>(final + 1);
        if (model_stamp_[f] != stamp_) {
          model_stamp_[f] = stamp_;
          model_cost_[f] = m::trigram(s.prev, s.token, token, context);
        }
        return model_cost_[f];
      });
  }
}

// The tokens of a group's candidates with this initial, and their costs:
// their spellings', and a syllable's outside the catalogue.
inline void Lattice_search::price(int initial, int vowel, std::span<const Lattice_arc> arcs) {
  for (std::size_t a = 0; a != arcs.size(); ++a) {
    Priced& p = priced_[a];
    p.cost = arcs[a].cost;
    const Jamo jamo{initial, vowel, arcs[a].final};
    if (jamo.initial >= 0 && jamo.vowel >= 0 && jamo.final >= 0) {
      p.token = m::syllable_token(jamo);
      if (!is_catalogue_syllable(jamo)) p.cost += costs_.non_catalogue;
    } else {
      p.token = m::other_syllable;
      p.cost += costs_.non_catalogue;
    }
  }
}

// Weighs a candidate, priced p, after the state done_[k], s, asking
// model(final, token) for the model's cost of its syllable after s: a
// closing one against the best way to the run's end, any other by
// offering it where it ends.
template <typename Model>
inline void Lattice_search::weigh(const State& s, std::uint32_t k, const Lattice_arc& arc,
                                  const Priced& p, Model&& model) {
  const int c = s.cost + p.cost;
  if (arc.closes) {
    if (c >= best_.cost) return;
    const int ended = c + model(arc.final, p.token) +
                      m::trigram(s.token, p.token, 0, m::trigram_context(s.token, p.token));
    if (ended < best_.cost)
      best_ = {s.token, static_cast<std::uint16_t>(p.token), no_initial, ended, k, arc.mark};
    return;
  }
  // Past the beam of the best ahead, whatever the model says, or once it
  // has spoken: it would not be settled there.
  const int best_ahead = best_ahead_[arc.to % ring];
  if (c - costs_.beam > best_ahead) return;
  const int total = c + model(arc.final, p.token);
  if (total - costs_.beam > best_ahead) return;
  offer(arc.to, {s.token, static_cast<std::uint16_t>(p.token), arc.next_initial, total, k,
                 arc.mark});
}

// The best way to the run's end: by a closing candidate, or by a state
// kept at the end, with the cost of ending the word there; null when
// neither is.
const Lattice_search::State* Lattice_search::best_at_end(std::size_t length) {
  const std::size_t slot = length % ring;
  const State* at = &pending_[slot * costs_.paths_per_position];
  for (const State* s = at; s != at + pending_count_[slot]; ++s) {
    if (s->token == 0) continue;
    const int c = s->cost + m::trigram(s->prev, s->token, 0, m::trigram_context(s->prev, s->token));
    if (c < best_.cost) {
      best_ = *s;
      best_.cost = c;
    }
  }
  return best_.from == none ? nullptr : &best_;
}

// The syllables of the path that ends in the state, from the first.
void Lattice_search::trace_back(const State& best, std::vector<Lattice_step>& path) const {
  for (const State* s = &best; s->from != none; s = &done_[s->from]) {
    if (s->token == 0) continue;  // a word's end inside the run
    path.push_back({s->mark, s->token});
  }
  std::reverse(path.begin(), path.end());
}

}  // namespace yv

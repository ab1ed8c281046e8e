#include "natural/natural.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "data/catalogue.h"
#include "model/model.h"
#include "reader/spelling_tables.h"
#include "text/text.h"

namespace yv {

namespace m = natural_model;

namespace {

constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
enum Kind { initial_kind, vowel_kind, final_kind, kinds };

// Costs beside the model's, in its units: a part written in an alternative
// spelling (the writer of "geul" means "keul", but most text spells
// canonically), less when it is only voiced letters for plain ones (g, d, b
// for k, t, p, as the Revised Romanization writes them, which text in the
// canonical spelling never has but in "ng"), and a syllable outside the
// catalogue.
constexpr int alternative_cost = 6 * m::cost_unit;
constexpr int voiced_cost = 2 * m::cost_unit;
constexpr int non_catalogue_cost = 20 * m::cost_unit;
// A word that ends inside a run, before another word (a compound, or a
// noun and the verb it makes, 변형 + 시키다), costs this beyond the model's
// cost of ending it there: a run is most often one word with its ending.
constexpr int inner_boundary_cost = 6 * m::cost_unit;

// A syllable spans at most 2 + 3 + 3 letters, so the states of the next
// few positions (Natural_reader::ring of them) are all a split needs
// ahead; each keeps its best few (Natural_reader::states_per_position).
// A state that costs this much more than the best at its position is not
// carried on: it would take an unlikely run of luck to come back.
constexpr int beam = 12 * m::cost_unit;

constexpr int silent_initial = 11;  // the catalogue's number of the empty initial

// Whether text spells canonical with voiced letters where it has plain
// ones, g, d, b for k, t, p, and is otherwise the same ("g" for "k", "lg"
// for "lk"): the spelling of the Revised Romanization.
bool voiced_spelling(const char* text, const char* canonical, std::size_t letters) {
  for (std::size_t i = 0; i < letters; ++i) {
    const char t = text[i], c = canonical[i];
    if (c == '\0') return false;
    if (t != c && !((t == 'g' && c == 'k') || (t == 'd' && c == 't') || (t == 'b' && c == 'p')))
      return false;
  }
  return canonical[letters] == '\0';
}

}  // namespace

// Every spelling of each table that stands at each position, not only the
// one the syllable reader would take: the trie of a table gives them all.
void Natural_reader::find_parts(bool seox) {
  const std::size_t n = text_.size();
  parts_.clear();
  part_starts_.assign(n * kinds + 1, 0);
  const Spelling_table* tables[kinds][3] = {
      {seox ? &seox_initial_table : nullptr, &initial_table, nullptr},
      {seox ? &seox_vowel_table : nullptr, &vowel_table, nullptr},
      {seox ? &seox_final_table : nullptr, &plain_final_table, &compound_final_table}};
  for (std::size_t p = 0; p < n; ++p) {
    for (int kind = 0; kind < kinds; ++kind) {
      part_starts_[p * kinds + kind] = static_cast<std::uint32_t>(parts_.size());
      for (int slot = 0; slot < 3; ++slot) {
        const Spelling_table* table = tables[kind][slot];
        if (table == nullptr) continue;
        std::size_t node = 0;
        for (std::size_t i = p; i < n; ++i) {
          node = table->trie[node].next[spelling_char_class(text_[i])];
          if (node == 0) break;
          const Trie_node& t = table->trie[node];
          if (t.canonical == nullptr) continue;
          const std::size_t letters = i - p + 1;
          // A node stands for one path of letters, so what it says of them
          // is worked out once.
          std::vector<Node_fact>& facts = facts_[kind][slot];
          if (facts.empty()) facts.resize(table->trie.size());
          Node_fact& fact = facts[node];
          if (!fact.known) {
            const bool canonical = std::strlen(t.canonical) == letters &&
                                   std::memcmp(t.canonical, text_.data() + p, letters) == 0;
            fact.spelling = canonical                                                 ? 0
                            : voiced_spelling(text_.data() + p, t.canonical, letters) ? 1
                                                                                      : 2;
            fact.jamo = static_cast<std::int8_t>(
                kind == initial_kind ? jamo_number(initial_roman, t.canonical)
                : kind == vowel_kind ? jamo_number(vowel_roman, t.canonical)
                                     : jamo_number(final_roman, t.canonical));
            fact.known = true;
          }
          parts_.push_back(
              {t.canonical, static_cast<std::uint8_t>(letters), fact.jamo, fact.spelling});
        }
      }
    }
  }
  part_starts_[n * kinds] = static_cast<std::uint32_t>(parts_.size());
}

// The search is Viterbi's over positions of the run: each position's
// states are settled once every syllable that ends there has been offered,
// and then extended by every syllable that begins there.
bool Natural_reader::split(std::string_view run, bool seox, std::vector<Natural_syllable>& out,
                           int* cost) {
  m::require_tables();
  out.clear();
  if (cost != nullptr) *cost = 0;
  const std::size_t n = run.size();
  text_.assign(run);
  for (char& c : text_) c = to_lower(c);
  find_parts(seox);
  start_search();
  for (std::size_t i = 0; i < n; ++i) {
    if (pending_count_[i % ring] == 0) continue;
    const auto [first, last] = settle(i);
    extend(i, first, last);
  }
  int best_cost = 0;
  const State* best = best_at_end(n, best_cost);
  if (best == nullptr || n == 0) return false;
  trace_back(*best, out);
  if (cost != nullptr) *cost = best_cost;
  return true;
}

void Natural_reader::start_search() {
  pending_.resize(ring * states_per_position);
  pending_count_.assign(ring, 0);
  best_ahead_.fill(std::numeric_limits<int>::max());
  done_.clear();
  pending_[0] = {0, 0, 0, none, {none, none, none}};
  pending_count_[0] = 1;
}

// Keeps the state at position e if it is the best with its two tokens, or
// better than the worst of a full position.
void Natural_reader::offer(std::size_t e, const State& s) {
  State* at = &pending_[(e % ring) * states_per_position];
  std::uint8_t& count = pending_count_[e % ring];
  best_ahead_[e % ring] = std::min(best_ahead_[e % ring], s.cost);
  State* worst = nullptr;
  for (State* q = at; q != at + count; ++q) {
    if (q->token == s.token && q->prev == s.prev) {
      if (s.cost < q->cost) *q = s;
      return;
    }
    if (worst == nullptr || q->cost > worst->cost) worst = q;
  }
  if (count < states_per_position) {
    at[count++] = s;
  } else if (s.cost < worst->cost) {
    *worst = s;
  }
}

// Moves the states of position i that lie within the beam of its cheapest
// into done_, the cheapest first (so that the best ahead is known early,
// and what could not come within the beam of it is not looked up), with
// their trigram contexts; and the state that ends a word there. Returns
// where they lie in done_.
std::pair<std::uint32_t, std::uint32_t> Natural_reader::settle(std::size_t i) {
  std::uint8_t& count = pending_count_[i % ring];
  const auto first = static_cast<std::uint32_t>(done_.size());
  const State* at = &pending_[(i % ring) * states_per_position];
  int cheapest = at[0].cost;
  for (const State* s = at; s != at + count; ++s) cheapest = std::min(cheapest, s->cost);
  for (const State* s = at; s != at + count; ++s)
    if (s->cost <= cheapest + beam) done_.push_back(*s);
  count = 0;
  best_ahead_[i % ring] = std::numeric_limits<int>::max();
  std::sort(done_.begin() + first, done_.end(),
            [](const State& a, const State& b) { return a.cost < b.cost; });
  for (std::uint32_t from = first; from != done_.size(); ++from)
    contexts_[from - first] = m::trigram_context(done_[from].prev, done_[from].token);
  // A word may end inside the run (a compound, or a noun and the verb it
  // makes): the best state that ends a syllable here also goes on as one
  // that ends a word, at the model's cost of ending it and the cost of an
  // inner boundary. The model counts no trigram across a boundary, so what
  // follows costs the same after any word: one such state is enough, and
  // it is a new word's start, as at the run's start.
  if (i > 0) {
    int ended = std::numeric_limits<int>::max();
    std::uint32_t ended_from = none;
    for (std::uint32_t from = first; from != done_.size(); ++from) {
      const State& s = done_[from];
      const int c = s.cost + m::trigram(s.prev, s.token, 0, contexts_[from - first]);
      if (c < ended) {
        ended = c;
        ended_from = from;
      }
    }
    if (ended + inner_boundary_cost <= cheapest + beam) {
      contexts_[done_.size() - first] = m::trigram_context(0, 0);
      done_.push_back({0, 0, ended + inner_boundary_cost, ended_from, {none, none, none}});
    }
  }
  return {first, static_cast<std::uint32_t>(done_.size())};
}

// The parts that begin at position p, of a kind: where they lie in parts_.
std::pair<std::uint32_t, std::uint32_t> Natural_reader::parts_at(std::size_t p, int kind) const {
  if (p >= text_.size()) return {0, 0};
  return {part_starts_[p * kinds + kind], part_starts_[p * kinds + kind + 1]};
}

// Offers, after each settled state of position i (done_[first..last)),
// every syllable [initial] vowel [final] that begins there.
void Natural_reader::extend(std::size_t i, std::uint32_t first, std::uint32_t last) {
  const auto [initials_begin, initials_end] = parts_at(i, initial_kind);
  for (std::uint32_t ini = initials_begin; ini <= initials_end; ++ini) {
    const bool has_initial = ini != initials_end;  // the last pass: no initial
    const std::size_t j = i + (has_initial ? parts_[ini].letters : 0);
    const auto [vowels_begin, vowels_end] = parts_at(j, vowel_kind);
    for (std::uint32_t vow = vowels_begin; vow != vowels_end; ++vow) {
      const std::size_t k = j + parts_[vow].letters;
      const auto [finals_begin, finals_end] = parts_at(k, final_kind);
      for (std::uint32_t fin = finals_begin; fin <= finals_end; ++fin) {
        const bool has_final = fin != finals_end;
        const std::uint32_t parts[3] = {has_initial ? ini : none, vow, has_final ? fin : none};
        const std::size_t e = k + (has_final ? parts_[fin].letters : 0);
        const Priced_syllable syllable = price(parts);
        for (std::uint32_t from = first; from != last; ++from) {
          const State& s = done_[from];
          // Past the beam of the best ahead, whatever the model says.
          if (s.cost + syllable.cost - beam > best_ahead_[e % ring]) continue;
          offer(e, {s.token,
                    static_cast<std::uint16_t>(syllable.token),
                    s.cost + m::trigram(s.prev, s.token, syllable.token, contexts_[from - first]) +
                        syllable.cost,
                    from,
                    {parts[0], parts[1], parts[2]}});
        }
      }
    }
  }
}

// The model's token of the syllable of these parts (none: no initial or no
// final) and its cost beyond the model's: its parts written in other
// spellings, and a syllable outside the catalogue.
Natural_reader::Priced_syllable Natural_reader::price(const std::uint32_t (&parts)[3]) const {
  constexpr int spelling_cost[3] = {0, voiced_cost, alternative_cost};
  const int ij = parts[0] != none ? parts_[parts[0]].jamo : silent_initial;
  const int vj = parts_[parts[1]].jamo;
  const int fj = parts[2] != none ? parts_[parts[2]].jamo : 0;
  Priced_syllable p{m::other_syllable, 0};
  for (std::uint32_t part : parts)
    if (part != none) p.cost += spelling_cost[parts_[part].spelling];
  if (ij >= 0 && vj >= 0 && fj >= 0) {
    p.token = 1 + (ij * vowel_count + vj) * final_count + fj;
    if (!is_catalogue_syllable({ij, vj, fj})) p.cost += non_catalogue_cost;
  } else {
    p.cost += non_catalogue_cost;
  }
  return p;
}

// The best state at the run's end (n), with the cost of ending the word
// there (into best_cost); null when none ends a syllable there.
const Natural_reader::State* Natural_reader::best_at_end(std::size_t n, int& best_cost) const {
  const State* best = nullptr;
  const State* at = &pending_[(n % ring) * states_per_position];
  for (const State* s = at; s != at + pending_count_[n % ring]; ++s) {
    if (s->token == 0) continue;
    const int c = s->cost + m::trigram(s->prev, s->token, 0, m::trigram_context(s->prev, s->token));
    if (best == nullptr || c < best_cost) {
      best = s;
      best_cost = c;
    }
  }
  return best;
}

// The syllables of the split that ends in the state, from the first.
void Natural_reader::trace_back(const State& best, std::vector<Natural_syllable>& out) const {
  for (const State* s = &best; s->from != none; s = &done_[s->from]) {
    if (s->token == 0) continue;  // an inner word boundary
    Natural_syllable syllable;
    for (std::uint32_t part : s->parts) {
      if (part == none) continue;
      syllable.letters = static_cast<std::uint8_t>(syllable.letters + parts_[part].letters);
      for (const char* c = parts_[part].canonical; *c != '\0'; ++c)
        syllable.spelling[syllable.length++] = *c;
    }
    out.push_back(syllable);
  }
  std::reverse(out.begin(), out.end());
}

}  // namespace yv

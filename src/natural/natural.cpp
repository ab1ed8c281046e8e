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
enum Kind : std::size_t { initial_kind, vowel_kind, final_kind, kinds };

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

// A syllable spans at most 2 + 3 + 3 letters, so the search's ring of
// positions ahead holds all a split needs; each position keeps its best 8
// states within 12 nats of its best.
constexpr Lattice_costs costs = {non_catalogue_cost, inner_boundary_cost, 12 * m::cost_unit, 8};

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
    for (std::size_t kind = 0; kind < kinds; ++kind) {
      part_starts_[p * kinds + kind] = static_cast<std::uint32_t>(parts_.size());
      for (std::size_t slot = 0; slot < 3; ++slot) {
        const Spelling_table* table = tables[kind][slot];
        if (table == nullptr) continue;
        std::size_t node = 0;
        for (std::size_t i = p; i < n; ++i) {
          node = table->trie[node].next[static_cast<std::size_t>(spelling_char_class(text_[i]))];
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

bool Natural_reader::split(std::string_view run, bool seox, std::vector<Natural_syllable>& out,
                           int* cost) {
  m::require_tables();
  out.clear();
  if (cost != nullptr) *cost = 0;
  text_.assign(run);
  for (char& c : text_) c = to_lower(c);
  find_parts(seox);
  candidate_parts_.clear();
  constexpr Lattice_start run_start[] = {{0, no_initial, 0}};
  int found_cost = 0;
  if (!search_.find(*this, text_.size(), run_start, costs, path_, found_cost)) return false;
  for (const Lattice_step& step : path_) {
    Natural_syllable syllable;
    for (std::uint32_t part : candidate_parts_[step.mark]) {
      if (part == none) continue;
      syllable.letters = static_cast<std::uint8_t>(syllable.letters + parts_[part].letters);
      for (const char* c = parts_[part].canonical; *c != '\0'; ++c)
        syllable.spelling[syllable.length++] = *c;
    }
    out.push_back(syllable);
  }
  if (cost != nullptr) *cost = found_cost;
  return true;
}

// The parts that begin at position p, of a kind: where they lie in parts_.
std::pair<std::uint32_t, std::uint32_t> Natural_reader::parts_at(std::size_t p,
                                                                 std::size_t kind) const {
  if (p >= text_.size()) return {0, 0};
  return {part_starts_[p * kinds + kind], part_starts_[p * kinds + kind + 1]};
}

// Each syllable is a group of its own, its cost that of its parts'
// spellings; its mark, where candidate_parts_ keeps its parts.
void Natural_reader::candidates_at(std::size_t i, Lattice_candidates& out) {
  constexpr int spelling_cost[3] = {0, voiced_cost, alternative_cost};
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
        const std::array<std::uint32_t, 3> parts = {has_initial ? ini : none, vow,
                                                    has_final ? fin : none};
        int cost = 0;
        for (std::uint32_t part : parts)
          if (part != none) cost += spelling_cost[parts_[part].spelling];
        const Lattice_arc syllable = {
            static_cast<std::uint32_t>(k + (has_final ? parts_[fin].letters : 0)),
            static_cast<std::uint32_t>(candidate_parts_.size()),
            static_cast<std::int16_t>(cost),
            has_final ? parts_[fin].jamo : static_cast<std::int8_t>(final_none),
            no_initial,
            false};
        candidate_parts_.push_back(parts);
        out.add(has_initial ? int{parts_[ini].jamo} : int{initial_silent}, parts_[vow].jamo,
                {&syllable, 1});
      }
    }
  }
}

}  // namespace yv

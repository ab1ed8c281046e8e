// The search that the readings share, on lattices made by hand and by
// chance: the path it finds is the cheapest of all, by an exhaustive
// search that knows nothing of states, rings or beams.
#include "lattice/lattice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "data/catalogue.h"
#include "model/model.h"

namespace yv {
namespace {

namespace m = natural_model;

// A lattice given whole: its groups, each at its position.
struct Group_at {
  std::uint32_t position;
  int initial;
  int vowel;
  std::vector<Lattice_arc> arcs;
};

class Fixed_lattice final : public Lattice {
 public:
  std::vector<Group_at> groups;
  void candidates_at(std::size_t position, Lattice_candidates& out) override {
    for (const Group_at& g : groups)
      if (g.position == position) out.add(g.initial, g.vowel, g.arcs);
  }
};

constexpr Lattice_costs costs = {10 * m::cost_unit, 6 * m::cost_unit, 1 << 20, 16};

int trigram(int a, int b, int c) { return m::trigram(a, b, c, m::trigram_context(a, b)); }

// The cheapest way through the lattice by trying every one: each start,
// each candidate after it, and after each syllable before the end, the
// word going on or ending there. When only is given, the ways are those
// through its candidates, by their marks, in that order.
class Exhaustive {
 public:
  Exhaustive(const Fixed_lattice& lattice, std::size_t length,
             const std::vector<std::uint32_t>* only = nullptr)
      : lattice_(lattice), length_(length), only_(only) {}

  int cheapest(const std::vector<Lattice_start>& starts) {
    for (const Lattice_start& s : starts) walk(s.position, s.initial, 0, 0, s.cost, 0);
    return best_;
  }

 private:
  void walk(std::size_t at, int passed, int prev, int token, int cost, std::size_t step) {
    for (const Group_at& g : lattice_.groups) {
      if (g.position != at) continue;
      const int initial = g.initial == passed_initial ? passed : g.initial;
      for (const Lattice_arc& arc : g.arcs) {
        if (only_ != nullptr && (step >= only_->size() || (*only_)[step] != arc.mark)) continue;
        const Jamo jamo{initial, g.vowel, arc.final};
        int next = m::other_syllable;
        int c = cost + arc.cost;
        if (jamo.initial >= 0 && jamo.vowel >= 0 && jamo.final >= 0) {
          next = m::syllable_token(jamo);
          if (!is_catalogue_syllable(jamo)) c += costs.non_catalogue;
        } else {
          c += costs.non_catalogue;
        }
        c += trigram(prev, token, next);
        if (arc.to == length_) {
          if (only_ == nullptr || step + 1 == only_->size())
            best_ = std::min(best_, c + trigram(token, next, 0));
          continue;
        }
        walk(arc.to, arc.next_initial, token, next, c, step + 1);
        walk(arc.to, arc.next_initial, 0, 0, c + trigram(token, next, 0) + costs.inner_boundary,
             step + 1);
      }
    }
  }

  const Fixed_lattice& lattice_;
  std::size_t length_;
  const std::vector<std::uint32_t>* only_;
  int best_ = INT_MAX;
};

Lattice_arc arc(std::uint32_t to, std::uint32_t mark, int cost, int final,
                int next_initial = no_initial, bool closes = false) {
  return {to,
          mark,
          static_cast<std::int16_t>(cost),
          static_cast<std::int8_t>(final),
          static_cast<std::int8_t>(next_initial),
          closes};
}

int token_of(char32_t syllable) { return m::syllable_token(hangul_jamo(syllable)); }

TEST(LatticeSearch, PassesTheInitialOnToTheNextSyllable) {
  // han-geul as the Revised Romanization hears it: 한 ends in ㄴ and hands
  // ㄱ on to 글, whose group takes its initial from the syllable before.
  Fixed_lattice lattice;
  lattice.groups = {
      {1, passed_initial, vowel_a, {arc(3, 1, 0, final_n, initial_k)}},
      {3, passed_initial, vowel_eu, {arc(5, 2, 0, final_l, no_initial, true)}},
  };
  const std::vector<Lattice_start> starts = {{1, initial_h, 0}};
  Lattice_search search;
  std::vector<Lattice_step> path;
  int cost = -1;
  ASSERT_TRUE(search.find(lattice, 5, starts, costs, path, cost));
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path[0].mark, 1u);
  EXPECT_EQ(path[0].token, token_of(U'한'));
  EXPECT_EQ(path[1].mark, 2u);
  EXPECT_EQ(path[1].token, token_of(U'글'));
  EXPECT_EQ(cost, Exhaustive(lattice, 5).cheapest(starts));
}

TEST(LatticeSearch, FindsNoPathWhereNoneCoversTheRun) {
  Fixed_lattice lattice;
  lattice.groups = {{0, initial_k, vowel_a, {arc(2, 1, 0, final_none), arc(3, 2, 0, final_n)}},
                    {2, initial_n, vowel_a, {arc(3, 3, 0, final_none)}}};
  const std::vector<Lattice_start> starts = {{0, no_initial, 0}};
  Lattice_search search;
  std::vector<Lattice_step> path = {{7, 7}};
  int cost = -1;
  EXPECT_FALSE(search.find(lattice, 4, starts, costs, path, cost));
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(search.find(lattice, 3, starts, costs, path, cost));  // the same, one shorter
  EXPECT_FALSE(path.empty());
}

// Small lattices by chance, with room enough that nothing is pruned: the
// search's cost is the exhaustive one, and its path is a way of that cost.
TEST(LatticeSearch, FindsTheCheapestPathOfEvery) {
  std::mt19937 random(29);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int initials[] = {initial_k, initial_n, initial_h, initial_silent, unnamed_jamo};
  const int vowels[] = {vowel_a, vowel_eu, vowel_o};
  const int finals[] = {final_none, final_n, final_l, final_k};
  const std::int8_t passed[] = {no_initial, initial_k, initial_silent};
  Lattice_search search;  // one for every run, as the readings keep theirs
  int found = 0;
  for (int round = 0; round < 2000; ++round) {
    const auto length = static_cast<std::size_t>(3 + pick(5));
    Fixed_lattice lattice;
    std::uint32_t mark = 0;
    for (std::uint32_t p = 0; p < length; ++p)
      for (int g = pick(3); g > 0; --g) {
        Group_at group{p, pick(3) == 0 ? passed_initial : initials[pick(5)], vowels[pick(3)], {}};
        for (int a = 1 + pick(2); a > 0; --a) {
          const auto to =
              static_cast<std::uint32_t>(std::min<std::size_t>(length, p + 1 + pick(2)));
          group.arcs.push_back(arc(to, ++mark, pick(40), finals[pick(4)], passed[pick(3)],
                                   to == length && pick(2) == 0));
        }
        lattice.groups.push_back(group);
      }
    const std::vector<Lattice_start> starts = {{0, passed[pick(3)], 0},
                                               {1, initial_n, static_cast<std::int16_t>(pick(20))}};
    std::vector<Lattice_step> path;
    int cost = -1;
    const int cheapest = Exhaustive(lattice, length).cheapest(starts);
    ASSERT_EQ(search.find(lattice, length, starts, costs, path, cost), cheapest != INT_MAX)
        << "round " << round;
    if (cheapest == INT_MAX) {
      EXPECT_TRUE(path.empty());
      continue;
    }
    ++found;
    EXPECT_EQ(cost, cheapest) << "round " << round;
    std::vector<std::uint32_t> marks;
    for (const Lattice_step& step : path) marks.push_back(step.mark);
    EXPECT_EQ(Exhaustive(lattice, length, &marks).cheapest(starts), cost) << "round " << round;
  }
  EXPECT_GT(found, 500);
}

}  // namespace
}  // namespace yv

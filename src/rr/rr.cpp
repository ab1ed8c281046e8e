#include "rr/rr.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "data/catalogue.h"
#include "model/model.h"
#include "rr/names.h"
#include "text/text.h"

namespace yv {

namespace m = natural_model;

namespace {

constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

// Jamo by their numbers in the catalogue's (and Unicode's) order.
enum Initial : int {
  i_g, i_kk, i_n, i_d, i_tt, i_r, i_m, i_b, i_pp, i_s, i_ss, i_none, i_j, i_jj, i_ch, i_k, i_t,
  i_p, i_h
};
enum Final : int {
  f_none, f_g, f_kk, f_gs, f_n, f_nj, f_nh, f_d, f_l, f_lg, f_lm, f_lb, f_ls, f_lt, f_lp, f_lh,
  f_m, f_b, f_bs, f_s, f_ss, f_ng, f_j, f_ch, f_k, f_t, f_p, f_h
};

// The Revised Romanization's letters for each initial and vowel.
constexpr std::array<std::string_view, initial_count> initial_rr = {
    "g", "kk", "n", "d", "tt", "r", "m", "b", "pp", "s", "ss", "", "j", "jj", "ch", "k", "t", "p",
    "h"};
constexpr std::array<std::string_view, vowel_count> vowel_rr = {
    "a", "ae", "ya", "yae", "eo", "e", "yeo", "ye", "o", "wa", "wae",
    "oe", "yo", "u", "wo", "we", "wi", "yu", "eu", "ui", "i"};

// What a final is heard as before a consonant and at the end of a word:
// one of seven sounds (a cluster keeps one of its two).
constexpr std::array<std::string_view, final_count> heard = {
    "",  "k", "k", "k", "n", "n", "n", "t",  "l", "k", "m", "l", "l", "l",
    "p", "l", "m", "p", "p", "t", "t", "ng", "t", "t", "k", "t", "p", "t"};

// A final before a vowel (liaison): the letters it keeps in its syllable
// and the initial that moves on to the next (i_none: none moves; ㅎ falls
// silent, ㅇ stays).
struct Liaison {
  std::string_view kept;
  int moves;
};
constexpr std::array<Liaison, final_count> liaison = {{
    {"", i_none}, {"", i_g},  {"", i_kk},  {"k", i_s}, {"", i_n},  {"n", i_j},   {"", i_n},
    {"", i_d},    {"", i_r},  {"l", i_g},  {"l", i_m}, {"l", i_b}, {"l", i_s},   {"l", i_t},
    {"l", i_p},   {"", i_r},  {"", i_m},   {"", i_b},  {"p", i_s}, {"", i_s},    {"", i_ss},
    {"ng", i_none}, {"", i_j}, {"", i_ch}, {"", i_k},  {"", i_t},  {"", i_p},    {"", i_none},
}};

// Costs beside the model's, in its units: a spelling that writers use
// often beside the rule's (gati for 같이, johayo for 좋아요, oo for u), one
// that is informal or unassimilated (u for eu, hakneun for 학는), and a
// syllable outside the 2350 of the catalogue.
constexpr int variant_cost = 2 * m::cost_unit;
constexpr int informal_cost = 12 * m::cost_unit;
constexpr int non_catalogue_cost = 10 * m::cost_unit;
// A word that ends inside a run, before another (a compound, or a noun and
// the verb it makes), costs this beyond the model's cost of ending it there.
constexpr int inner_boundary_cost = 6 * m::cost_unit;

// A syllable spans at most a junction and a vowel beyond the vowel before
// it, so the search's ring of positions ahead holds all a reading needs;
// each position keeps its best 16 states within 16 nats of its best.
constexpr Lattice_costs costs = {non_catalogue_cost, inner_boundary_cost, 16 * m::cost_unit, 16};

enum Vowel_rule : std::uint8_t { any_vowel, before_i, not_before_i };

// A spelling of the rules: of a vowel, a first initial, a last final, or of
// a final and the initial after it heard together.
struct Rule {
  std::string_view kept;   // the letters the final keeps (a junction)
  std::string_view moved;  // the letters of the initial after it, or of the part
  std::int8_t jamo;
  std::int8_t initial;
  std::int16_t cost;
  std::int16_t cost_before_i;  // when the next vowel is ㅣ; -1: not then
};

// The spellings of a final f and the initial i after it, inside a word, by
// the standard pronunciation rules as the Revised Romanization writes
// them, each with the cost of its spelling; cost_before_i tells the
// spellings that only ㅣ after them allows (palatalisation) or that ㅣ makes
// a variant.
template <class Add>
void heard_together(int f, int i, Add add) {
  auto both = [&](std::string_view kept, std::string_view moved, int cost) {
    add(kept, moved, cost, cost);
  };
  const std::string_view h = heard[f];
  const std::string_view plain = initial_rr[i];
  if (f == f_none) {
    both("", plain, 0);
    if (i == i_r) both("", "l", informal_cost);
    if (i == i_s) both("", "sh", informal_cost);
    return;
  }
  if (i == i_none) {  // liaison
    const Liaison l = liaison[f];
    if (l.moves == i_d || l.moves == i_t) {
      // 굳이 guji, 같이 gachi; gati too
      add(l.kept, initial_rr[l.moves], 0, variant_cost);
      add(l.kept, l.moves == i_d ? "j" : "ch", -1, 0);
    } else if (l.moves == i_none) {
      both(l.kept, "", 0);
    } else {
      both(l.kept, initial_rr[l.moves], 0);
    }
    if (f == f_h) both("h", "", variant_cost);  // johayo
    if (f == f_nh) both("n", "h", variant_cost);  // manhi
    if (f == f_lh) both("l", "h", variant_cost);
    if (f == f_kk) both("k", "g", variant_cost);  // tteokbokgi
    // The final written before the vowel as at a word's end (hangukeo).
    if (f == f_g || f == f_l || f == f_b) both(h, "", informal_cost);
    return;
  }
  if (f == f_h || f == f_nh || f == f_lh) {  // ㅎ before a consonant
    const std::string_view kept = f == f_h ? "" : f == f_nh ? "n" : "l";
    // Unaspirated, the final written as at a word's end (manda, jotge).
    const std::string_view written = f == f_h ? "t" : f == f_nh ? "n" : "l";
    switch (i) {
      case i_g: case i_d: case i_j:  // 좋고 joko, 많다 manta, 싫지 silchi
        both(kept, i == i_g ? "k" : i == i_d ? "t" : "ch", 0);
        both(written, plain, variant_cost);
        if (f == f_h) both("h", plain, informal_cost);  // johda
        return;
      case i_s:  // 좋소 josso
        both(kept, "ss", 0);
        both(written, "s", variant_cost);
        return;
      case i_n:  // 좋네 jonne, 싫네 sille
        if (f == f_lh) both("l", "l", 0); else both("n", "n", 0);
        return;
      default:
        break;
    }
  }
  if (i == i_h) {  // aspiration
    switch (f) {
      case f_g: case f_kk: case f_k: case f_gs:  // 축하 chuka; Mukho
        both("", "k", 0);
        both("k", "h", variant_cost);
        return;
      case f_b: case f_p: case f_bs: case f_lp:  // 입학 ipak
        both("", "p", 0);
        both("p", "h", variant_cost);
        return;
      case f_d: case f_t:  // 맏형 matyeong, 굳히다 guchida
        add("", "t", 0, -1);
        add("", "ch", -1, 0);
        both("t", "h", variant_cost);
        return;
      case f_s: case f_ss:
        both("", "t", 0);
        both("t", "h", variant_cost);
        both("s", "h", variant_cost);  // biseushan
        return;
      case f_j: case f_ch:  // 꽂히다 kkochida
        both("", "ch", 0);
        both("t", "h", variant_cost);
        return;
      case f_lg: both("l", "k", 0); return;   // 읽히다 ilkida
      case f_lb: both("l", "p", 0); return;   // 밟히다 balpida
      case f_nj: both("n", "ch", 0); return;  // 앉히다 anchida
      default:
        both(h, "h", 0);  // 전화 jeonhwa, 말하다 malhada
        return;
    }
  }
  if (i == i_n || i == i_m) {  // nasalisation; ㄹ before ㄴ
    if (h == "l") {
      both("l", i == i_n ? "l" : "m", 0);  // 설날 seollal
      if (i == i_n) both("l", "n", informal_cost);
      if (f == f_lb) both("m", plain, 0);  // 밟는 bamneun
      return;
    }
    const std::string_view nasal = h == "k" ? "ng" : h == "t" ? "n" : h == "p" ? "m" : h;
    both(nasal, plain, 0);  // 학년 hangnyeon, 있는 inneun, 합니다 hamnida
    if (nasal != h) both(h, plain, informal_cost);
    return;
  }
  if (i == i_r) {  // ㄹ after a consonant
    if (h == "l") {
      both("l", "l", 0);  // 달라 dalla
      both("l", "r", variant_cost);  // dalra
    } else if (h == "n") {
      both("l", "l", 0);  // 신라 silla
      both("n", "n", variant_cost);  // 의견란 uigyeonnan
      both("n", "r", variant_cost);
    } else if (h == "m" || h == "ng") {
      both(h, "n", 0);  // 침략 chimnyak, 종로 jongno
      both(h, "r", variant_cost);  // jongro
    } else {
      both(h == "k" ? "ng" : h == "t" ? "n" : "m", "n", 0);  // 국립 gungnip, 협력 hyeomnyeok
      both(h, "r", informal_cost);
    }
    return;
  }
  both(h, plain, 0);  // 학교 hakgyo, 있다 itda, 없다 eopda, 앉다 anda
  if (f == f_lg) both("l", plain, 0);  // 읽고 ilgo
  if (f == f_lb) both("p", plain, 0);  // 밟다 bapda
}

// The spellings of the rules, each kind in a trie of its letters.
struct Trie {
  struct Node {
    std::array<std::uint16_t, 26> next{};
    std::uint16_t first = 0, count = 0;  // its rules, in Trie::rules
  };
  std::vector<Node> nodes{Node{}};
  std::vector<Rule> rules;

  // Builds the trie of the rules given (their kept and moved letters joined).
  void build(std::vector<Rule> given) {
    std::vector<std::pair<std::uint16_t, Rule>> placed;
    for (const Rule& r : given) {
      std::size_t node = 0;
      for (std::string_view part : {r.kept, r.moved})
        for (char c : part) {
          const auto letter = static_cast<std::size_t>(c - 'a');
          if (nodes[node].next[letter] == 0) {
            nodes[node].next[letter] = static_cast<std::uint16_t>(nodes.size());
            nodes.push_back(Node{});
          }
          node = nodes[node].next[letter];
        }
      placed.push_back({static_cast<std::uint16_t>(node), r});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [node, rule] : placed) {
      if (nodes[node].count == 0) nodes[node].first = static_cast<std::uint16_t>(rules.size());
      ++nodes[node].count;
      rules.push_back(rule);
    }
  }
};

struct Rules {
  Trie vowels, initials, junctions, ends;
};

Rules make_rules() {
  Rules r;
  std::vector<Rule> v;
  for (int j = 0; j < vowel_count; ++j)
    v.push_back({"", vowel_rr[static_cast<std::size_t>(j)], static_cast<std::int8_t>(j), 0, 0, 0});
  // Informal spellings: hangul, Soo-jin, Hee, and the catalogue's eui.
  constexpr struct {
    std::string_view letters;
    int vowel, cost;
  } informal[] = {{"u", 18, informal_cost},  {"oo", 13, variant_cost}, {"ee", 20, informal_cost},
                  {"eui", 19, 1 * m::cost_unit}, {"weo", 14, informal_cost}};
  for (const auto& x : informal)
    v.push_back({"", x.letters, static_cast<std::int8_t>(x.vowel), 0,
                 static_cast<std::int16_t>(x.cost), static_cast<std::int16_t>(x.cost)});
  r.vowels.build(v);

  v.clear();
  for (int j = 0; j < initial_count; ++j)
    v.push_back({"", initial_rr[static_cast<std::size_t>(j)], static_cast<std::int8_t>(j), 0, 0, 0});
  v.push_back({"", "l", i_r, 0, informal_cost, informal_cost});
  v.push_back({"", "sh", i_s, 0, informal_cost, informal_cost});
  r.initials.build(v);

  v.clear();
  for (int f = 0; f < final_count; ++f)
    v.push_back({"", heard[static_cast<std::size_t>(f)], static_cast<std::int8_t>(f), 0, 0, 0});
  r.ends.build(v);

  v.clear();
  for (int f = 0; f < final_count; ++f)
    for (int i = 0; i < initial_count; ++i)
      heard_together(f, i, [&](std::string_view kept, std::string_view moved, int cost,
                               int cost_before_i) {
        v.push_back({kept, moved, static_cast<std::int8_t>(f), static_cast<std::int8_t>(i),
                     static_cast<std::int16_t>(cost), static_cast<std::int16_t>(cost_before_i)});
      });
  r.junctions.build(v);
  return r;
}

const Rules& rules() {
  static const Rules r = make_rules();
  return r;
}

// The listed entry that run matches, or nullptr.
const Listed_spelling* find_listed(std::string_view run) {
  char lower[32];
  if (run.empty() || run.size() >= sizeof lower) return nullptr;
  for (std::size_t i = 0; i < run.size(); ++i) lower[i] = to_lower(run[i]);
  const std::string_view key(lower, run.size());
  const Listed_spelling* begin = listed_spellings;
  const Listed_spelling* end = listed_spellings + listed_spelling_count;
  const Listed_spelling* at = std::lower_bound(
      begin, end, key, [](const Listed_spelling& e, std::string_view k) { return e.letters < k; });
  const Listed_spelling* found = nullptr;
  for (; at != end && at->letters == key; ++at)
    if (!at->capital || is_upper(run[0])) found = at;  // a capital's entry, listed last, wins
  return found;
}

}  // namespace

bool is_listed_spelling(std::string_view run) { return find_listed(run) != nullptr; }

// Every spelling of the rules that stands at each position. A junction
// counts only where a vowel follows it.
void Rr_reader::find_parts() {
  const Rules& r = rules();
  const std::size_t n = text_.size();
  parts_.clear();
  vowels_.assign(n + 2, 0);
  junctions_.assign(n + 2, 0);
  ends_.assign(n + 2, 0);
  auto walk = [this, n](const Trie& trie, std::size_t p, auto keep) {
    std::size_t node = 0;
    for (std::size_t i = p;; ++i) {
      const Trie::Node& t = trie.nodes[node];
      for (std::uint16_t k = t.first; k != t.first + t.count; ++k) keep(trie.rules[k], i - p);
      if (i == n) break;
      node = trie.nodes[node].next[static_cast<std::size_t>(text_[i] - 'a')];
      if (node == 0) break;
    }
  };
  for (std::size_t p = 0; p <= n; ++p) {
    vowels_[p] = static_cast<std::uint32_t>(parts_.size());
    if (p < n)
      walk(r.vowels, p, [&](const Rule& rule, std::size_t letters) {
        parts_.push_back({rule.jamo, 0, static_cast<std::uint8_t>(letters), 0, rule.cost});
      });
  }
  vowels_[n + 1] = static_cast<std::uint32_t>(parts_.size());
  auto has_vowel = [this](std::size_t p) { return vowels_[p] != vowels_[p + 1]; };
  for (std::size_t p = 0; p <= n; ++p) {
    junctions_[p] = static_cast<std::uint32_t>(parts_.size());
    walk(r.junctions, p, [&](const Rule& rule, std::size_t letters) {
      const std::size_t next = p + letters;
      if (next >= n || !has_vowel(next)) return;
      const int cost = text_[next] == 'i' ? rule.cost_before_i : rule.cost;
      if (cost < 0) return;
      parts_.push_back({rule.jamo, rule.initial, static_cast<std::uint8_t>(letters),
                        static_cast<std::uint8_t>(rule.kept.size()),
                        static_cast<std::int16_t>(cost)});
    });
  }
  junctions_[n + 1] = static_cast<std::uint32_t>(parts_.size());
  for (std::size_t p = 0; p <= n; ++p) {
    ends_[p] = static_cast<std::uint32_t>(parts_.size());
    walk(r.ends, p, [&](const Rule& rule, std::size_t letters) {
      if (p + letters == n)
        parts_.push_back({rule.jamo, 0, static_cast<std::uint8_t>(letters), 0, rule.cost});
    });
  }
  ends_[n + 1] = static_cast<std::uint32_t>(parts_.size());
  starts_.clear();
  walk(r.initials, 0, [&](const Rule& rule, std::size_t letters) {
    if (letters < n && has_vowel(letters))
      starts_.push_back({static_cast<std::uint32_t>(letters), rule.jamo, rule.cost});
  });
}

bool Rr_reader::read(std::string_view run, std::vector<Rr_syllable>& out, int* cost) {
  m::require_tables();
  out.clear();
  if (cost != nullptr) *cost = 0;
  if (const Listed_spelling* listed = find_listed(run)) {
    for (std::size_t k = 0; k < listed->count; ++k)
      out.push_back({listed->syllables[k], listed->lengths[k]});
    return true;
  }
  text_.assign(run);
  for (char& c : text_) c = to_lower(c);
  if (text_.empty()) return false;
  find_parts();
  int found_cost = 0;
  if (!search_.find(*this, text_.size(), starts_, costs, path_, found_cost)) return false;
  // A syllable's letters run from the split before it to its own.
  std::uint32_t begin = 0;
  for (const Lattice_step& step : path_) {
    out.push_back({m::token_syllable(step.token), static_cast<std::uint8_t>(step.mark - begin)});
    begin = step.mark;
  }
  if (cost != nullptr) *cost = found_cost;
  return true;
}

// A candidate's mark is where its syllable's letters end: the run's end,
// or in its junction, after the letters its final keeps.
void Rr_reader::candidates_at(std::size_t r, Lattice_candidates& out) {
  const auto n = static_cast<std::uint32_t>(text_.size());
  for (std::uint32_t vp = vowels_[r]; vp != vowels_[r + 1]; ++vp) {
    const Part vowel = parts_[vp];
    const std::size_t q = r + vowel.letters;
    group_.clear();
    for (std::uint32_t ep = ends_[q]; ep != ends_[q + 1]; ++ep) {
      const Part& e = parts_[ep];
      group_.push_back(
          {n, n, static_cast<std::int16_t>(vowel.cost + e.cost), e.jamo, no_initial, true});
    }
    for (std::uint32_t jp = junctions_[q]; jp != junctions_[q + 1]; ++jp) {
      const Part& j = parts_[jp];
      group_.push_back({static_cast<std::uint32_t>(q + j.letters),
                        static_cast<std::uint32_t>(q + j.kept),
                        static_cast<std::int16_t>(vowel.cost + j.cost), j.jamo, j.initial, false});
    }
    out.add(passed_initial, vowel.jamo, group_);
  }
}

}  // namespace yv

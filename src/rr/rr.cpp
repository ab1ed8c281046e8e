#include "rr/rr.h"

#include <algorithm>
#include <array>
#include <deque>
#include <initializer_list>
#include <span>
#include <string>

#include "data/catalogue.h"
#include "model/model.h"
#include "rr/names.h"
#include "text/text.h"

namespace yv {

namespace m = natural_model;

namespace {

// The Revised Romanization's letters for each initial and vowel.
constexpr std::array<std::string_view, initial_count> initial_rr = {
    "g", "kk", "n", "d", "tt", "r", "m", "b", "pp", "s", "ss", "", "j", "jj", "ch", "k", "t", "p",
    "h"};
constexpr std::array<std::string_view, vowel_count> vowel_rr = {
    "a", "ae", "ya", "yae", "eo", "e", "yeo", "ye", "o", "wa", "wae",
    "oe", "yo", "u", "wo", "we", "wi", "yu", "eu", "ui", "i"};

// What a final is heard as before a consonant and at the end of a word:
// one of seven sounds (a cluster keeps one of its two).
constexpr std::array<std::string_view, final_count> final_heard = {
    "",  "k", "k", "k", "n", "n", "n", "t",  "l", "k", "m", "l", "l", "l",
    "p", "l", "m", "p", "p", "t", "t", "ng", "t", "t", "k", "t", "p", "t"};

// Costs beside the model's, in its units: a spelling that writers use
// often beside the rule's (gati for 같이, johayo for 좋아요, oo for u), one
// that is informal or unassimilated (u for eu, hakneun for 학는), and a
// syllable outside the 2350 of the catalogue.
constexpr int variant_cost = 2 * m::cost_unit;
constexpr int informal_cost = 12 * m::cost_unit;
constexpr int non_catalogue_cost = 10 * m::cost_unit;
// Spellings people use beside the standard's, each at its own cost: u or o
// for ㅓ (mukbang, ottoke), wae and we for each other (gwenchana), a vowel
// doubled for length (aigoo), a single letter for a tense consonant
// (jinja), sh for ㅅ before i (mashisseo), a final written as spelled where
// a word ends (mas-isseo) and h after a closing vowel (Jimin-ah).
// u for ㅓ is read only in a syllable heard closed (Hyun, mukbang), o for
// it only in one heard open (ottoke 어떻게: ㅎ is never heard as a final),
// where writers use them; a single letter
// for a tense consonant only after ㄴ ㄹ ㅁ (jinja), where it is heard so.
constexpr int eo_as_u_cost = 7 * m::cost_unit;
constexpr int eo_as_o_cost = 12 * m::cost_unit;
// o for ㅓ in a syllable that ends in ㅎ (heard open, written closed) costs
// this more: there it would make every 놓 a 넣.
constexpr int eo_as_o_before_h_cost = 6 * m::cost_unit;
// Of ae and e only wae and we are read for each other: the others would
// make every e two vowels, which costs the reading a sixth of its speed.
constexpr int wae_we_cost = 6 * m::cost_unit;
constexpr int doubled_vowel_cost = 7 * m::cost_unit;
constexpr int single_tense_cost = 3 * m::cost_unit;
constexpr int sh_before_i_cost = 3 * m::cost_unit;
constexpr int spelled_final_cost = 6 * m::cost_unit;
constexpr int closing_h_cost = 4 * m::cost_unit;
// Where two words of a compound meet, ㄴ comes in before a y-vowel after a
// final (학여울 Hangnyeoul, 알약 allyak, ㄹ then making it ㄹ); before 이 it
// does too, but reading it there costs more time than it gains.
constexpr int n_insertion_cost = 4 * m::cost_unit;
// A word that ends inside a run, before another (a compound, or a noun and
// the verb it makes), costs this beyond the model's cost of ending it there.
constexpr int inner_boundary_cost = 6 * m::cost_unit;

// A syllable spans at most a junction and a vowel beyond the vowel before
// it, so the search's ring of positions ahead holds all a reading needs;
// each position keeps its best 16 states within 16 nats of its best.
constexpr Lattice_costs costs = {non_catalogue_cost, inner_boundary_cost, 16 * m::cost_unit, 16};

// The syllables a vowel's spelling is read in.
enum Shape : std::uint8_t { any_shape, closed_only, open_only };

// A spelling of the rules: of a vowel, a first initial, a last final, or of
// a final and the initial after it heard together.
struct Rule {
  std::string_view kept;   // the letters the final keeps (a junction)
  std::string_view moved;  // the letters of the initial after it, or of the part
  std::int8_t jamo;
  std::int8_t initial;
  std::int16_t cost;
  std::int16_t cost_before_i;  // when the next vowel is ㅣ; never: not then
  Shape shape = any_shape;     // a vowel's: the syllables it is read in
  bool before_y_only = false;  // a junction's: only before a y-vowel
};
constexpr int never = -1;

// Jamo of one kind, by their numbers.
class Jamo_set {
 public:
  constexpr Jamo_set(std::initializer_list<int> jamo) {
    for (int j : jamo) bits_ |= 1u << j;
  }
  // Those numbered first to last.
  static constexpr Jamo_set from(int first, int last) {
    Jamo_set s{};
    s.bits_ = (1u << (last + 1)) - (1u << first);
    return s;
  }
  constexpr Jamo_set operator|(Jamo_set other) const {
    Jamo_set s{};
    s.bits_ = bits_ | other.bits_;
    return s;
  }
  constexpr bool has(int jamo) const { return ((bits_ >> jamo) & 1u) != 0; }

 private:
  std::uint32_t bits_ = 0;
};

constexpr Jamo_set any_initial = Jamo_set::from(0, initial_count - 1);
constexpr Jamo_set any_final = Jamo_set::from(final_none + 1, final_count - 1);

// The finals heard as sound before a consonant.
constexpr Jamo_set finals_heard_as(std::string_view sound) {
  Jamo_set s{};
  for (int f = 0; f < final_count; ++f)
    if (final_heard[static_cast<std::size_t>(f)] == sound) s = s | Jamo_set{f};
  return s;
}

// Letters of a spelling in sound_changes: as written there, or by rule
// from the final and the initial heard together.
struct Letters {
  enum Rule : std::uint8_t {
    as_written,
    as_heard,     // the final as heard before a consonant
    as_plain,     // the initial's own letters
    as_nasal,     // the final as heard, made nasal: k ng, t n, p m
    as_aspirate,  // the initial made aspirate: ㄱ k, ㄷ t, ㅂ p, ㅈ ch
  };
  Rule rule;
  std::string_view text;
  constexpr Letters(const char* letters) : rule(as_written), text(letters) {}
  constexpr Letters(Rule r) : rule(r) {}
};
constexpr Letters heard = Letters::as_heard;
constexpr Letters plain = Letters::as_plain;
constexpr Letters nasal = Letters::as_nasal;
constexpr Letters aspirate = Letters::as_aspirate;

// A spelling of a final and the next initial heard together: the letters
// the final keeps in its syllable, those that begin the next, and the cost
// of writing them so; before ㅣ, cost_before_i (never: not then).
struct Heard_as {
  Letters kept = "";
  Letters moved = "";
  std::int16_t cost = 0;
  std::int16_t cost_before_i = 0;
  bool given = false;
  constexpr Heard_as() = default;
  constexpr Heard_as(Letters k, Letters m, int c = 0) : Heard_as(k, m, c, c) {}
  constexpr Heard_as(Letters k, Letters m, int c, int c_before_i)
      : kept(k),
        moved(m),
        cost(static_cast<std::int16_t>(c)),
        cost_before_i(static_cast<std::int16_t>(c_before_i)),
        given(true) {}
};

struct Sound_change {
  Jamo_set finals;
  Jamo_set initials;
  Heard_as spellings[3];
  std::string_view example;  // in Hangul, then as the rule writes it; after ";" a variant's
};

// A final and the initial after it, inside a word, as the standard
// pronunciation rules have them heard and the Revised Romanization writes
// them; the spellings of a pair are those of the first row that holds it,
// the rule's first and then the variants writers use.
// clang-format off
constexpr Sound_change sound_changes[] = {
    // No final: the initial as it is written; ㄹ and ㅅ informally as l, sh.
    {{final_none}, {initial_r}, {{"", plain}, {"", "l", informal_cost}}, "라면 ramyeon; lamyeon"},
    {{final_none}, {initial_s}, {{"", plain}, {"", "sh", informal_cost, sh_before_i_cost}}, "시간 sigan; shigan"},
    {{final_none}, any_initial, {{"", plain}}, "나무 namu"},
    // Liaison: a final before a vowel begins the next syllable, of a
    // cluster its second consonant; ㅇ stays, ㅎ falls silent, and ㄷ ㅌ
    // before ㅣ are ㅈ ㅊ (palatalisation).
    {{final_k},   {initial_silent}, {{"", "g"}, {"k", "", informal_cost}},            "한국어 hangugeo; hangukeo"},
    {{final_kk},  {initial_silent}, {{"", "kk"}, {"k", "g", variant_cost}},           "떡볶이 tteokbokki; tteokbokgi"},
    {{final_ks},  {initial_silent}, {{"k", "s"}},                                     "넋이 neoksi"},
    {{final_n},   {initial_silent}, {{"", "n"}},                                      "눈이 nuni"},
    {{final_nj},  {initial_silent}, {{"n", "j"}},                                     "앉아 anja"},
    {{final_nh},  {initial_silent}, {{"", "n"}, {"n", "h", variant_cost}},            "많이 mani; manhi"},
    {{final_t},   {initial_silent}, {{"", "d", 0, variant_cost}, {"", "j", never, 0}}, "받아 bada, 굳이 guji; gudi"},
    {{final_l},   {initial_silent}, {{"", "r"}, {"l", "", informal_cost}},            "말을 mareul; maleul"},
    {{final_lk},  {initial_silent}, {{"l", "g"}},                                     "읽어 ilgeo"},
    {{final_lm},  {initial_silent}, {{"l", "m"}},                                     "젊어 jeolmeo"},
    {{final_lp},  {initial_silent}, {{"l", "b"}},                                     "밟아 balba"},
    {{final_ls},  {initial_silent}, {{"l", "s"}},                                     "외곬으로 oegolseuro"},
    {{final_lth}, {initial_silent}, {{"l", "t", 0, variant_cost}, {"l", "ch", never, 0}}, "핥아 halta"},
    {{final_lph}, {initial_silent}, {{"l", "p"}},                                     "읊어 eulpeo"},
    {{final_lh},  {initial_silent}, {{"", "r"}, {"l", "h", variant_cost}},            "싫어 sireo; silheo"},
    {{final_m},   {initial_silent}, {{"", "m"}},                                      "사람이 sarami"},
    {{final_p},   {initial_silent}, {{"", "b"}, {"p", "", informal_cost}},            "밥을 babeul; bapeul"},
    {{final_ps},  {initial_silent}, {{"p", "s"}},                                     "값이 gapsi"},
    {{final_s},   {initial_silent}, {{"", "s"}},                                      "옷이 osi"},
    {{final_ss},  {initial_silent}, {{"", "ss"}},                                     "있어요 isseoyo"},
    {{final_ng},  {initial_silent}, {{"ng", ""}},                                     "강아지 gangaji"},
    {{final_j},   {initial_silent}, {{"", "j"}},                                      "낮에 naje"},
    {{final_ch},  {initial_silent}, {{"", "ch"}},                                     "꽃을 kkocheul"},
    {{final_kh},  {initial_silent}, {{"", "k"}},                                      "부엌에 bueoke"},
    {{final_th},  {initial_silent}, {{"", "t", 0, variant_cost}, {"", "ch", never, 0}}, "밭에 bate, 같이 gachi; gati"},
    {{final_ph},  {initial_silent}, {{"", "p"}},                                      "앞에 ape"},
    {{final_h},   {initial_silent}, {{"", ""}, {"h", "", variant_cost}},              "좋아 joa; johayo"},
    // ㅎ and a plain consonant after it are heard as the aspirate; ㅎ
    // before ㅅ as ㅆ, before ㄴ as ㄴ (ㄹ after ㄹ).
    {{final_h},  {initial_k, initial_t, initial_j}, {{"", aspirate}, {heard, plain, variant_cost}, {"h", plain, informal_cost}}, "좋고 joko, 좋다 jota; jotda, johda"},
    {{final_nh}, {initial_k, initial_t, initial_j}, {{"n", aspirate}, {heard, plain, variant_cost}}, "많다 manta; manda"},
    {{final_lh}, {initial_k, initial_t, initial_j}, {{"l", aspirate}, {heard, plain, variant_cost}}, "싫지 silchi; silji"},
    {{final_h},  {initial_s}, {{"", "ss"}, {heard, plain, variant_cost}},  "좋소 josso; jotso"},
    {{final_nh}, {initial_s}, {{"n", "ss"}, {heard, plain, variant_cost}}, "많소 mansso; manso"},
    {{final_lh}, {initial_s}, {{"l", "ss"}, {heard, plain, variant_cost}}, "싫소 silsso; silso"},
    {{final_h, final_nh}, {initial_n}, {{"n", "n"}}, "좋네 jonne, 많네 manne"},
    {{final_lh},          {initial_n}, {{"l", "l"}}, "싫네 sille"},
    // A plain consonant and ㅎ after it are heard as the aspirate, ㄷ ㅌ
    // before 히 as ㅊ; of a cluster the first consonant stays.
    {{final_lk}, {initial_h}, {{"l", "k"}},  "읽히다 ilkida"},
    {{final_lp}, {initial_h}, {{"l", "p"}},  "밟히다 balpida"},
    {{final_nj}, {initial_h}, {{"n", "ch"}}, "앉혀 anchyeo"},
    {{final_t, final_th}, {initial_h}, {{"", "t", 0, never}, {"", "ch", never, 0}, {"t", "h", variant_cost}}, "맏형 matyeong, 굳히다 guchida"},
    {{final_s, final_ss}, {initial_h}, {{"", "t"}, {"t", "h", variant_cost}, {"s", "h", variant_cost}}, "비슷하다 biseutada; biseushada"},
    {{final_j, final_ch}, {initial_h}, {{"", "ch"}, {"t", "h", variant_cost}}, "꽂히다 kkochida; kkothida"},
    {finals_heard_as("k") | finals_heard_as("p"), {initial_h}, {{"", heard}, {heard, "h", variant_cost}}, "축하 chuka, 입학 ipak; chukha"},
    // Before ㄴ and ㅁ a final is heard as a nasal, and ㄹ makes ㄴ after it
    // ㄹ (lateralisation).
    {{final_lp}, {initial_n}, {{"l", "l"}, {"l", "n", informal_cost}, {"m", plain}}, "밟는 bamneun"},
    {{final_lp}, {initial_m}, {{"l", "m"}, {"m", plain}}, "여덟 명 yeodeolmyeong"},
    {finals_heard_as("l"), {initial_n}, {{"l", "l"}, {"l", "n", informal_cost}}, "설날 seollal; seolnal"},
    {finals_heard_as("k") | finals_heard_as("t") | finals_heard_as("p"), {initial_n, initial_m},
     {{nasal, plain}, {heard, plain, informal_cost}}, "학년 hangnyeon, 있는 inneun, 합니다 hamnida; hapnida"},
    // ㄹ after a consonant: ㄹㄹ after ㄹ and ㄴ, ㄴ after the others.
    {finals_heard_as("l"), {initial_r}, {{"l", "l"}, {"l", "r", variant_cost}}, "달라 dalla; dalra"},
    {finals_heard_as("n"), {initial_r}, {{"l", "l"}, {"n", "n", variant_cost}, {"n", "r", variant_cost}}, "신라 silla; 의견란 uigyeonnan"},
    {finals_heard_as("m") | finals_heard_as("ng"), {initial_r}, {{heard, "n"}, {heard, "r", variant_cost}}, "침략 chimnyak, 종로 jongno; jongro"},
    {any_final, {initial_r}, {{nasal, "n"}, {heard, "r", informal_cost}}, "국립 gungnip, 협력 hyeomnyeok"},
    // Before any other consonant, and before ㅎ ㄴ ㅁ where no row above
    // changes it, the final as it is heard, one of seven; tensing is not
    // written. ㄺ and ㄼ are heard either way.
    {{final_lk}, any_initial, {{heard, plain}, {"l", plain}}, "닭고기 dakgogi, 밝고 balgo"},
    {{final_lp}, any_initial, {{heard, plain}, {"p", plain}}, "여덟도 yeodeoldo, 밟다 bapda"},
    {any_final, any_initial, {{heard, plain}}, "학교 hakgyo, 있다 itda, 없다 eopda, 전화 jeonhwa, 안녕 annyeong"},
};
// clang-format on

// The letters that l stands for in the pair of final f and initial i.
constexpr std::string_view letters_of(Letters l, int f, int i) {
  const std::string_view h = final_heard[static_cast<std::size_t>(f)];
  const std::string_view p = initial_rr[static_cast<std::size_t>(i)];
  switch (l.rule) {
    case Letters::as_written:
      return l.text;
    case Letters::as_heard:
      return h;
    case Letters::as_plain:
      return p;
    case Letters::as_nasal:
      return h == "k" ? "ng" : h == "t" ? "n" : h == "p" ? "m" : h;
    case Letters::as_aspirate:
      return i == initial_k   ? "k"
             : i == initial_t ? "t"
             : i == initial_p ? "p"
             : i == initial_j ? "ch"
                              : p;
  }
  return l.text;
}

// Calls add(kept, moved, cost, cost_before_i) for each spelling of the
// final f and the initial i after it heard together.
template <class Add>
void heard_together(int f, int i, Add add) {
  for (const Sound_change& change : sound_changes) {
    if (!change.finals.has(f) || !change.initials.has(i)) continue;
    for (const Heard_as& h : change.spellings)
      if (h.given)
        add(letters_of(h.kept, f, i), letters_of(h.moved, f, i), h.cost, h.cost_before_i);
    return;
  }
}

// The spellings of the rules, each kind in a trie of its letters.
struct Trie {
  struct Node {
    std::array<std::uint16_t, 26> next{};
    std::uint16_t first = 0, count = 0;  // its rules, in Trie::rules
  };
  std::vector<Node> nodes{Node{}};
  std::vector<Rule> rules;
  std::size_t depth = 0;  // the most letters of a rule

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
      depth = std::max(depth, r.kept.size() + r.moved.size());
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
  std::deque<std::string> letters;  // of the spellings made here, which the rules view
};

// A final as people spell it where a word ends before a vowel: its own
// consonants (mas-isseo, kkoch-i), where the standard writes it as heard.
constexpr std::array<std::string_view, final_count> final_spelled = {
    "",   "k",  "kk", "ks", "n",  "nj", "nh", "d",  "l", "lk", "lm", "lb", "ls", "lt",
    "lp", "lh", "m",  "b",  "ps", "s",  "ss", "ng", "j", "ch", "k",  "t",  "p",  "h"};

constexpr std::int16_t add_cost(int cost, int extra) {
  return static_cast<std::int16_t>(cost < 0 ? never : cost + extra);
}

// The spellings people use for a vowel beside the standard's: u and o for
// ㅓ, wae and we for each other, the last letter doubled.
void add_vowel_variants(Rules& r, std::vector<Rule>& v, int j) {
  const std::string_view rr = vowel_rr[static_cast<std::size_t>(j)];
  auto add = [&](std::string text, int cost, Shape shape = any_shape) {
    const std::string& kept = r.letters.emplace_back(std::move(text));
    v.push_back({"", kept, static_cast<std::int8_t>(j), 0, static_cast<std::int16_t>(cost),
                 static_cast<std::int16_t>(cost), shape});
  };
  auto replaced = [rr](std::size_t at, std::size_t n, std::string_view by) {
    std::string s(rr.substr(0, at));
    s += by;
    s += rr.substr(at + n);
    return s;
  };
  if (const std::size_t at = rr.find("eo"); at != std::string_view::npos) {
    add(replaced(at, 2, "u"), eo_as_u_cost, closed_only);
    add(replaced(at, 2, "o"), eo_as_o_cost, open_only);
  } else if (j == vowel_wae || j == vowel_we) {
    add(std::string(vowel_rr[static_cast<std::size_t>(j == vowel_wae ? vowel_we : vowel_wae)]),
        wae_we_cost);
  }
  if (rr.ends_with('a') || (rr.ends_with('o') && !rr.ends_with("eo")))
    add(std::string(rr) + rr.back(), doubled_vowel_cost);
}

// The spellings people use for a final and an initial heard together
// beside those of the rules: one letter for a tense consonant, sh for s.
void add_junction_variants(std::vector<Rule>& v, const Rule& rule) {
  constexpr std::string_view tense[] = {"kk", "tt", "pp", "ss", "jj"};
  const bool after_sonorant = rule.kept == "n" || rule.kept == "l" || rule.kept == "m";
  if (after_sonorant &&
      std::find(std::begin(tense), std::end(tense), rule.moved) != std::end(tense))
    v.push_back({rule.kept, rule.moved.substr(0, 1), rule.jamo, rule.initial,
                 add_cost(rule.cost, single_tense_cost),
                 add_cost(rule.cost_before_i, single_tense_cost)});
  if (rule.moved == "s" && !(rule.jamo == final_none && rule.initial == initial_s))
    v.push_back({rule.kept, "sh", rule.jamo, rule.initial, add_cost(rule.cost, informal_cost),
                 add_cost(rule.cost_before_i, sh_before_i_cost)});
}

Rules make_rules() {
  Rules r;
  std::vector<Rule> v;
  for (int j = 0; j < vowel_count; ++j) {
    v.push_back({"", vowel_rr[static_cast<std::size_t>(j)], static_cast<std::int8_t>(j), 0, 0, 0});
    add_vowel_variants(r, v, j);
  }
  // Informal spellings: hangul, Soo-jin, Hee, and the catalogue's eui.
  constexpr struct {
    std::string_view letters;
    int vowel, cost;
  } informal[] = {{"u", vowel_eu, informal_cost},
                  {"oo", vowel_u, variant_cost},
                  {"ee", vowel_i, informal_cost},
                  {"eui", vowel_eui, 1 * m::cost_unit},
                  {"weo", vowel_wo, informal_cost}};
  for (const auto& x : informal)
    v.push_back({"", x.letters, static_cast<std::int8_t>(x.vowel), 0,
                 static_cast<std::int16_t>(x.cost), static_cast<std::int16_t>(x.cost)});
  r.vowels.build(v);

  v.clear();
  for (int j = 0; j < initial_count; ++j)
    v.push_back({"", initial_rr[static_cast<std::size_t>(j)], static_cast<std::int8_t>(j), 0, 0, 0});
  v.push_back({"", "l", initial_r, 0, informal_cost, informal_cost});
  v.push_back({"", "sh", initial_s, 0, informal_cost, sh_before_i_cost});
  r.initials.build(v);

  v.clear();
  for (int f = 0; f < final_count; ++f) {
    const auto at = static_cast<std::size_t>(f);
    v.push_back({"", final_heard[at], static_cast<std::int8_t>(f), 0, 0, 0});
    if (final_spelled[at] != final_heard[at])
      v.push_back({"", final_spelled[at], static_cast<std::int8_t>(f), 0, spelled_final_cost,
                   spelled_final_cost});
  }
  v.push_back({"", "h", final_none, 0, closing_h_cost, closing_h_cost});
  r.ends.build(v);

  v.clear();
  for (int f = 0; f < final_count; ++f)
    for (int i = 0; i < initial_count; ++i)
      heard_together(
          f, i, [&](std::string_view kept, std::string_view moved, int cost, int cost_before_i) {
            const Rule rule = {kept,
                               moved,
                               static_cast<std::int8_t>(f),
                               static_cast<std::int8_t>(i),
                               static_cast<std::int16_t>(cost),
                               static_cast<std::int16_t>(cost_before_i)};
            v.push_back(rule);
            add_junction_variants(v, rule);
          });
  for (int f = final_none + 1; f < final_count; ++f) {
    const std::string_view as_nasal = letters_of(nasal, f, initial_silent);
    v.push_back({as_nasal, as_nasal == "l" ? "l" : "n", static_cast<std::int8_t>(f), initial_silent,
                 never, n_insertion_cost, any_shape, true});
  }
  r.junctions.build(v);
  return r;
}

const Rules& rules() {
  static const Rules r = make_rules();
  return r;
}

// Compares an entry's letters, up to their NUL, with key.
int compare_letters(const char* letters, std::string_view key) {
  for (char k : key) {
    if (*letters != k) return *letters == '\0' || *letters < k ? -1 : 1;
    ++letters;
  }
  return *letters == '\0' ? 0 : 1;
}

// The listed entry that run matches, or nullptr.
const Listed_spelling* find_listed(std::string_view run) {
  char lower[32];
  if (run.empty() || run.size() >= sizeof lower) return nullptr;
  for (std::size_t i = 0; i < run.size(); ++i) lower[i] = to_lower(run[i]);
  const std::string_view key(lower, run.size());
  // The entries that begin with the key's first letter.
  static const std::array<std::uint16_t, 27> by_first_letter = [] {
    std::array<std::uint16_t, 27> index{};
    std::size_t e = 0;
    for (std::size_t c = 0; c != index.size(); ++c) {
      while (e != listed_spelling_count &&
             static_cast<std::size_t>(listed_spellings[e].letters[0] - 'a') < c)
        ++e;
      index[c] = static_cast<std::uint16_t>(e);
    }
    return index;
  }();
  if (key[0] < 'a' || key[0] > 'z') return nullptr;
  const auto letter = static_cast<std::size_t>(key[0] - 'a');
  const Listed_spelling* begin = listed_spellings + by_first_letter[letter];
  const Listed_spelling* end = listed_spellings + by_first_letter[letter + 1];
  const Listed_spelling* at =
      std::lower_bound(begin, end, key, [](const Listed_spelling& e, std::string_view k) {
        return compare_letters(e.letters, k) < 0;
      });
  const Listed_spelling* found = nullptr;
  for (; at != end && compare_letters(at->letters, key) == 0; ++at)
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
  // Calls keep(rules, letters) for the rules of each node that the letters
  // from p reach, letters deep.
  auto walk = [this, n](const Trie& trie, std::size_t p, auto keep) {
    std::size_t node = 0;
    for (std::size_t i = p;; ++i) {
      const Trie::Node& t = trie.nodes[node];
      if (t.count != 0) keep(std::span(trie.rules).subspan(t.first, t.count), i - p);
      if (i == n) break;
      node = t.next[static_cast<std::size_t>(text_[i] - 'a')];
      if (node == 0) break;
    }
  };
  for (std::size_t p = 0; p <= n; ++p) {
    vowels_[p] = static_cast<std::uint32_t>(parts_.size());
    if (p < n)
      walk(r.vowels, p, [&](std::span<const Rule> rules, std::size_t letters) {
        for (const Rule& rule : rules)
          parts_.push_back(
              {rule.jamo, 0, static_cast<std::uint8_t>(letters), 0, rule.cost, rule.shape});
      });
  }
  vowels_[n + 1] = static_cast<std::uint32_t>(parts_.size());
  auto has_vowel = [this](std::size_t p) { return vowels_[p] != vowels_[p + 1]; };
  for (std::size_t p = 0; p <= n; ++p) {
    junctions_[p] = static_cast<std::uint32_t>(parts_.size());
    walk(r.junctions, p, [&](std::span<const Rule> rules, std::size_t letters) {
      const std::size_t next = p + letters;
      if (next >= n || !has_vowel(next)) return;
      const char vowel = text_[next];
      for (const Rule& rule : rules) {
        if (rule.before_y_only && vowel != 'y') continue;
        // A spelling heard only before ㅣ is heard so before a y-vowel too.
        const bool before_i = vowel == 'i' || (vowel == 'y' && rule.cost == never);
        const int cost = before_i ? rule.cost_before_i : rule.cost;
        if (cost < 0) continue;
        parts_.push_back({rule.jamo, rule.initial, static_cast<std::uint8_t>(letters),
                          static_cast<std::uint8_t>(rule.kept.size()),
                          static_cast<std::int16_t>(cost), any_shape});
      }
    });
  }
  junctions_[n + 1] = static_cast<std::uint32_t>(parts_.size());
  // Only a final whose letters end the run ends it; no final's run longer
  // than the trie is deep.
  for (std::size_t p = 0; p <= n; ++p) {
    ends_[p] = static_cast<std::uint32_t>(parts_.size());
    if (n - p > r.ends.depth) continue;
    walk(r.ends, p, [&](std::span<const Rule> rules, std::size_t letters) {
      if (p + letters != n) return;
      for (const Rule& rule : rules)
        parts_.push_back(
            {rule.jamo, 0, static_cast<std::uint8_t>(letters), 0, rule.cost, any_shape});
    });
  }
  ends_[n + 1] = static_cast<std::uint32_t>(parts_.size());
  starts_.clear();
  walk(r.initials, 0, [&](std::span<const Rule> rules, std::size_t letters) {
    if (letters >= n || !has_vowel(letters)) return;
    for (const Rule& rule : rules)
      starts_.push_back({static_cast<std::uint32_t>(letters), rule.jamo,
                         text_[letters] == 'i' ? rule.cost_before_i : rule.cost});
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
  // What a vowel's spelling costs beyond its own in a syllable with the
  // final given, or never where it is not read there.
  auto shape_cost = [](const Part& vowel, int final) {
    if (vowel.shape == any_shape) return 0;
    const bool closed = final != final_none && final != final_h;
    if ((vowel.shape == closed_only) != closed) return never;
    return final == final_h ? eo_as_o_before_h_cost : 0;
  };
  for (std::uint32_t vp = vowels_[r]; vp != vowels_[r + 1]; ++vp) {
    const Part vowel = parts_[vp];
    const std::size_t q = r + vowel.letters;
    group_.clear();
    for (std::uint32_t ep = ends_[q]; ep != ends_[q + 1]; ++ep) {
      const Part& e = parts_[ep];
      const int shape = shape_cost(vowel, e.jamo);
      if (shape == never) continue;
      group_.push_back({n, n, static_cast<std::int16_t>(vowel.cost + shape + e.cost), e.jamo,
                        no_initial, true});
    }
    for (std::uint32_t jp = junctions_[q]; jp != junctions_[q + 1]; ++jp) {
      const Part& j = parts_[jp];
      const int shape = shape_cost(vowel, j.jamo);
      if (shape == never) continue;
      group_.push_back({static_cast<std::uint32_t>(q + j.letters),
                        static_cast<std::uint32_t>(q + j.kept),
                        static_cast<std::int16_t>(vowel.cost + shape + j.cost), j.jamo,
                        j.initial, false});
    }
    out.add(passed_initial, vowel.jamo, group_);
  }
}

}  // namespace yv

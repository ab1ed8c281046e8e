#include "reader/spelling_tables.h"

#include <cstdint>
#include <string>

#include "text/text.h"

namespace yv {

namespace {

// Columns: the canonical spelling, and the alternatives read as it. A
// longer spelling stands before every shorter one that begins it.

// Initial consonants.
// clang-format off
constexpr Spelling initial_records[] = {
    {"ch",    {}},
    {"kh",    {}},
    {"th",    {}},
    {"ph",    {}},
    {"kk",    {}},
    {"tt",    {}},
    {"pp",    {}},
    {"ss",    {}},
    {"jj",    {}},
    {"k",     {"g"}},
    {"n",     {}},
    {"t",     {"d"}},
    {"r",     {"l"}},
    {"m",     {}},
    {"p",     {"b"}},
    {"s",     {}},
    {"j",     {}},
    {"h",     {}},
    {nullptr},
};
// clang-format on

// Extra initials, tried first while seox is on.
// clang-format off
constexpr Spelling seox_initial_records[] = {
    {"gn",    {}},
    {"pt",    {}},
    {"ps",    {}},
    {"sk",    {}},
    {"st",    {}},
    {"sp",    {}},
    {"sj",    {}},
    {"z",     {}},
    {nullptr},
};
// clang-format on

// Vowels.
// clang-format off
constexpr Spelling vowel_records[] = {
    {"ae",    {}},
    {"eui",   {}},
    {"eo",    {}},
    {"eu",    {}},
    {"wae",   {}},
    {"wa",    {}},
    {"oe",    {"woe"}},
    {"wo",    {"weo"}},
    {"we",    {}},
    {"wi",    {"yi"}},
    {"yae",   {}},
    {"yeo",   {}},
    {"ya",    {}},
    {"ye",    {}},
    {"yo",    {}},
    {"yu",    {}},
    {"a",     {}},
    {"o",     {}},
    {"u",     {}},
    {"i",     {}},
    {"e",     {}},
    {nullptr},
};
// clang-format on

// Extra vowels, tried first while seox is on.
// clang-format off
constexpr Spelling seox_vowel_records[] = {
    {"yoi",   {"yoe"}},
    {"yui",   {"ywi"}},
    {"@i",    {}},
    {"@",     {}},
    {nullptr},
};
// clang-format on

// Finals written as one consonant.
// clang-format off
constexpr Spelling plain_final_records[] = {
    {"ch",    {}},
    {"kh",    {}},
    {"th",    {}},
    {"ph",    {}},
    {"k",     {"g"}},
    {"n",     {}},
    {"t",     {"d"}},
    {"l",     {"r"}},
    {"m",     {}},
    {"p",     {"b"}},
    {"s",     {}},
    {"j",     {}},
    {"h",     {}},
    {nullptr},
};
// clang-format on

// The double and compound finals, and ng.
// clang-format off
constexpr Spelling compound_final_records[] = {
    {"lth",   {"rth"}},
    {"lph",   {"rph"}},
    {"ks",    {"gs"}},
    {"nj",    {}},
    {"nh",    {}},
    {"lk",    {"lg", "rk", "rg"}},
    {"lm",    {"rm"}},
    {"lp",    {"lb", "rp", "rb"}},
    {"ls",    {"rs"}},
    {"lh",    {"rh"}},
    {"ps",    {"bs"}},
    {"ng",    {}},
    {"kk",    {}},
    {"ss",    {}},
    {nullptr},
};
// clang-format on

// Extra finals, tried first while seox is on.
// clang-format off
constexpr Spelling seox_final_records[] = {
    {"ns",    {}},
    {"ms",    {}},
    {"z",     {}},
    {"ngs",   {}},
    {nullptr},
};
// clang-format on

// Letters after the nath character; groups with l are spelled with r.
// clang-format off
constexpr Spelling nath_records[] = {
    {"yoyae", {}},
    {"yuyeo", {}},
    {"ppng",  {}},
    {"00",    {"ngng"}},
    {"phng",  {}},
    {"yoya",  {}},
    {"yuye",  {}},
    {"yae",   {}},
    {"yeo",   {}},
    {"wae",   {}},
    {"eui",   {}},
    {"rth",   {"lth", "rth"}},
    {"rph",   {"lph", "rph"}},
    {"rks",   {"lks", "rgs", "lgs"}},
    {"rps",   {"lps", "lbs", "rbs"}},
    {"mng",   {}},
    {"psk",   {"bsk", "psg", "bsg"}},
    {"pst",   {"bst", "psd", "bsd"}},
    {"pth",   {"bth"}},
    {"png",   {"bng"}},
    {"ngs",   {}},
    {"ngz",   {}},
    {"yoi",   {"yoe"}},
    {"yui",   {"ywi"}},
    {"kk",    {}},
    {"ks",    {"gs"}},
    {"nj",    {}},
    {"nh",    {}},
    {"tt",    {}},
    {"rk",    {"lk", "lg", "rg"}},
    {"rm",    {"lm"}},
    {"rp",    {"lp", "lb", "rb"}},
    {"rs",    {"ls"}},
    {"rh",    {"lh"}},
    {"pp",    {}},
    {"ps",    {"bs"}},
    {"ss",    {}},
    {"jj",    {}},
    {"ch",    {}},
    {"kh",    {}},
    {"th",    {}},
    {"ph",    {}},
    {"ng",    {}},
    {"ae",    {}},
    {"ya",    {}},
    {"eo",    {}},
    {"ye",    {}},
    {"wa",    {}},
    {"oe",    {"woe"}},
    {"yo",    {}},
    {"wo",    {"weo"}},
    {"we",    {}},
    {"wi",    {"yi"}},
    {"yu",    {}},
    {"eu",    {}},
    {"nn",    {}},
    {"nt",    {"nd"}},
    {"ns",    {}},
    {"nz",    {}},
    {"rt",    {"lt", "ld", "rd"}},
    {"rz",    {"lz"}},
    {"rq",    {"lq"}},
    {"mp",    {"mb"}},
    {"ms",    {}},
    {"mz",    {}},
    {"pk",    {"pg", "bk", "bg"}},
    {"pt",    {"pd", "bt", "bd"}},
    {"pj",    {"bj"}},
    {"sk",    {"sg"}},
    {"sn",    {}},
    {"st",    {"sd"}},
    {"sp",    {"sb"}},
    {"sj",    {}},
    {"gn",    {}},
    {"hh",    {"qq"}},
    {"k",     {"g"}},
    {"n",     {}},
    {"t",     {"d"}},
    {"r",     {"l"}},
    {"m",     {}},
    {"p",     {"b"}},
    {"s",     {}},
    {"0",     {}},
    {"j",     {}},
    {"h",     {}},
    {"z",     {}},
    {"q",     {}},
    {"a",     {}},
    {"e",     {}},
    {"o",     {}},
    {"u",     {}},
    {"i",     {}},
    {"@i",    {}},
    {"@",     {}},
    {nullptr},
};
// clang-format on

// Extra letters after the nath character, tried first while seox is on.
// clang-format off
constexpr Spelling seox_nath_records[] = {
    {"_ps",   {}},
    {"_sp",   {}},
    {"_p",    {}},
    {"_s",    {}},
    {"k_",    {}},
    {"p_",    {}},
    {"s_",    {}},
    {nullptr},
};
// clang-format on

// Each table's spellings as a trie over the characters spellings are made
// of; a node where a spelling ends holds its record.
constexpr int char_class(char c) { return spelling_char_class(c); }

// Class of each byte as a spelling character (-1: none), with capitals
// folded to small letters or not.
constexpr std::array<signed char, 256> char_classes(bool fold) {
  std::array<signed char, 256> t{};
  for (std::size_t b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    t[b] = static_cast<signed char>(char_class(fold ? to_lower(c) : c));
  }
  return t;
}
constexpr std::array<signed char, 256> folded_char_classes = char_classes(true);
constexpr std::array<signed char, 256> exact_char_classes = char_classes(false);

// The spellings of a record: its canonical one and those it also reads
// (null where there are fewer).
constexpr std::array<const char*, 4> spellings_of(const Spelling& r) {
  return {r.canonical, r.also[0], r.also[1], r.also[2]};
}

// The characters of every spelling of a table, up to its null entry: a
// trie of them has a node for each at most, and the root.
constexpr std::size_t spelling_characters(const Spelling* records) {
  std::size_t n = 0;
  for (const Spelling* r = records; r->canonical != nullptr; ++r)
    for (const char* s : spellings_of(*r))
      if (s != nullptr) n += std::char_traits<char>::length(s);
  return n;
}

template <std::size_t N>
constexpr std::size_t count_trie_nodes(const Spelling (&records)[N]) {
  return 1 + spelling_characters(records);
}

// Walks a spelling down a trie from its root, making the nodes it lacks:
// child(node, c) is the slot of node's child by the character class c (0:
// none), and a new node is numbered count and then made(parent, node).
// step(node) follows each move. Returns the node where the spelling ends;
// length is set to its characters.
template <typename Child, typename Made, typename Step>
constexpr std::size_t insert_spelling(const char* s, std::size_t& count, std::uint8_t& length,
                                      Child&& child, Made&& made, Step&& step) {
  std::size_t node = 0;
  for (length = 0; *s != '\0'; ++s, ++length) {
    const int c = char_class(*s);
    if (c < 0) throw "a spelling holds a character outside a-z, @, _ and 0";
    auto& next = child(node, static_cast<std::size_t>(c));
    if (next == 0) {
      next = static_cast<std::remove_reference_t<decltype(next)>>(count);
      made(node, count++);
    }
    node = next;
    step(node);
  }
  return node;
}

template <std::size_t Capacity>
struct Trie {
  std::array<Trie_node, Capacity> nodes{};
  std::size_t count = 1;
};

// Builds the trie of a table and checks the order the matcher relies on: no
// spelling begins a spelling of a later record. So where the text begins
// with several spellings, the longest is the one that comes first.
template <std::size_t Capacity, std::size_t N>
constexpr Trie<Capacity> build_trie(const Spelling (&records)[N]) {
  Trie<Capacity> trie;
  for (const Spelling& r : records) {
    if (r.canonical == nullptr) break;
    for (const char* s : spellings_of(r)) {
      if (s == nullptr) continue;
      std::uint8_t length = 0;
      const std::size_t node = insert_spelling(
          s, trie.count, length,
          [&](std::size_t at, std::size_t c) -> std::uint16_t& { return trie.nodes[at].next[c]; },
          [](std::size_t, std::size_t) {},
          [&](std::size_t at) {
            const char* earlier = trie.nodes[at].canonical;
            if (earlier != nullptr && earlier != r.canonical)
              throw "an earlier spelling begins a later one: the later one is never matched";
          });
      Trie_node& end = trie.nodes[node];
      if (end.canonical == nullptr) end = {end.next, r.canonical, length};
    }
  }
  return trie;
}

constexpr auto initial_trie = build_trie<count_trie_nodes(initial_records)>(initial_records);
constexpr auto seox_initial_trie =
    build_trie<count_trie_nodes(seox_initial_records)>(seox_initial_records);
constexpr auto vowel_trie = build_trie<count_trie_nodes(vowel_records)>(vowel_records);
constexpr auto seox_vowel_trie =
    build_trie<count_trie_nodes(seox_vowel_records)>(seox_vowel_records);
constexpr auto plain_final_trie =
    build_trie<count_trie_nodes(plain_final_records)>(plain_final_records);
constexpr auto compound_final_trie =
    build_trie<count_trie_nodes(compound_final_records)>(compound_final_records);
constexpr auto seox_final_trie =
    build_trie<count_trie_nodes(seox_final_records)>(seox_final_records);
constexpr auto nath_trie = build_trie<count_trie_nodes(nath_records)>(nath_records);
constexpr auto seox_nath_trie = build_trie<count_trie_nodes(seox_nath_records)>(seox_nath_records);

// The tables that the syllable reader matches, as the automaton numbers them.
enum Reader_table : std::size_t {
  initial_spellings,
  seox_initial_spellings,
  vowel_spellings,
  seox_vowel_spellings,
  plain_final_spellings,
  compound_final_spellings,
  seox_final_spellings,
  reader_table_count
};
constexpr const Spelling* reader_records[reader_table_count] = {
    initial_records,     seox_initial_records,   vowel_records,      seox_vowel_records,
    plain_final_records, compound_final_records, seox_final_records,
};

constexpr std::size_t record_count(const Spelling* records) {
  std::size_t n = 0;
  while (records[n].canonical != nullptr) ++n;
  return n;
}

// Parts are numbered from 1 through the tables in order, one a record.
constexpr std::size_t part_count() {
  std::size_t n = 1;
  for (const Spelling* records : reader_records) n += record_count(records);
  return n;
}

constexpr std::array<Part_spelling, part_count()> make_part_spellings() {
  std::array<Part_spelling, part_count()> spellings{};
  std::size_t part = 1;
  for (const Spelling* records : reader_records)
    for (const Spelling* r = records; r->canonical != nullptr; ++r, ++part) {
      const std::size_t n = std::char_traits<char>::length(r->canonical);
      if (n > spellings[part].text.size()) throw "a part is spelled with more than 4 characters";
      for (std::size_t i = 0; i < n; ++i) spellings[part].text[i] = r->canonical[i];
      spellings[part].length = static_cast<std::uint8_t>(n);
    }
  return spellings;
}
constexpr auto part_spellings = make_part_spellings();

// At most one beginning of a spelling for each of its characters, and the
// empty one.
constexpr std::size_t beginning_capacity() {
  std::size_t n = 1;
  for (const Spelling* records : reader_records) n += spelling_characters(records);
  return n;
}

static_assert(spelling_chars + 1 <= 32, "a class of bytes beyond the automaton's columns");

template <std::size_t Capacity>
struct Part_states {
  std::array<std::array<std::uint8_t, 32>, Capacity> next{};
  std::array<std::array<Syllable_parts, Capacity>, 2> parts{};
  std::size_t count = 0;
};

// The beginnings of every spelling of the reader's tables (one trie over
// all of them) are the states where a walk goes on, so it goes as far into
// the text as any table could match; where no spelling goes on it steps to
// a copy of its state that it never leaves. A table's match is its longest
// spelling that begins the text, which is its first record's (build_trie
// checks the order): at a state, the longest of the table's spellings that
// begin the text walked to it.
template <std::size_t Capacity>
constexpr Part_states<2 * Capacity> build_part_automaton() {
  std::array<std::array<std::uint8_t, 32>, Capacity> child{};
  std::array<std::size_t, Capacity> parent{};
  std::size_t count = 1;
  // Each table's spelling that ends at a beginning, then its longest one up to it.
  std::array<std::array<Part_match, reader_table_count>, Capacity> own{}, longest{};
  std::uint8_t part = 1;
  for (std::size_t table = 0; table < reader_table_count; ++table)
    for (const Spelling* r = reader_records[table]; r->canonical != nullptr; ++r, ++part)
      for (const char* s : spellings_of(*r)) {
        if (s == nullptr) continue;
        std::uint8_t length = 0;
        const std::size_t node = insert_spelling(
            s, count, length,
            [&](std::size_t at, std::size_t c) -> std::uint8_t& { return child[at][c]; },
            [&](std::size_t from, std::size_t made) { parent[made] = from; }, [](std::size_t) {});
        if (length > part_walk_length) throw "a spelling is longer than a walk of the automaton";
        if (own[node][table].part == 0) own[node][table] = {part, length};
      }
  // A parent is made before its children.
  for (std::size_t node = 1; node < count; ++node)
    for (std::size_t table = 0; table < reader_table_count; ++table)
      longest[node][table] =
          own[node][table].part != 0 ? own[node][table] : longest[parent[node]][table];

  Part_states<2 * Capacity> a;
  a.count = 2 * count;
  if (a.count > 256) throw "the automaton has more states than a byte numbers";
  for (std::size_t node = 0; node < count; ++node) {
    const std::size_t stopped = count + node;
    for (std::size_t c = 0; c < 32; ++c) {
      a.next[node][c] = static_cast<std::uint8_t>(child[node][c] != 0 ? child[node][c] : stopped);
      a.next[stopped][c] = static_cast<std::uint8_t>(stopped);
    }
    for (std::size_t seox = 0; seox < 2; ++seox) {
      const auto& m = longest[node];
      Syllable_parts& p = a.parts[seox][node];
      p.initial = seox && m[seox_initial_spellings].part != 0 ? m[seox_initial_spellings]
                                                              : m[initial_spellings];
      p.vowel =
          seox && m[seox_vowel_spellings].part != 0 ? m[seox_vowel_spellings] : m[vowel_spellings];
      for (std::size_t table : {seox ? seox_final_spellings : reader_table_count,
                                plain_final_spellings, compound_final_spellings})
        if (table != reader_table_count && m[table].part != 0) p.finals[p.final_count++] = m[table];
      a.parts[seox][stopped] = p;
    }
  }
  return a;
}

constexpr auto part_states = build_part_automaton<beginning_capacity()>();

constexpr std::array<std::uint8_t, 256> part_classes(bool fold) {
  std::array<std::uint8_t, 256> t{};
  for (std::size_t b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const int k = char_class(fold ? to_lower(c) : c);
    t[b] = static_cast<std::uint8_t>(k < 0 ? spelling_chars : k);
  }
  return t;
}
constexpr std::array<std::uint8_t, 256> folded_part_classes = part_classes(true);
constexpr std::array<std::uint8_t, 256> exact_part_classes = part_classes(false);

}  // namespace

constexpr Part_automaton part_automaton = {
    folded_part_classes.data(),
    exact_part_classes.data(),
    {part_states.next.data(), part_states.count},
    {{part_states.parts[0].data(), part_states.count},
     {part_states.parts[1].data(), part_states.count}},
    {part_spellings.data(), part_spellings.size()},
};

constexpr Spelling_table initial_table = {initial_records,
                                          {initial_trie.nodes.data(), initial_trie.count}};
constexpr Spelling_table seox_initial_table = {
    seox_initial_records, {seox_initial_trie.nodes.data(), seox_initial_trie.count}};
constexpr Spelling_table vowel_table = {vowel_records, {vowel_trie.nodes.data(), vowel_trie.count}};
constexpr Spelling_table seox_vowel_table = {seox_vowel_records,
                                             {seox_vowel_trie.nodes.data(), seox_vowel_trie.count}};
constexpr Spelling_table plain_final_table = {
    plain_final_records, {plain_final_trie.nodes.data(), plain_final_trie.count}};
constexpr Spelling_table compound_final_table = {
    compound_final_records, {compound_final_trie.nodes.data(), compound_final_trie.count}};
constexpr Spelling_table seox_final_table = {seox_final_records,
                                             {seox_final_trie.nodes.data(), seox_final_trie.count}};
constexpr Spelling_table nath_table = {nath_records, {nath_trie.nodes.data(), nath_trie.count}};
constexpr Spelling_table seox_nath_table = {seox_nath_records,
                                            {seox_nath_trie.nodes.data(), seox_nath_trie.count}};

Spelling_match match_spelling(const char* text, const Spelling_table& table, bool keep_case) {
  const auto& rest_classes = keep_case ? exact_char_classes : folded_char_classes;
  int c = folded_char_classes[static_cast<unsigned char>(text[0])];
  Spelling_match found;
  for (std::size_t i = 1, node = 0;
       c >= 0 && (node = table.trie[node].next[static_cast<std::size_t>(c)]) != 0; ++i) {
    const Trie_node& n = table.trie[node];
    if (n.canonical != nullptr) found = {n.canonical, n.length};
    c = rest_classes[static_cast<unsigned char>(text[i])];
  }
  return found;
}

}  // namespace yv

#include "reader/spelling_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "text/text.h"

namespace yv {
namespace {

// Each table with the records it must hold, in order: records separated
// by blanks, a record's canonical spelling first, then its alternatives,
// separated by "|".
struct Table_data {
  const char* name;
  const Spelling_table& table;
  int count;
  const char* records;
};

const Table_data tables[] = {
    {"initial", initial_table, 18, "ch kh th ph kk tt pp ss jj k|g n t|d r|l m p|b s j h"},
    {"seox initial", seox_initial_table, 8, "gn pt ps sk st sp sj z"},
    {"vowel", vowel_table, 21,
     "ae eui eo eu wae wa oe|woe wo|weo we wi|yi yae yeo ya ye yo yu a o u i e"},
    {"seox vowel", seox_vowel_table, 4, "yoi|yoe yui|ywi @i @"},
    {"plain final", plain_final_table, 13, "ch kh th ph k|g n t|d l|r m p|b s j h"},
    {"compound final", compound_final_table, 14,
     "lth|rth lph|rph ks|gs nj nh lk|lg|rk|rg lm|rm lp|lb|rp|rb ls|rs lh|rh ps|bs ng kk ss"},
    {"seox final", seox_final_table, 4, "ns ms z ngs"},
    {"nath", nath_table, 94,
     "yoyae yuyeo ppng 00|ngng phng yoya yuye yae yeo wae eui rth|lth|rth rph|lph|rph "
     "rks|lks|rgs|lgs rps|lps|lbs|rbs mng psk|bsk|psg|bsg pst|bst|psd|bsd pth|bth png|bng ngs ngz "
     "yoi|yoe yui|ywi kk ks|gs nj nh tt rk|lk|lg|rg rm|lm rp|lp|lb|rb rs|ls rh|lh pp ps|bs ss jj "
     "ch kh th ph ng ae ya eo ye wa oe|woe yo wo|weo we wi|yi yu eu nn nt|nd ns nz rt|lt|ld|rd "
     "rz|lz rq|lq mp|mb ms mz pk|pg|bk|bg pt|pd|bt|bd pj|bj sk|sg sn st|sd sp|sb sj gn hh|qq k|g n "
     "t|d r|l m p|b s 0 j h z q a e o u i @i @"},
    {"seox nath", seox_nath_table, 7, "_ps _sp _p _s k_ p_ s_"},
};

// The spellings of a record: the canonical one, then the alternatives.
std::vector<const char*> spellings_of(const Spelling& r) {
  std::vector<const char*> s = {r.canonical};
  for (const char* a : r.also)
    if (a != nullptr) s.push_back(a);
  return s;
}

std::vector<const Spelling*> records_of(const Spelling_table& table) {
  std::vector<const Spelling*> records;
  for (const Spelling* r = table.records; r->canonical != nullptr; ++r) records.push_back(r);
  return records;
}

TEST(SpellingTables, RecordsInOrder) {
  for (const Table_data& t : tables) {
    SCOPED_TRACE(t.name);
    const std::vector<const Spelling*> records = records_of(t.table);
    EXPECT_EQ(static_cast<int>(records.size()), t.count);
    std::string actual;
    for (const Spelling* r : records) {
      if (!actual.empty()) actual += ' ';
      actual += r->canonical;
      for (std::size_t i = 1; i < spellings_of(*r).size(); ++i)
        actual += std::string("|") + spellings_of(*r)[i];
      // The present alternatives come first.
      for (std::size_t i = spellings_of(*r).size() - 1; i < r->also.size(); ++i)
        EXPECT_EQ(r->also[i], nullptr) << r->canonical;
    }
    EXPECT_EQ(actual, t.records);
  }
}

// A syllable assembled from the three tables is in the catalogue's own form.
TEST(SpellingTables, CanonicalSpellingsAreTheCatalogueJamo) {
  auto canonical_set = [](std::initializer_list<const Spelling_table*> ts) {
    std::set<std::string> s;
    for (const Spelling_table* t : ts)
      for (const Spelling* r : records_of(*t)) s.insert(r->canonical);
    return s;
  };
  auto roman_set = [](const auto& roman) {
    std::set<std::string> s;
    for (std::string_view r : roman)
      if (!r.empty()) s.insert(std::string(r));
    return s;
  };
  EXPECT_EQ(canonical_set({&initial_table}), roman_set(initial_roman));
  EXPECT_EQ(canonical_set({&vowel_table}), roman_set(vowel_roman));
  EXPECT_EQ(canonical_set({&plain_final_table, &compound_final_table}), roman_set(final_roman));
}

TEST(SpellingTables, SpellingsAreShortAndOfTheAllowedCharacters) {
  for (const Table_data& t : tables)
    for (const Spelling* r : records_of(t.table))
      for (const char* s : spellings_of(*r)) {
        const std::size_t n = std::strlen(s);
        EXPECT_TRUE(n >= 1 && n <= 5) << t.name << ' ' << s;
        for (const char* c = s; *c != '\0'; ++c)
          EXPECT_TRUE((*c >= 'a' && *c <= 'z') || *c == '@' || *c == '_' || *c == '0')
              << t.name << ' ' << s;
      }
}

// Matched alone, every spelling gives its own record's canonical spelling
// and its whole length, with capitals kept and folded alike.
TEST(SpellingTables, EverySpellingIsReachable) {
  for (const Table_data& t : tables)
    for (const Spelling* r : records_of(t.table))
      for (const char* s : spellings_of(*r))
        for (bool keep_case : {true, false}) {
          const Spelling_match m = match_spelling(s, t.table, keep_case);
          ASSERT_NE(m.canonical, nullptr) << t.name << ' ' << s;
          EXPECT_STREQ(m.canonical, r->canonical) << t.name << ' ' << s;
          EXPECT_EQ(m.length, std::strlen(s)) << t.name << ' ' << s;
        }
}

// A longer spelling stands before every shorter one that begins it; only a
// record may repeat its own canonical spelling among its alternatives.
TEST(SpellingTables, NoEarlierSpellingBeginsALaterOne) {
  for (const Table_data& t : tables) {
    struct Entry {
      std::string spelling;
      const Spelling* record;
    };
    std::vector<Entry> entries;
    for (const Spelling* r : records_of(t.table))
      for (const char* s : spellings_of(*r)) entries.push_back({s, r});
    for (std::size_t i = 0; i < entries.size(); ++i)
      for (std::size_t j = i + 1; j < entries.size(); ++j) {
        const Entry& a = entries[i];
        const Entry& b = entries[j];
        if (a.record == b.record && a.spelling == b.spelling) continue;
        EXPECT_NE(b.spelling.rfind(a.spelling, 0), 0u)
            << t.name << ": \"" << a.spelling << "\" before \"" << b.spelling << '"';
      }
  }
}

TEST(MatchSpelling, KnownAnswers) {
  struct Case {
    const Spelling_table& table;
    const char* text;
    bool keep_case;
    const char* canonical;  // null: no match
    std::size_t length;
  };
  const Case cases[] = {
      // The second spellings, accepted through the first alternative.
      {initial_table, "g", true, "k", 1},
      {initial_table, "d", true, "t", 1},
      {initial_table, "l", true, "r", 1},
      {initial_table, "b", true, "p", 1},
      {plain_final_table, "g", true, "k", 1},
      {plain_final_table, "d", true, "t", 1},
      {plain_final_table, "r", true, "l", 1},
      {plain_final_table, "b", true, "p", 1},
      {initial_table, "kk", true, "kk", 2},
      {initial_table, "kka", true, "kk", 2},
      {initial_table, "geul", true, "k", 1},
      // The wo record's alternative comes before the we record.
      {vowel_table, "weo", true, "wo", 3},
      {vowel_table, "woe", true, "oe", 3},
      {vowel_table, "yi", true, "wi", 2},
      {vowel_table, "eui", true, "eui", 3},
      {vowel_table, "eu", true, "eu", 2},
      {vowel_table, "eul", true, "eu", 2},
      {vowel_table, "e", true, "e", 1},
      {compound_final_table, "rk", true, "lk", 2},
      {compound_final_table, "lg", true, "lk", 2},
      {compound_final_table, "rg", true, "lk", 2},
      {compound_final_table, "bs", true, "ps", 2},
      {compound_final_table, "gs", true, "ks", 2},
      {nath_table, "ngng", true, "00", 4},
      {nath_table, "lth", true, "rth", 3},
      {nath_table, "ng", true, "ng", 2},
      {nath_table, "0", true, "0", 1},
      {nath_table, "kabc", true, "k", 1},
      // No spelling at the start of the text.
      {initial_table, "", true, nullptr, 0},
      {initial_table, "x", true, nullptr, 0},
      {initial_table, "aka", false, nullptr, 0},
      {vowel_table, "", false, nullptr, 0},
      {vowel_table, "k", false, nullptr, 0},
      {vowel_table, "@", false, nullptr, 0},
      {nath_table, "", true, nullptr, 0},
      {nath_table, "x", true, nullptr, 0},
      {nath_table, "_p", true, nullptr, 0},
      {seox_nath_table, "_p", true, "_p", 2},
      {seox_vowel_table, "@", true, "@", 1},
      {compound_final_table, " ks", false, nullptr, 0},
      {initial_table, "\x82\xA0", false, nullptr, 0},
      // Capitals: the first letter may always be one; the others only when
      // case is not kept.
      {initial_table, "Ka", true, "k", 1},
      {initial_table, "KK", true, "k", 1},
      {initial_table, "KK", false, "kk", 2},
      {initial_table, "Kk", true, "kk", 2},
      {initial_table, "G", true, "k", 1},
      {vowel_table, "Eui", true, "eui", 3},
      {vowel_table, "EUI", true, "e", 1},
      {vowel_table, "eUi", true, "e", 1},
      {vowel_table, "EUI", false, "eui", 3},
      {vowel_table, "WEO", false, "wo", 3},
      {vowel_table, "wEO", true, nullptr, 0},
      {compound_final_table, "RK", true, nullptr, 0},
      {compound_final_table, "Rk", true, "lk", 2},
      {nath_table, "@I", true, "@", 1},
      {nath_table, "@I", false, "@i", 2},
      {nath_table, "NGNG", true, "n", 1},
      {nath_table, "NGNG", false, "00", 4},
  };
  for (const Case& c : cases) {
    const Spelling_match m = match_spelling(c.text, c.table, c.keep_case);
    SCOPED_TRACE(testing::PrintToString(c.text) + (c.keep_case ? " keep case" : " any case"));
    if (c.canonical == nullptr) {
      EXPECT_EQ(m.canonical, nullptr) << m.canonical;
      EXPECT_EQ(m.length, 0u);
    } else {
      ASSERT_NE(m.canonical, nullptr);
      EXPECT_STREQ(m.canonical, c.canonical);
      EXPECT_EQ(m.length, c.length);
    }
  }
}

// The plain matcher: records in order, within a record the canonical
// spelling and then the alternatives; the first spelling the text begins
// with wins. It is handed the spellings in that order, with their records'
// canonical spellings.
struct Reference_entry {
  std::string_view spelling;
  const char* canonical;
};

std::vector<Reference_entry> reference_entries(const Spelling_table& table) {
  std::vector<Reference_entry> entries;
  for (const Spelling* r : records_of(table))
    for (const char* s : spellings_of(*r)) entries.push_back({s, r->canonical});
  return entries;
}

Spelling_match reference_match(const char* text, const std::vector<Reference_entry>& entries,
                               bool keep_case) {
  for (const Reference_entry& e : entries) {
    const std::size_t n = match_keyword(e.spelling, text, keep_case);
    if (n > 0) return {e.canonical, n};
  }
  return {};
}

// Texts that try the matchers hardest: every text of up to three
// characters over a small alphabet with some capitals and characters that
// begin no spelling, and every spelling followed by a few characters, with
// its first or every letter a capital, and with its last character changed.
std::set<std::string> matcher_texts() {
  std::set<std::string> texts;
  const std::string alphabet = "aeghiklnoprsuwy@0_AEGHIKNRx`";
  std::vector<std::string> level = {""};
  for (int length = 0; length <= 3; ++length) {
    texts.insert(level.begin(), level.end());
    std::vector<std::string> next;
    for (const std::string& t : level)
      for (char c : alphabet) next.push_back(t + c);
    level = std::move(next);
  }
  auto capital = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c); };
  for (const Table_data& t : tables)
    for (const Spelling* r : records_of(t.table))
      for (const char* s : spellings_of(*r)) {
        for (const char* tail : {"", "a", "h", "g", "@", "0", "_", "Ab", "-", " "}) {
          const std::string text = std::string(s) + tail;
          texts.insert(text);
          std::string upper = text;
          upper[0] = capital(upper[0]);
          texts.insert(upper);
          for (char& c : upper) c = capital(c);
          texts.insert(upper);
        }
        for (char c : alphabet) {
          std::string near = s;
          near.back() = c;
          texts.insert(near);
        }
      }
  return texts;
}

TEST(MatchSpelling, AgreesWithThePlainMatcher) {
  const std::set<std::string> texts = matcher_texts();
  for (const Table_data& t : tables) {
    const std::vector<Reference_entry> entries = reference_entries(t.table);
    for (bool keep_case : {true, false})
      for (const std::string& text : texts) {
        const Spelling_match expected = reference_match(text.c_str(), entries, keep_case);
        const Spelling_match m = match_spelling(text.c_str(), t.table, keep_case);
        const bool same = m.length == expected.length &&
                          (m.canonical == nullptr || expected.canonical == nullptr
                               ? m.canonical == expected.canonical
                               : std::strcmp(m.canonical, expected.canonical) == 0);
        ASSERT_TRUE(same) << t.name << ' ' << testing::PrintToString(text)
                          << (keep_case ? " keep case" : " any case") << ": got \""
                          << (m.canonical ? m.canonical : "none") << "\" " << m.length
                          << ", expected \"" << (expected.canonical ? expected.canonical : "none")
                          << "\" " << expected.length;
      }
  }
}

// A part the automaton gives, as match_spelling would give it.
Spelling_match as_match(const Part_match& m) {
  if (m.part == 0) return {};
  return {part_automaton.spellings[m.part].text.data(), m.length};
}

std::string describe(const Spelling_match& m) {
  return m.canonical == nullptr ? "none"
                                : std::string(m.canonical) + "/" + std::to_string(m.length);
}

// What the reader's steps take from the tables at the start of text, by
// match_spelling: the initial, the vowel and the finals, each as in the
// order the tables are tried, "-" between them.
std::string parts_by_tables(const char* text, bool keep_case, bool seox) {
  auto first = [&](std::initializer_list<const Spelling_table*> ts) {
    for (const Spelling_table* t : ts) {
      if (t == nullptr) continue;
      const Spelling_match m = match_spelling(text, *t, keep_case);
      if (m.canonical != nullptr) return m;
    }
    return Spelling_match{};
  };
  std::string s = describe(first({seox ? &seox_initial_table : nullptr, &initial_table})) + " " +
                  describe(first({seox ? &seox_vowel_table : nullptr, &vowel_table})) + " -";
  for (const Spelling_table* t :
       {seox ? &seox_final_table : nullptr, &plain_final_table, &compound_final_table}) {
    if (t == nullptr) continue;
    const Spelling_match m = match_spelling(text, *t, keep_case);
    if (m.canonical != nullptr) s += " " + describe(m);
  }
  return s;
}

std::string parts_by_automaton(const char* text, bool keep_case, bool seox) {
  const Syllable_parts& p = part_automaton.parts[seox][walk_part_automaton(text, keep_case)];
  std::string s = describe(as_match(p.initial)) + " " + describe(as_match(p.vowel)) + " -";
  for (int i = 0; i < p.final_count; ++i) s += " " + describe(as_match(p.finals[i]));
  return s;
}

TEST(PartAutomaton, KnownAnswers) {
  const struct {
    const char* text;
    bool keep_case;
    bool seox;
    const char* parts;  // initial, vowel, then the finals in the order they are tried
  } cases[] = {
      {"hangeul", true, false, "h/1 none - h/1"},
      {"angeul", true, false, "none a/1 -"},
      {"ngeul", true, false, "n/1 none - n/1 ng/2"},
      {"lthe", true, false, "r/1 none - l/1 lth/3"},
      {"rke", true, false, "r/1 none - l/1 lk/2"},
      {"geul", true, false, "k/1 none - k/1"},
      {"kkot", true, false, "kk/2 none - k/1 kk/2"},
      {"weon", true, false, "none wo/3 -"},
      {"eui", true, false, "none eui/3 -"},
      {"Eui", true, false, "none eui/3 -"},
      {"EUI", true, false, "none e/1 -"},
      {"EUI", false, false, "none eui/3 -"},
      {"ngs", true, false, "n/1 none - n/1 ng/2"},
      {"ngs", true, true, "n/1 none - ngs/3 n/1 ng/2"},
      {"psa", true, true, "ps/2 none - p/1 ps/2"},
      {"psa", true, false, "p/1 none - p/1 ps/2"},
      {"@i", true, true, "none @i/2 -"},
      {"@i", true, false, "none none -"},
      {"yoi", true, true, "none yoi/3 -"},
      {"yoi", true, false, "none yo/2 -"},
      {"", true, false, "none none -"},
      {"-ka", true, false, "none none -"},
      {"x", true, false, "none none -"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parts_by_automaton(c.text, c.keep_case, c.seox), c.parts)
        << testing::PrintToString(c.text) << (c.keep_case ? " keep case" : " any case")
        << (c.seox ? " seox" : "");
}

// One walk gives every table's match, the seox tables' first where seox
// is on, as match_spelling gives them one table at a time.
TEST(PartAutomaton, AgreesWithMatchSpelling) {
  for (const std::string& text : matcher_texts())
    for (bool keep_case : {true, false})
      for (bool seox : {false, true})
        ASSERT_EQ(parts_by_automaton(text.c_str(), keep_case, seox),
                  parts_by_tables(text.c_str(), keep_case, seox))
            << testing::PrintToString(text) << (keep_case ? " keep case" : " any case")
            << (seox ? " seox" : "");
}

// The spellings of the parts, padded with NULs, are the records' canonical
// spellings, and a walk never takes more steps than the longest spelling.
TEST(PartAutomaton, SpellingsAndWalkLength) {
  std::set<std::string> canonical;
  std::size_t longest = 0;
  for (const Table_data& t : tables) {
    if (&t.table == &nath_table || &t.table == &seox_nath_table) continue;
    for (const Spelling* r : records_of(t.table)) {
      canonical.insert(r->canonical);
      for (const char* s : spellings_of(*r)) longest = std::max(longest, std::strlen(s));
    }
  }
  EXPECT_EQ(longest, part_walk_length);
  const Part_spelling& none = part_automaton.spellings[0];
  EXPECT_EQ(none.length, 0);
  for (std::size_t i = 1; i < part_automaton.spellings.size(); ++i) {
    const Part_spelling& p = part_automaton.spellings[i];
    const std::string text(p.text.data(), p.length);
    EXPECT_TRUE(canonical.count(text) > 0) << text;
    for (std::size_t k = p.length; k < p.text.size(); ++k) EXPECT_EQ(p.text[k], '\0') << text;
  }
}

}  // namespace
}  // namespace yv

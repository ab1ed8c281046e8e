/*
 * Checks the syllable reader from three sides: tables of short texts with the spelling and byte
 * count expected, whole words read piece by piece, and thousands of generated words on which it
 * must agree with a simple recursive model, trace included. A Reader is bound to a Settings and a
 * Sink, is given a line through start_line, and then answers read_syllable for places in that
 * line. The helpers turn its null spelling into an empty string so that the model and the tables
 * can be compared with it directly. The free functions for boundaries, letter runs and the nath
 * mark are tested on their own, without a Reader.
 */
#include "reader/reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue.h"
#include "reader/spelling_tables.h"

namespace yv {
namespace {

// A result that owns its spelling, so it can be returned after the Reader that produced it has
// gone.
struct Read {
  std::string spelling;  // "" for none
  std::size_t consumed = 0;
};

// Reads once at the start of text.
Read read_once(const Settings& s, const std::string& text, Sink& err, long remaining = -1,
               bool initial_required = false) {
  // A fresh Reader for each call, so that nothing kept from an earlier read can influence the
  // result. start_line comes before the read because it hands over the line and the settings.
  Reader reader(s, err);
  reader.start_line(text.c_str(), text.size());
  // A negative remaining stands for the whole length of text. Zero is passed on as it is, since a
  // read with no count left is a case of its own.
  const Reading r = reader.read_syllable(
      text.c_str(), remaining < 0 ? static_cast<long>(text.size()) : remaining, initial_required);
  if (r.spelling == nullptr) return {};
  // Each syllable that read_syllable finds must be drawable; results of read_nath must not be, as
  // ReadNath checks.
  EXPECT_TRUE(r.drawable);
  return {r.spelling, r.consumed};
}

// For tests that do not look at what is written to the Sink.
Read read_once(const Settings& s, const std::string& text) {
  Sink err;
  return read_once(s, text, err);
}

// The reader as plain recursion, step by step as designed, with its trace.
// The fast reader must agree with it on every result and every trace entry.
struct Plain_reader {
  // Held by reference, so the settings must outlive this object.
  const Settings& s;
  // Null turns the trace off. Otherwise entries are appended to the caller's string, so several
  // reads build up one trace.
  std::string* trace = nullptr;

  // Reads initial, vowel and final in turn, and accepts an ending only if the text stops there or
  // the rest begins with another readable syllable. For "gagga" it takes "ga" as "ka"; "gga" does
  // not read, so the next g is tried as a final k, and since "ga" reads after it the result is
  // "kak" with 3 consumed.
  Read read(const char* p, long r, bool initial_required) {
    // Written before any matching, so failed reads are in the trace too and a call comes before
    // the look-aheads it makes. The entry shows the text up to its terminating null, whatever r
    // is.
    if (trace != nullptr) *trace += "yvsyllable(\"" + std::string(p) + "\")";
    std::string work;
    std::size_t consumed = 0;
    auto match = [this](const char* at, const Spelling_table& t) {
      return match_spelling(at, t, s.capon);
    };
    Spelling_match ini;
    // The seox table goes first and the ordinary one is asked only if it has no match. The choice
    // is final: if the vowel then fails, the other table is not tried.
    if (s.seox) ini = match(p, seox_initial_table);
    if (ini.canonical == nullptr) ini = match(p, initial_table);
    if (ini.canonical != nullptr) {
      work += ini.canonical;
      consumed += ini.length;
      p += ini.length;
      r -= static_cast<long>(ini.length);
      // An initial alone is no syllable, so "k" fails here. With capon on a capital is a boundary
      // as well, which is why "hAn" fails while "Han" reads.
      if (r <= 0 || is_boundary(s, p, s.capon, true)) return {};
    } else if (initial_required) {
      return {};
    }
    Spelling_match v;
    if (s.seox) v = match(p, seox_vowel_table);
    if (v.canonical == nullptr) v = match(p, vowel_table);
    if (v.canonical == nullptr) return {};
    work += v.canonical;
    consumed += v.length;
    p += v.length;
    r -= static_cast<long>(v.length);
    // The shortest syllable wins: if the rest reads by itself, no final is looked for, so "sarang"
    // gives "sa". The look-ahead may start with a vowel, as in "ui", which gives "u". The order of
    // the tests matters for the trace, because the look-ahead must not run when the count or a
    // boundary has already settled the matter.
    if (r <= 0 || is_boundary(s, p, s.capon, true) || !read(p, r, false).spelling.empty())
      return {work, consumed};
    // Unlike initials and vowels, finals are tried table after table until one is accepted. In
    // "hangeul" n comes first and "geul" reads after it, giving "han"; in "hangkuk" the n fails
    // because "gkuk" does not read, and ng is accepted before "kuk".
    std::vector<const Spelling_table*> tables;
    if (s.seox) tables.push_back(&seox_final_table);
    tables.push_back(&plain_final_table);
    tables.push_back(&compound_final_table);
    for (const Spelling_table* t : tables) {
      const Spelling_match f = match(p, *t);
      if (f.canonical == nullptr) continue;
      const long left = r - static_cast<long>(f.length);
      // After a final the next syllable must have an initial, hence true in the look-ahead. The
      // last argument of is_boundary is false here, so "@" ends the syllable: without seox
      // "han@geul" gives "han", while "ka@" gives nothing because "@" is no boundary straight
      // after a vowel.
      if (left <= 0 || is_boundary(s, p + f.length, s.capon, false) ||
          !read(p + f.length, left, true).spelling.empty())
        return {work + f.canonical, consumed + f.length};
    }
    // A vowel was found but no ending was accepted, so the whole read fails instead of falling
    // back to the open syllable: "halt" gives nothing, not "ha" or "hal".
    return {};
  }
};

// One text read from its start, under default settings except for the two switches. The consumed
// count is compared only when a spelling is expected and found.
struct Example {
  const char* text;
  const char* spelling;  // "" for none
  std::size_t consumed;
  bool capon = true;
  bool seox = false;
};

class ReaderExamples : public testing::TestWithParam<Example> {};

TEST_P(ReaderExamples, ReadsTheSyllableAtTheStart) {
  const Example& e = GetParam();
  Settings s;
  s.capon = e.capon;
  s.seox = e.seox;
  const Read r = read_once(s, e.text);
  EXPECT_EQ(r.spelling, e.spelling);
  if (!r.spelling.empty()) {
    EXPECT_EQ(r.consumed, e.consumed);
  }
}

// A name by the example's text, as a test's name may be written: "-" as
// "_", "@" as "_at_", other bytes that are no letter or digit in hex.
std::string example_name(const testing::TestParamInfo<Example>& info) {
  const Example& e = info.param;
  // GoogleTest does not accept an empty test name, so the empty text needs a word of its own.
  std::string name = *e.text == '\0' ? "empty" : "";
  for (const char* p = e.text; *p != '\0'; ++p) {
    // std::isalnum is undefined for negative values, which a plain char may hold for bytes above
    // 127.
    const auto c = static_cast<unsigned char>(*p);
    if (std::isalnum(c)) {
      name += *p;
    } else if (c == '-') {
      name += '_';
    } else if (c == '@') {
      name += "_at_";
    } else {
      name += "_x" + std::to_string(c) + '_';
    }
  }
  // The same text occurs under different settings, such as "HAN" with capon on and off, and names
  // within one instantiation must be unique.
  if (!e.capon) name += "_capoff";
  if (e.seox) name += "_seox";
  return name;
}

// Pairs such as "hangnal" show what a switch changes: with seox on "gnal" reads as a syllable, so
// "han" is enough; with it off the final has to grow to "hang".
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ReaderExamples,
    testing::Values(
        Example{"hangeul", "han", 3}, Example{"geul", "keul", 4}, Example{"han-geul", "han", 3},
        Example{"sarang", "sa", 2}, Example{"annyeong", "an", 2}, Example{"kkochi", "kko", 3},
        Example{"kkoch-i", "kkoch", 5}, Example{"dalkgogi", "talk", 4}, Example{"anja", "an", 2},
        Example{"kangaji", "kan", 3}, Example{"kang-a-ji", "kang", 4}, Example{"gagga", "kak", 3},
        Example{"weon", "won", 4}, Example{"yi", "wi", 2}, Example{"halt", "", 0},
        Example{"k", "", 0}, Example{"HanGeul", "han", 3}, Example{"hAn", "", 0},
        Example{"HAN", "", 0}, Example{"HAN", "han", 3, false}, Example{"ka@", "", 0},
        Example{"ka@", "ka", 2, true, true}, Example{"kkyae", "kkyae", 5},
        Example{"psal", "psal", 4, true, true}, Example{"psal", "", 0},
        Example{"hangnal", "han", 3, true, true}, Example{"hangnal", "hang", 4}),
    example_name);

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ReaderExamples,
    testing::Values(Example{"", "", 0}, Example{"1ka", "", 0}, Example{"@", "", 0},
                    Example{"@", "@", 1, true, true}, Example{"@i", "@i", 2, true, true},
                    Example{"kk", "", 0}, Example{"ng", "", 0}, Example{"ui", "u", 1},
                    Example{"eui", "eui", 3}, Example{"euiyo", "eui", 3}, Example{"olh", "olh", 3},
                    Example{"olha", "ol", 2}, Example{"salm", "salm", 4},
                    Example{"hangkuk", "hang", 4}, Example{"Mal", "mal", 3},
                    Example{"MAL", "", 0}, Example{"mAl", "", 0}, Example{"MAL", "mal", 3, false},
                    Example{"mAl", "mal", 3, false}, Example{"han@geul", "han", 3},
                    Example{"han@geul", "ha", 2, true, true}),
    example_name);

// Whole words the way the converter reads them: advance by the consumed
// count, skip one delim character, and let the letters that no syllable
// reads go as text.
std::vector<std::string> read_word(const Settings& s, const std::string& word) {
  Sink err;
  Reader reader(s, err);
  reader.start_line(word.c_str(), word.size());
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p < word.size()) {
    const Reading r =
        reader.read_syllable(word.c_str() + p, static_cast<long>(word.size() - p), false);
    if (r.spelling == nullptr) {
      // At least one byte is taken even where no letter stands, or the loop would never end.
      const std::size_t n = std::max<std::size_t>(1, letter_run_length(s, word.c_str() + p));
      out.push_back("text:" + word.substr(p, n));
      p += n;
      continue;
    }
    out.emplace_back(r.spelling);
    p += r.consumed;
    // The delim is skipped only after a syllable, and only one of them. In "hal-t" this leaves
    // "t", which does not read and becomes "text:t".
    if (p < word.size() && word[p] == s.delim) ++p;
  }
  return out;
}

TEST(ReaderTest, ReadsWholeWords) {
  using V = std::vector<std::string>;
  const struct {
    const char* word;
    V syllables;
  } cases[] = {
      {"hangeul", {"han", "keul"}},
      {"han-geul", {"han", "keul"}},
      {"phyo-si-doen-da", {"phyo", "si", "toen", "ta"}},
      {"bu-bun-i", {"pu", "pun", "i"}},
      {"kangaji", {"kan", "ka", "ji"}},
      {"kang-a-ji", {"kang", "a", "ji"}},
      {"bangeul", {"pan", "keul"}},
      {"bang-eul", {"pang", "eul"}},
      {"yeongeo", {"yeon", "keo"}},
      {"yeong-eo", {"yeong", "eo"}},
      {"salma", {"sal", "ma"}},
      {"salm-a", {"salm", "a"}},
      {"Seoul", {"seo", "ul"}},
      {"AI", {"a", "i"}},
      {"hal-t", {"hal", "text:t"}},
  };
  const Settings s;
  for (const auto& c : cases) EXPECT_EQ(read_word(s, c.word), c.syllables) << c.word;

  Settings off = s;
  off.capon = false;
  // With capon off capitals are no boundaries, so a word all in capitals splits like a lower-case
  // one.
  EXPECT_EQ(read_word(off, "KOREA"), (V{"ko", "re", "a"}));
  Settings seox = s;
  seox.seox = true;
  EXPECT_EQ(read_word(seox, "han@geul"), (V{"ha", "n@", "keul"}));
}

TEST(ReaderTest, TracesEveryLookAheadCall) {
  Settings s;
  s.debug5 = true;
  Sink trace;
  Reader reader(s, trace);
  const std::string line = "hangeul";
  reader.start_line(line.c_str(), line.size());
  const Reading first = reader.read_syllable(line.c_str(), 7, false);
  ASSERT_NE(first.spelling, nullptr);
  // Reads on in the same line without a new start_line. The look-ahead has already been through
  // "geul", yet its entries must appear again, so an answer that is reused still has to be traced
  // in full.
  reader.read_syllable(line.c_str() + first.consumed, 7 - first.consumed, false);
  EXPECT_EQ(trace.text(),
            "yvsyllable(\"hangeul\")yvsyllable(\"ngeul\")yvsyllable(\"geul\")yvsyllable(\"l\")"
            "yvsyllable(\"geul\")yvsyllable(\"l\")");
}

TEST(ReaderTest, RemainingCountActsAsTheEndOfText) {
  const Settings s;
  Sink err;
  // The count runs out right after the initial: the read fails although
  // the text goes on.
  EXPECT_EQ(read_once(s, "kang", err, 1).spelling, "");
  // It runs out after the vowel: no final, no look-ahead.
  EXPECT_EQ(read_once(s, "kang", err, 2).spelling, "ka");
  // One letter is left after "ka". The look-ahead at "ng" uses it up on the n and fails, then n as
  // the final brings the count to exactly zero, so ng is never tried.
  EXPECT_EQ(read_once(s, "kang", err, 3).spelling, "kan");
  // A spelling may reach past the count; the test comes after it.
  EXPECT_EQ(read_once(s, "kaeng", err, 2).spelling, "kae");
  // More is consumed than was allowed, 3 against 2, so a caller that subtracts consumed from its
  // count can go below zero.
  EXPECT_EQ(read_once(s, "kaeng", err, 2).consumed, 3u);
  // A vowel read with no count left still reads.
  EXPECT_EQ(read_once(s, "a", err, 0).spelling, "a");
  // Counts larger than the text change nothing.
  EXPECT_EQ(read_once(s, "hangeul", err, 30000).spelling, "han");
}

// With an initial required, a text that opens with a vowel is refused at once, although "ani" has
// a readable start otherwise.
TEST(ReaderTest, InitialRequired) {
  const Settings s;
  Sink err;
  EXPECT_EQ(read_once(s, "ani", err, 3, true).spelling, "");
  EXPECT_EQ(read_once(s, "nani", err, 4, true).spelling, "na");
}

TEST(ReaderTest, ALetterDelimEndsWordsButStillReadsAtTheStart) {
  Settings s;
  s.delim = 'n';
  // "n" after the vowel is a boundary, so "ha" ends there ...
  EXPECT_EQ(read_once(s, "hana").spelling, "ha");
  // ... but a read that starts at it still takes it as the initial.
  EXPECT_EQ(read_once(s, "na").spelling, "na");
  EXPECT_EQ(letter_run_length(s, "abnc"), 2u);
}

// The reader takes the settings when a line starts: after a change, the
// line started again reads as a reader made afresh would read it.
TEST(ReaderTest, SettingsTakeEffectWhenALineStarts) {
  Settings s;
  Sink err;
  Reader reader(s, err);
  // One Reader goes through all the rows, and the rows switch each setting on and back again, so
  // anything kept from the line before would show. With g as delim, "kang" stops at "kan" because
  // the g is now a boundary after the final.
  const struct {
    const char* text;
    char delim;
    bool capon;
    bool seox;
    const char* spelling;  // "" for none
  } cases[] = {
      {"kang", '-', true, false, "kang"},   {"kang", 'g', true, false, "kan"},
      {"kang", '-', true, false, "kang"},   {"HAN", '-', true, false, ""},
      {"HAN", '-', false, false, "han"},    {"HAN", '-', true, false, ""},
      {"psal", '-', true, true, "psal"},    {"psal", '-', true, false, ""},
      {"hangnal", '-', true, true, "han"},  {"hangnal", '-', true, false, "hang"},
      {"han@geul", '-', true, true, "ha"},  {"han@geul", '-', true, false, "han"},
  };
  for (const auto& c : cases) {
    s.delim = c.delim;
    s.capon = c.capon;
    s.seox = c.seox;
    const std::string text = c.text;
    reader.start_line(text.c_str(), text.size());
    const Reading r = reader.read_syllable(text.c_str(), static_cast<long>(text.size()), false);
    EXPECT_EQ(r.spelling == nullptr ? "" : r.spelling, std::string(c.spelling))
        << c.text << " delim " << c.delim << (c.capon ? " capon" : "") << (c.seox ? " seox" : "");
  }
}

TEST(ReaderTest, ReadNath) {
  Settings s;
  // The mark must be the first character, and consumed includes it: "*g" gives 2. Only the
  // consonants after it are taken, so "*kabc" leaves "abc". A capital can only open the spelling:
  // "*Ng" is ng, but "*nG" stops after n.
  const struct {
    const char* text;
    bool seox;
    const char* spelling;  // null for none
    std::size_t consumed;
  } cases[] = {
      {"*g", false, "k", 2},      {"*ngng", false, "00", 5}, {"*lth", false, "rth", 4},
      {"*x", false, nullptr, 0},  {"*", false, nullptr, 0},  {"*_p", false, nullptr, 0},
      {"*_p", true, "_p", 3},     {"*kabc", false, "k", 2},  {"x*k", false, nullptr, 0},
      {"*Ng", false, "ng", 3},    {"*nG", false, "n", 2},
  };
  for (const auto& c : cases) {
    s.seox = c.seox;
    const Reading r = read_nath(s, c.text);
    if (c.spelling == nullptr) {
      EXPECT_EQ(r.spelling, nullptr) << c.text;
      continue;
    }
    ASSERT_NE(r.spelling, nullptr) << c.text;
    EXPECT_STREQ(r.spelling, c.spelling) << c.text;
    EXPECT_EQ(r.consumed, c.consumed) << c.text;
    EXPECT_FALSE(r.drawable);
  }
  // read_nath is given the settings on each call, so a new mark holds at once and the old one is
  // no longer recognised.
  s.nath = '#';
  EXPECT_STREQ(read_nath(s, "#ng").spelling, "ng");
  EXPECT_EQ(read_nath(s, "*ng").spelling, nullptr);
}

TEST(ReaderTest, Boundaries) {
  const Settings s;
  EXPECT_TRUE(is_boundary(s, "", false, false));
  EXPECT_TRUE(is_boundary(s, "-", false, false));
  // The third argument makes capitals boundaries and the fourth lets "@" count as part of a word.
  // A byte of a two-byte character is a boundary even with the fourth set.
  EXPECT_TRUE(is_boundary(s, "@", false, false));
  EXPECT_FALSE(is_boundary(s, "@", false, true));
  EXPECT_TRUE(is_boundary(s, "\x82\xA0", false, true));
  EXPECT_FALSE(is_boundary(s, "K", false, false));
  EXPECT_TRUE(is_boundary(s, "K", true, false));
  EXPECT_EQ(letter_run_length(s, "HanGeul-x"), 7u);
  EXPECT_EQ(letter_run_length(s, "ab@c"), 2u);
  // Only the capitals at the front are counted, so a lower-case first letter gives zero.
  EXPECT_EQ(count_capitals("KORea"), 3u);
  EXPECT_EQ(count_capitals("kOR"), 0u);
}

// Words from the letters that make the reader work hardest: runs of vowels,
// consonant clusters, capitals, "@" and the delim character.
std::vector<std::string> generated_words() {
  // The seed is fixed and the raw numbers are used with a remainder, not a standard distribution,
  // whose results may differ between libraries. So the same words come out on each call and a
  // failure can be repeated.
  std::mt19937 random(20261220);
  const std::string letters = "aeiouwyknglrmpbsdtjhcAEKNGL@-";
  std::vector<std::string> words;
  for (int i = 0; i < 20000; ++i) {
    std::string w;
    // Lengths run from 1 to 14, short enough for the plain recursion, whose work can double with
    // each further cluster.
    const int n = 1 + static_cast<int>(random() % 14);
    for (int k = 0; k < n; ++k) w += letters[random() % letters.size()];
    words.push_back(w);
  }
  for (const char* w : {"assassassassassassassassassasst", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                        "kangkangkangkangkangkangkang", "ngngngngngngngngngngngngngngnga"})
    words.emplace_back(w);
  return words;
}

TEST(ReaderTest, AgreesWithPlainRecursionAtEveryPosition) {
  // Bit 0 turns capon off and bit 1 turns seox on, so the four variants cover each combination;
  // variant 3 has capon off and seox on.
  for (int variant = 0; variant < 4; ++variant) {
    Settings s;
    s.capon = (variant & 1) == 0;
    s.seox = (variant & 2) != 0;
    Sink err;
    Reader reader(s, err);
    Plain_reader plain{s};
    for (const std::string& w : generated_words()) {
      reader.start_line(w.c_str(), w.size());
      for (std::size_t p = 0; p < w.size(); ++p) {
        const long left = static_cast<long>(w.size() - p);
        // Both kinds of read are asked at the same place in a line started once, so an answer kept
        // for one must not be given for the other, nor for another position.
        for (bool required : {false, true}) {
          const Read expected = plain.read(w.c_str() + p, left, required);
          const Reading got = reader.read_syllable(w.c_str() + p, left, required);
          ASSERT_EQ(got.spelling == nullptr ? "" : got.spelling, expected.spelling)
              << w << " at " << p << " variant " << variant;
          if (got.spelling != nullptr) {
            ASSERT_EQ(got.consumed, expected.consumed) << w;
          }
          if (!required) {
            // The read that gives only what a glyph needs reads alike, and
            // the index it keeps for the syllable's parts is the catalogue's
            // for its spelling.
            const Indexed_reading indexed = reader.read_index(w.c_str() + p, left);
            ASSERT_EQ(indexed.consumed, got.spelling == nullptr ? 0 : got.consumed) << w;
            // got.spelling is still used here after read_index has run, so that call must leave
            // the earlier spelling intact. A failed read has index -1 and consumed 0.
            ASSERT_EQ(indexed.index,
                      got.spelling == nullptr
                          ? -1
                          : find_syllable(std::string_view(got.spelling, got.length)))
                << w;
          }
        }
      }
    }
  }
}

TEST(ReaderTest, TraceAgreesWithPlainRecursion) {
  Settings s;
  s.debug5 = true;
  const std::vector<std::string> words = generated_words();
  // Every seventh word, as each look-ahead adds the whole rest of the word to the trace.
  for (std::size_t i = 0; i < words.size(); i += 7) {
    const std::string& w = words[i];
    Sink err;
    Reader reader(s, err);
    reader.start_line(w.c_str(), w.size());
    std::string expected;
    Plain_reader plain{s, &expected};
    // Both traces grow over all positions of the word and are compared once at the end, so order
    // and repetition of entries count as well as their text.
    for (std::size_t p = 0; p < w.size(); ++p) {
      plain.read(w.c_str() + p, static_cast<long>(w.size() - p), false);
      reader.read_syllable(w.c_str() + p, static_cast<long>(w.size() - p), false);
    }
    ASSERT_EQ(err.text(), expected) << w;
  }
}

TEST(ReaderTest, ReadsTheLongestLineWithoutDeepRecursion) {
  // Each of these nests one look-ahead for every letter or three when read
  // by plain recursion, and "ass..." doubles its calls every three letters.
  std::string ass;
  while (ass.size() < 7995) ass += "ass";
  // In the two "ass" lines the far end decides the result at the very start: with the t no
  // syllable can be completed all the way back, without it the first "a" reads. The reader
  // therefore has to look through the whole line, and must do so without one stack frame per
  // letter.
  const struct {
    std::string line;
    const char* spelling;  // null for none
  } cases[] = {
      {std::string(7998, 'a'), "a"},
      {std::string(7998, 'k'), nullptr},
      {ass + "t", nullptr},
      {ass, "a"},
  };
  const Settings s;
  Sink err;
  Reader reader(s, err);
  for (const auto& c : cases) {
    reader.start_line(c.line.c_str(), c.line.size());
    const Reading r =
        reader.read_syllable(c.line.c_str(), static_cast<long>(c.line.size()), false);
    if (c.spelling == nullptr) {
      EXPECT_EQ(r.spelling, nullptr);
    } else {
      ASSERT_NE(r.spelling, nullptr);
      EXPECT_STREQ(r.spelling, c.spelling);
    }
  }
}

}  // namespace
}  // namespace yv

// Latin words among romanized Korean: the English list and its case, and
// the weighing of whole runs against the readings' costs.
#include "latin/latin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "latin/text_spans.h"
#include "natural/natural.h"
#include "rr/rr.h"

namespace {

struct Word_case {
  const char* run;
  bool english;
};

TEST(EnglishWord, CaseAsASpellCheckerTakesIt) {
  const Word_case cases[] = {
      // Listed in small letters: small, a capital first, all capitals.
      {"love", true},
      {"Love", true},
      {"LOVE", true},
      {"lOVE", false},
      {"loVe", false},
      // Listed with a capital: as listed or in all capitals.
      {"Kim", true},
      {"KIM", true},
      {"kim", false},
      {"OK", true},
      {"Ok", false},
      {"ok", false},
      {"GitHub", true},
      {"GITHUB", true},
      {"Github", false},
      // In parts, each beginning with a capital after a small letter.
      {"MyPaint", true},
      {"FreeType", true},
      {"DebianEdu", false},
      {"HanGeul", false},
      // Inflected forms are words of the list.
      {"downloads", true},
      {"updated", true},
      {"updating", true},
      // The first and last words, and either side of a block's end.
      {"a", true},
      {"Zyuganov", true},
      {"abated", true},
      {"abatement", true},
      {"abdications", true},
      {"abdomen", true},
      // Near words, and none.
      {"abatemen", false},
      {"abatementt", false},
      {"Zyuganova", false},
      {"aaaa", false},
      {"zzz", false},
      {"wallyo", false},
      {"silpae", false},
      {"hangugeo", false},
      {"", false},
      {"pneumonoultramicroscopicsilicovolcanoconiosispneumonoultramicroscopic", false},
  };
  for (const Word_case& c : cases) EXPECT_EQ(yv::is_english_word(c.run), c.english) << c.run;
}

// Every word of the list it was made from, in the case the list gives it;
// and runs in small letters next to them in the order of the list (a letter
// less, a letter more, the last letter the next one), which are words only
// when the list holds them so.
TEST(EnglishWord, TheSourceListAndItsNeighbours) {
  std::ifstream list("/usr/share/dict/american-english");
  if (!list) GTEST_SKIP() << "wamerican is not installed";
  std::vector<std::string> words;
  for (std::string word; std::getline(list, word);) {
    bool letters = !word.empty();
    for (char c : word) letters = letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    if (letters) words.push_back(word);
  }
  ASSERT_GT(words.size(), 70000u);
  const std::set<std::string> listed(words.begin(), words.end());
  int failures = 0;
  auto expect = [&](const std::string& run, bool english) {
    if (yv::is_english_word(run) == english || ++failures > 20) return;
    ADD_FAILURE() << run << (english ? " is listed" : " is not listed");
  };
  for (const std::string& word : words) {
    expect(word, true);
    if (word.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) continue;
    std::string next = word;
    next.back() = next.back() == 'z' ? 'a' : static_cast<char>(next.back() + 1);
    for (const std::string& run : {word.substr(0, word.size() - 1), word + "s", word + "q", next})
      if (!run.empty()) expect(run, listed.count(run) > 0);
  }
}

// The decision as the converter takes it: each run read by itself, and its
// reading's cost (or that none reads) weighed.
bool rr_reads_as_english(const std::string& run) {
  static yv::Rr_reader reader;
  std::vector<yv::Rr_syllable> syllables;
  int cost = 0;
  const bool read = reader.read(run, syllables, &cost);
  return yv::reads_as_english(run, read ? std::optional<int>(cost) : std::nullopt);
}

TEST(ReadsAsEnglish, RevisedRomanization) {
  const Word_case cases[] = {
      // download wallyo (다운로드 완료), update silpae (업데이트 실패).
      {"download", true},
      {"wallyo", false},
      {"update", true},
      {"silpae", false},
      // I love you: I is the pronoun in a capital; i is 이.
      {"I", true},
      {"love", true},
      {"you", true},
      {"i", false},
      // Short words that are both, and common Korean that spells English.
      {"do", false},
      {"go", false},
      {"na", false},
      {"an", false},
      {"san", false},
      {"a", false},
      {"pail", false},
      {"but", false},
      {"in", false},
      // English whose Korean reading is far-fetched or none.
      {"one", true},
      {"bus", true},
      {"mode", true},
      {"tool", true},
      {"YouTube", true},
      {"MyPaint", true},
      {"filter", true},
      // The hand-made list wins over the English one: these are Korean.
      {"Seoul", false},
      {"seoul", false},
      {"Kim", false},
      {"KIM", false},
      {"Lee", false},
      {"Park", false},
      {"Jung", false},
      {"Do", false},
      // Two to four capitals are an abbreviation, unless listed; longer
      // ones are words on a sign.
      {"OK", true},
      {"PC", true},
      {"WAL", true},
      {"USB", true},
      {"AI", true},
      {"SEOUL", false},
      {"BIBIMBAP", false},
      {"JEJU", false},
      // Korean the English list lacks, in any case.
      {"BUSAN", false},
      {"Busan", false},
      {"hangugeo", false},
      {"gamsahamnida", false},
  };
  for (const Word_case& c : cases) EXPECT_EQ(rr_reads_as_english(c.run), c.english) << c.run;
}

TEST(ReadsAsEnglish, Natural) {
  yv::Natural_reader reader;
  std::vector<yv::Natural_syllable> syllables;
  const Word_case cases[] = {
      {"download", true},   {"update", true}, {"I", true},   {"you", true}, {"mode", true},
      {"hangukeun", false}, {"to", false},    {"an", false}, {"i", false},  {"phail", false},
  };
  for (const Word_case& c : cases) {
    int cost = 0;
    const bool read = reader.split(c.run, false, syllables, &cost);
    EXPECT_EQ(yv::reads_as_english(c.run, read ? std::optional<int>(cost) : std::nullopt),
              c.english)
        << c.run;
  }
}

TEST(ReadsAsEnglish, WeighsTheCostGiven) {
  // An English word goes as English only when its Korean reading is dear;
  // a run that is no English word stays Korean, unless nothing reads it.
  EXPECT_FALSE(yv::reads_as_english("mode", 8));
  EXPECT_TRUE(yv::reads_as_english("mode", 1000));
  EXPECT_FALSE(yv::reads_as_english("wallyo", 1000));
  EXPECT_TRUE(yv::reads_as_english("xqz", std::nullopt));
  EXPECT_FALSE(yv::reads_as_english("Seoul", 1000));
}

TEST(NaturalSplit, CostLeavesTheSplitAsItIs) {
  yv::Natural_reader reader;
  std::vector<yv::Natural_syllable> with, without;
  for (const char* run : {"hangukeun", "daehanmingukeui", "sudoida", "update", "xq"}) {
    int cost = -1;
    const bool read = reader.split(run, false, with, &cost);
    EXPECT_EQ(reader.split(run, false, without), read) << run;
    ASSERT_EQ(with.size(), without.size()) << run;
    for (std::size_t i = 0; i < with.size(); ++i) EXPECT_EQ(with[i].view(), without[i].view());
    EXPECT_EQ(cost > 0, read) << run;
  }
  // A rarer reading costs more.
  int common = 0, rare = 0;
  reader.split("hangukeun", false, with, &common);
  reader.split("update", false, with, &rare);
  EXPECT_LT(common, rare);
}

// The spans of a line that stay text, written as the text they hold.
std::vector<std::string> spans_of(const std::string& line, bool sjis = false) {
  std::vector<yv::Text_span> spans;
  yv::find_text_spans(line, sjis, spans);
  std::vector<std::string> out;
  for (const yv::Text_span& s : spans) out.push_back(line.substr(s.begin, s.end - s.begin));
  return out;
}

TEST(TextSpans, AreAddressesHandlesAndPaths) {
  struct Case {
    const char* line;
    std::vector<std::string> spans;
  };
  const Case cases[] = {
      {"https://youtu.be/dQw4w9 bwa", {"https://youtu.be/dQw4w9"}},
      {"(https://www.debian.org/ports/hurd/) reul", {"https://www.debian.org/ports/hurd/"}},
      {"www.naver.com eseo", {"www.naver.com"}},
      {"kim@example.com euro, @bts_twt ege", {"kim@example.com", "@bts_twt"}},
      {"./build.sh reul silhaeng, docs/report.pdf.", {"./build.sh", "docs/report.pdf"}},
      {"~/notes /etc/fstab ../x", {"~/notes", "/etc/fstab", "../x"}},
      {"\"README.md\" e.g. ilgeo", {"README.md", "e.g"}},
      // A Korean ending hyphenated after one is not part of it.
      {"/dev/hda-wa README.md-reul a-b.sh", {"/dev/hda", "README.md", "a-b.sh"}},
      // Words, numbers and sentences are not.
      {"annyeong. bangawoyo!", {}},
      {"GNU/Hurd wa/gwa ver.2 3.5 @ a@ @@ x@y //", {}},
      {"kim@example", {}},
      {"https:// www. .sh", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(spans_of(c.line), c.spans) << c.line;
  // A Shift-JIS character ends a word, and its second byte is none of it.
  EXPECT_EQ(spans_of("\x83\x41www.a.com\x81@x", true), std::vector<std::string>{"www.a.com"});
  EXPECT_EQ(spans_of("\x83/x.sh", true), std::vector<std::string>{"x.sh"});
}

}  // namespace

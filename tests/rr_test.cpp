#include "rr/rr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace yv {
namespace {

std::string utf8(char32_t c) {
  std::string s;
  s += static_cast<char>(0xE0 | (c >> 12));
  s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  s += static_cast<char>(0x80 | (c & 0x3F));
  return s;
}

// Reads each run of letters of text by itself, as the converter will, and
// keeps everything else: "gamsahamnida. jeo" gives "감사합니다. 저". A run
// that does not read stays as it is.
std::string read_text(Rr_reader& reader, std::string_view text) {
  std::string out;
  std::vector<Rr_syllable> syllables;
  for (std::size_t i = 0; i < text.size();) {
    if (!is_letter(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && is_letter(text[j])) ++j;
    const std::string_view run = text.substr(i, j - i);
    if (reader.read(run, syllables)) {
      std::size_t letters = 0;
      for (const Rr_syllable& s : syllables) {
        out += utf8(s.syllable);
        letters += s.letters;
      }
      EXPECT_EQ(letters, run.size()) << run;
    } else {
      out += run;
    }
    i = j;
  }
  return out;
}

struct Case {
  const char* written;
  const char* read;
};

// Words people write, as a Korean reader expects them read.
const Case everyday[] = {
    {"Pohang Pyeongchang Itaewon", "포항 평창 이태원"},
    {"taekwondo Kakao", "태권도 카카오"},
    {"keopi tokki", "커피 토끼"},
    {"Park Choi Lee", "박 최 이"},
    {"Jimin igeo eolmayeyo", "지민 이거 얼마예요"},
    {"bangapseumnida hangul", "반갑습니다 한글"},
    {"gamsahamnida. jeoneun haksaengimnida. hangugeo gongbureul haeyo",
     "감사합니다. 저는 학생입니다. 한국어 공부를 해요"},
    {"Pohang Seoul Busan Jeju", "포항 서울 부산 제주"},
    {"annyeonghaseyo saranghae", "안녕하세요 사랑해"},
};

// Each sound change that the reading undoes, one at a time.
const Case sound_changes[] = {
    {"hangugeo ilgeo gapsi anjaseo", "한국어 읽어 값이 앉아서"},  // liaison, of clusters too
    {"gangaji", "강아지"},                                  // a final ㅇ stays
    {"hamnida gungmul inneun", "합니다 국물 있는"},         // nasalisation
    {"gungnip jongno hyeomnyeok", "국립 종로 협력"},        // ㄹ after a consonant
    {"silla seollal dalla", "신라 설날 달라"},               // lateralisation
    {"gachi haedoji", "같이 해돋이"},                        // palatalisation
    {"jota chuka ipak joko", "좋다 축하 입학 좋고"},         // aspiration
    {"dak eopda", "닭 없다"},                                // clusters simplified
    {"joa mana sireo", "좋아 많아 싫어"},                    // ㅎ silent before a vowel
    {"jonneyo", "좋네요"},                                   // ㅎ before ㄴ
    {"hakgyo itda", "학교 있다"},                            // tensing is not written
    {"uisa", "의사"},                                        // ㅢ is ui
};

// Spellings writers use beside the rule's, and informal ones.
const Case variants[] = {
    {"gati johayo tteokbokgi", "같이 좋아요 떡볶이"},
    {"tteokbokki", "떡볶이"},
    {"Soo jin", "수 진"},
    {"SEOUL BUSAN", "서울 부산"},
    {"jongro", "종로"},
};

TEST(RrReader, ReadsAsAKoreanReaderExpects) {
  Rr_reader reader;
  for (const Case& c : everyday) EXPECT_EQ(read_text(reader, c.written), c.read) << c.written;
  for (const Case& c : sound_changes) EXPECT_EQ(read_text(reader, c.written), c.read) << c.written;
  for (const Case& c : variants) EXPECT_EQ(read_text(reader, c.written), c.read) << c.written;
}

TEST(RrReader, SplitsLettersWhereTheyAreHeard) {
  struct Split {
    const char* run;
    std::vector<int> letters;
  };
  const Split splits[] = {
      {"gachi", {2, 3}},              // 같 ga, 이 chi
      {"hangugeo", {3, 2, 3}},        // 한 han, 국 gu, 어 geo
      {"gungnip", {4, 3}},            // 국 gung, 립 nip
      {"joa", {2, 1}},                // 좋 jo, 아 a
      {"ilgeo", {2, 3}},              // 읽 il, 어 geo
      {"Lee", {3}},                   // listed
      {"Seoul", {3, 2}},              // listed: 서 Seo, 울 ul
  };
  Rr_reader reader;
  std::vector<Rr_syllable> out;
  for (const Split& s : splits) {
    ASSERT_TRUE(reader.read(s.run, out)) << s.run;
    std::vector<int> letters;
    for (const Rr_syllable& syllable : out) letters.push_back(syllable.letters);
    EXPECT_EQ(letters, s.letters) << s.run;
  }
}

TEST(RrReader, RejectsWhatNoSyllablesSpell) {
  Rr_reader reader;
  std::vector<Rr_syllable> out{{0xAC00, 1}};
  int cost = -1;
  for (const char* run : {"", "x", "bcd", "ng", "fax", "quiz", "akng", "ssss"}) {
    EXPECT_FALSE(reader.read(run, out, &cost)) << run;
    EXPECT_TRUE(out.empty()) << run;
  }
}

TEST(RrReader, ListedSpellingsWinAndCapitalsCount) {
  EXPECT_TRUE(is_listed_spelling("Lee"));
  EXPECT_TRUE(is_listed_spelling("LEE"));
  EXPECT_FALSE(is_listed_spelling("lee"));  // listed with a capital
  EXPECT_TRUE(is_listed_spelling("taekwondo"));
  EXPECT_TRUE(is_listed_spelling("TaeKwonDo"));
  EXPECT_FALSE(is_listed_spelling("hangugeo"));
  EXPECT_FALSE(is_listed_spelling(""));

  Rr_reader reader;
  EXPECT_EQ(read_text(reader, "Jung jung"), "정 중");  // the name, and 중 by the rules
  EXPECT_EQ(read_text(reader, "Kim kim"), "김 킴");
  int cost = -1;
  std::vector<Rr_syllable> out;
  ASSERT_TRUE(reader.read("Park", out, &cost));
  EXPECT_EQ(cost, 0);
  ASSERT_TRUE(reader.read("bak", out, &cost));
  EXPECT_GT(cost, 0);
}

// Every entry of the list, as the file spells it, reads as the file says.
TEST(RrReader, ReadsEveryEntryOfTheList) {
  std::ifstream list(YVTS_SOURCE_DIR "/src/rr/names.txt");
  ASSERT_TRUE(list) << "names.txt";
  Rr_reader reader;
  std::string line;
  int entries = 0;
  while (std::getline(list, line)) {
    line = line.substr(0, line.find('#'));
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    std::string run;
    for (char c : line.substr(0, blank))
      if (c != '-') run += c;
    const std::size_t hangul = line.find_first_not_of(' ', blank);
    const std::string want = line.substr(hangul, line.find_last_not_of(' ') + 1 - hangul);
    EXPECT_TRUE(is_listed_spelling(run)) << run;
    EXPECT_EQ(read_text(reader, run), want) << run;
    ++entries;
  }
  EXPECT_GT(entries, 100);
}

// A run's reading depends on its letters alone: not on the runs read
// before it, however long, nor on the case of its letters.
TEST(RrReader, ReadsEachRunByItself) {
  Rr_reader fresh, used;
  std::string long_run;
  for (int i = 0; i < 300; ++i) long_run += "hangugeogongbureulhaeyo";
  std::vector<Rr_syllable> out, again;
  ASSERT_TRUE(used.read(long_run, out));
  std::size_t letters = 0;
  for (const Rr_syllable& s : out) letters += s.letters;
  EXPECT_EQ(letters, long_run.size());
  for (const char* run : {"gachi", "haksaengimnida", "jonneyo", "a"}) {
    ASSERT_TRUE(fresh.read(run, out)) << run;
    ASSERT_TRUE(used.read(run, again)) << run;
    ASSERT_EQ(out.size(), again.size()) << run;
    for (std::size_t k = 0; k < out.size(); ++k) {
      EXPECT_EQ(out[k].syllable, again[k].syllable) << run;
      EXPECT_EQ(out[k].letters, again[k].letters) << run;
    }
  }
  EXPECT_EQ(read_text(fresh, "HAKSAENGIMNIDA"), read_text(fresh, "haksaengimnida"));
}

}  // namespace
}  // namespace yv

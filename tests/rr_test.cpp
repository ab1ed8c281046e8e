#include "rr/rr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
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
  for (const Case& c : variants) EXPECT_EQ(read_text(reader, c.written), c.read) << c.written;
}

// Each sound change that the reading undoes, a row each: words written as
// the standard pronunciation rules have them heard and the Revised
// Romanization writes them (as bench/rr_romanize.py romanizes them), and
// the Hangul they must read as. Each row is one of the rules' rows in
// rr.cpp's sound_changes, or the run's end.
struct Sound_change_case {
  const char* name;
  const char* written;
  const char* read;
};

const Sound_change_case sound_change_cases[] = {
    // Liaison: every final before a vowel, by the catalogue's names.
    {"liaison_k", "hangugeo", "한국어"},
    {"liaison_kk", "bakke tteokbokki", "밖에 떡볶이"},
    {"liaison_ks", "neoksi", "넋이"},
    {"liaison_n", "nuni", "눈이"},
    {"liaison_nj", "anja anjaseo", "앉아 앉아서"},
    {"liaison_nh", "mana", "많아"},
    {"liaison_t", "bada", "받아"},
    {"liaison_l", "mareul", "말을"},
    {"liaison_lk", "ilgeo", "읽어"},
    {"liaison_lm", "jeolmeo", "젊어"},
    {"liaison_lp", "balba neolbeun", "밟아 넓은"},
    {"liaison_ls", "oegolseuro", "외곬으로"},
    {"liaison_lth", "halta hulteun", "핥아 훑은"},
    {"liaison_lph", "eulpeo", "읊어"},
    {"liaison_lh", "sireo", "싫어"},
    {"liaison_m", "sarami", "사람이"},
    {"liaison_p", "babeul", "밥을"},
    {"liaison_ps", "gapsi", "값이"},
    {"liaison_s", "osi", "옷이"},
    {"liaison_ss", "isseoyo", "있어요"},
    {"liaison_ng", "gangaji", "강아지"},  // ㅇ stays
    {"liaison_j", "naje", "낮에"},
    {"liaison_ch", "kkocheul", "꽃을"},
    {"liaison_kh", "bueoke", "부엌에"},
    {"liaison_th", "bate", "밭에"},
    {"liaison_ph", "ape", "앞에"},
    {"liaison_h", "joa", "좋아"},  // ㅎ dropped between vowels
    // ㅎ dropped between vowels after ㄴ and ㄹ too.
    {"h_dropped", "mana sireo", "많아 싫어"},
    // Palatalisation: ㄷ ㅌ before 이, and before 히.
    {"palatalisation_t", "haedoji", "해돋이"},
    {"palatalisation_th", "gachi", "같이"},
    {"palatalisation_t_h", "guchida", "굳히다"},
    // Aspiration, ㅎ before ㄱ ㄷ ㅈ.
    {"aspiration_h_k", "joko noko", "좋고 놓고"},
    {"aspiration_h_t", "jota", "좋다"},
    {"aspiration_nh_t", "manta", "많다"},
    {"aspiration_lh_j", "silchi", "싫지"},
    // ㅎ before ㅅ and ㄴ.
    {"h_before_s", "josso", "좋소"},
    {"h_before_n", "jonne jonneyo", "좋네 좋네요"},
    // Aspiration, ㅎ after ㄱ ㄷ ㅂ ㅈ, and after the clusters that keep
    // their first.
    {"aspiration_k_h", "chuka makida", "축하 막히다"},
    {"aspiration_t_h", "matyeong", "맏형"},
    {"aspiration_p_h", "ipak japida", "입학 잡히다"},
    {"aspiration_j_h", "kkochida", "꽂히다"},
    {"aspiration_s_h", "biseutada", "비슷하다"},
    {"aspiration_lk_h", "ilkida", "읽히다"},
    {"aspiration_lp_h", "balpida", "밟히다"},
    {"aspiration_nj_h", "anchyeoseo", "앉혀서"},
    // Nasalisation before ㄴ and ㅁ.
    {"nasalisation_k", "gungmul hangnyeon meongneun", "국물 학년 먹는"},
    {"nasalisation_t", "inneun", "있는"},
    {"nasalisation_p", "hamnida", "합니다"},
    {"nasalisation_lp", "bamneun bammyeo", "밟는 밟며"},
    // ㄹ after a consonant other than ㄴ and ㄹ, heard as ㄴ.
    {"r_after_k", "gungnip", "국립"},
    {"r_after_p", "hyeomnyeok", "협력"},
    {"r_after_m", "chimnyak", "침략"},
    {"r_after_ng", "jongno", "종로"},
    // Lateralisation: ㄴ next to ㄹ, and ㄹㄹ.
    {"lateralisation_n_r", "silla yeollak", "신라 연락"},
    {"lateralisation_l_n", "seollal", "설날"},
    {"lateralisation_l_r", "dalla", "달라"},
    {"lateralisation_lp_n", "neolle", "넓네"},
    // A final before another consonant, and at the run's end: one of
    // seven; ㄺ and ㄼ either of theirs.
    {"cluster_before_consonant", "dakgogi eopda bapda", "닭고기 없다 밟다"},
    {"cluster_lk_as_l", "balgo geulgo", "밝고 긁고"},
    {"cluster_lp_as_l", "yeodeolmyeong yeodeoldo yeodeolgae neolda", "여덟명 여덟도 여덟개 넓다"},
    {"at_the_end", "dak bueok", "닭 부엌"},
    // Tensing is not written; ㅢ is ui.
    {"tensing_not_written", "hakgyo itda sikdang", "학교 있다 식당"},
    {"ui", "uisa", "의사"},
    // The spellings writers use beside the rule's, at a cost.
    {"variant_no_final_l_sh", "lamyeon shigan salanghae gashigo", "라면 시간 사랑해 가시고"},
    {"variant_final_before_vowel", "hangukeo maleul bapeul", "한국어 말을 밥을"},
    {"variant_h_kept", "manhi silheo johayo", "많이 싫어 좋아요"},
    {"variant_kk_as_kg", "tteokbokgi", "떡볶이"},
    {"variant_not_palatalised", "gudi gati", "굳이 같이"},
    {"variant_h_unaspirated", "jotda johda manda silgo silda", "좋다 좋다 많다 싫고 싫다"},
    {"variant_h_s", "mansso silsso", "많소 싫소"},
    {"variant_h_after", "chukha mathyeong guthida biseuthada biseushada kkothida",
     "축하 맏형 굳히다 비슷하다 비슷하다 꽂히다"},
    {"variant_not_nasal", "hapnida", "합니다"},
    {"variant_not_lateral", "seolnal dalra sinra", "설날 달라 신라"},
    {"variant_r_written", "jongro gukrip hyeopryeok", "종로 국립 협력"},
};

// Named by its change, in the tests' names and messages.
void PrintTo(const Sound_change_case& c, std::ostream* out) { *out << c.name; }

class RrSoundChange : public testing::TestWithParam<Sound_change_case> {};

TEST_P(RrSoundChange, ReadsTheHangul) {
  Rr_reader reader;
  EXPECT_EQ(read_text(reader, GetParam().written), GetParam().read) << GetParam().written;
}

INSTANTIATE_TEST_SUITE_P(Rules, RrSoundChange, testing::ValuesIn(sound_change_cases),
                         [](const testing::TestParamInfo<Sound_change_case>& info) {
                           return std::string(info.param.name);
                         });

// Korean as people write it in chats and on signs: the forms of talk the
// model must know, compounds that bring in ㄴ, and the spellings writers use
// beside the standard's, each read as meant.
const Sound_change_case people_write_cases[] = {
    {"talk_endings", "halge hallae mannaja meogeullae", "할게 할래 만나자 먹을래"},
    {"past_and_polite", "jinaesseoyo mashisseoyo gwenchanayo", "지냈어요 맛있어요 괜찮아요"},
    {"liaison_in_a_name", "Baegam", "백암"},
    {"names_of_places", "Wangsimni Sinmunno Byeollae", "왕십리 신문로 별내"},
    {"n_inserted_in_a_compound", "Hangnyeoul allyak", "학여울 알약"},
    {"u_for_eo_with_a_final", "ramyun hyunjae mukbang", "라면 현재 먹방"},
    {"o_for_eo_heard_open", "ottae otteoke ottoke", "어때 어떻게 어떻게"},
    {"wae_and_we_swapped", "gwenchana", "괜찮아"},
    {"vowel_doubled", "aigoo joaa", "아이고 좋아"},
    {"words_of_talk", "aigoo jinja", "아이고 진짜"},
    {"one_letter_for_a_tense_consonant", "nunseop hantae jinja", "눈썹 한때 진짜"},
    {"sh_before_i", "mashisseoyo shireo", "맛있어요 싫어"},
    {"final_spelled_before_a_vowel", "mas-isseo kkoch-i", "맛-있어 꽃-이"},
    {"h_after_a_name", "Jimin-ah Sujin-ah", "지민-아 수진-아"},
};

INSTANTIATE_TEST_SUITE_P(PeopleWrite, RrSoundChange, testing::ValuesIn(people_write_cases),
                         [](const testing::TestParamInfo<Sound_change_case>& info) {
                           return std::string(info.param.name);
                         });

TEST(RrReader, SplitsLettersWhereTheyAreHeard) {
  struct Split {
    const char* run;
    std::vector<int> letters;
  };
  const Split splits[] = {
      {"gachi", {2, 3}},        // 같 ga, 이 chi
      {"hangugeo", {3, 2, 3}},  // 한 han, 국 gu, 어 geo
      {"gungnip", {4, 3}},      // 국 gung, 립 nip
      {"joa", {2, 1}},          // 좋 jo, 아 a
      {"ilgeo", {2, 3}},        // 읽 il, 어 geo
      {"nuni", {2, 2}},         // 눈 nu, 이 ni: a final that moves keeps no letter
      {"sarami", {2, 2, 2}},    // 사 sa, 람 ra, 이 mi
      {"bueoke", {2, 2, 2}},    // 부 bu, 엌 eo, 에 ke
      {"ape", {1, 2}},          // 앞 a, 에 pe
      {"gangaji", {4, 1, 2}},   // 강 gang, 아 a, 지 ji: ㅇ stays
      {"Lee", {3}},             // listed
      {"Seoul", {3, 2}},        // listed: 서 Seo, 울 ul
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

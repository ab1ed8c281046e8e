// The natural reading mode: splits of single runs, and yvts with the
// option word and the directive natural.
#include "natural/natural.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_case.h"
#include "run_program.h"

namespace yv {
namespace {

using test::Case;
using test::case_name;
using test::run;

// The syllables of a split as "spelling:letters" joined by blanks, or
// "none" when the run does not split.
std::string split_of(const std::string& run, bool seox = false) {
  Natural_reader reader;
  std::vector<Natural_syllable> out;
  if (!reader.split(run, seox, out)) return out.empty() ? "none" : "none, but syllables given";
  std::string text;
  for (const Natural_syllable& s : out) {
    if (!text.empty()) text += ' ';
    text += std::string(s.view()) + ":" + std::to_string(s.letters);
  }
  return text;
}

struct Split_case {
  const char* run;
  bool seox;
  const char* split;
};

std::string split_name(const testing::TestParamInfo<Split_case>& info) {
  return std::string(info.param.run) + (info.param.seox ? "_seox" : "");
}

class NaturalSplit : public testing::TestWithParam<Split_case> {};

TEST_P(NaturalSplit, KnownAnswer) {
  const Split_case& c = GetParam();
  EXPECT_EQ(split_of(c.run, c.seox), c.split) << c.run;
}

// Words that the syllable reader misreads (after a vowel it takes the next
// syllable's initial), as Korean writes them; the letter counts show which
// input letters each syllable took, alternative spellings included.
INSTANTIATE_TEST_SUITE_P(
    Words, NaturalSplit,
    testing::Values(
        Split_case{"hangukeun", false, "han:3 kuk:3 eun:3"},                  // 한국은
        Split_case{"daehanmingukeui", false, "tae:3 han:3 min:3 kuk:3 eui:3"},  // 대한민국의
        Split_case{"sudoida", false, "su:2 to:2 i:1 ta:2"},                   // 수도이다
        Split_case{"phaileui", false, "pha:3 il:2 eui:3"},                    // 파일의
        Split_case{"ireumeui", false, "i:1 reum:4 eui:3"},                    // 이름의
        Split_case{"yeonghyangeul", false, "yeong:5 hyang:5 eul:3"},          // 영향을
        Split_case{"rokeuin", false, "ro:2 keu:3 in:2"},                      // 로그인
        Split_case{"ppajyeossseupnita", false, "ppa:3 jyeoss:6 seup:4 ni:2 ta:2"},  // 빠졌습니다
        Split_case{"hakkyo", false, "hak:3 kyo:3"},  // 학교: the reader takes the initial kk
        Split_case{"Hangukeun", false, "han:3 kuk:3 eun:3"},  // a capital reads as its letter
        Split_case{"hankeul", false, "han:3 keul:4"},
        Split_case{"kangaji", false, "kang:4 a:1 ji:2"},  // 강아지: the reader gives kan ka ji
        Split_case{"weon", false, "won:4"}),  // an alternative spelling of a vowel
    split_name);

// Where a final consonant meets a vowel, the letters read two ways, and a
// syllable model alone took the wrong one: the weight of common words and
// endings, and words of computing, decide them as written.
INSTANTIATE_TEST_SUITE_P(
    Junctions, NaturalSplit,
    testing::Values(
        Split_case{"keosi", false, "keos:4 i:1"},                   // 것이, not 거시
        Split_case{"anipnita", false, "a:1 nip:3 ni:2 ta:2"},       // 아닙니다, not 안입니다
        Split_case{"anira", false, "a:1 ni:2 ra:2"},                // 아니라, not 안이라
        Split_case{"yeokiseo", false, "yeo:3 ki:2 seo:3"},          // 여기서, not 역이서
        Split_case{"haessseupnita", false, "haess:5 seup:4 ni:2 ta:2"},  // 했습니다
        Split_case{"kheoneol", false, "kheo:4 neol:4"},             // 커널, not 컨얼
        Split_case{"mireo", false, "mi:2 reo:3"},                   // 미러, not 밀어
        Split_case{"changi", false, "chang:5 i:1"},                 // 창이: ng before a vowel
        // A run of two words: the compound of a noun and 시키다.
        Split_case{"pyeonhyeongsikhineun", false, "pyeon:5 hyeong:6 si:2 khi:3 neun:4"}),
    split_name);

// The Revised Romanization's voiced letters (g, d, b for k, t, p) cost
// little, so a word that covers the run beats a rarer stem with a
// particle: hangeul is 한글, not 항을.
INSTANTIATE_TEST_SUITE_P(
    VoicedSpellings, NaturalSplit,
    testing::Values(Split_case{"hangeul", false, "han:3 keul:4"},
                    Split_case{"hakgyo", false, "hak:3 kyo:3"},
                    Split_case{"hangukeo", false, "han:3 kuk:3 eo:2"}),
    split_name);

// Runs that no split covers, and the extra spellings of seox.
INSTANTIATE_TEST_SUITE_P(
    NoSplit, NaturalSplit,
    testing::Values(Split_case{"halt", false, "none"}, Split_case{"k", false, "none"},
                    Split_case{"ng", false, "none"}, Split_case{"xyz", false, "none"},
                    Split_case{"hanx", false, "none"}, Split_case{"psal", false, "none"},
                    Split_case{"psal", true, "psal:4"},  // seox's initial ps; no catalogue syllable
                    // Catalogue syllables come first: seox's vowel yoi only where they cannot.
                    Split_case{"yoi", true, "yo:2 i:1"}),
    split_name);

TEST(NaturalReader, LongRunsSplitWhole) {
  // The work areas grow and shrink with the runs; a long run of one
  // syllable splits into that syllable throughout.
  Natural_reader reader;
  std::vector<Natural_syllable> out;
  ASSERT_TRUE(reader.split(std::string(7997, 'a'), false, out));
  EXPECT_EQ(out.size(), 7997u);
  ASSERT_TRUE(reader.split("hangukeun", false, out));
  EXPECT_EQ(out.size(), 3u);
  EXPECT_FALSE(reader.split(std::string(3000, 'k'), false, out));
  EXPECT_TRUE(out.empty());
}

TEST(NaturalReader, RunsSeenAgainSplitAsTheFirstTime) {
  // Short runs' splits are kept; the setting of seox is part of a run.
  Natural_reader reader;
  std::vector<Natural_syllable> out;
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(reader.split("hangukeun", false, out));
    EXPECT_EQ(out.size(), 3u);
    EXPECT_FALSE(reader.split("psal", false, out));
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(reader.split("psal", true, out));
    EXPECT_EQ(out.size(), 1u);
    EXPECT_FALSE(reader.split("halt", false, out));
  }
}

class NaturalYvts : public testing::TestWithParam<Case> {};

TEST_P(NaturalYvts, Run) {
  const Case& c = GetParam();
  const test::Program_result r = run(YVTS, c.args, c.in);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.status, c.status);
}

const std::vector<std::string> echo = {"-utf8", "-debug2", "-silent"};

std::vector<std::string> with(std::vector<std::string> words, const std::vector<std::string>& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

// The -debug2 echo shows the syllables chosen; without natural, or after
// nonatural, the reader's rule reads as before.
INSTANTIATE_TEST_SUITE_P(
    Echo, NaturalYvts,
    testing::Values(
        Case{"sentences_natural",
             with(echo, {"-natural"}),
             "hangukeun daehanmingukeui sudoida\nphaileui ireumeui yeonghyangeul rokeuin "
             "ppajyeossseupnita\n",
             "",
             "<han><kuk><eun> <tae><han><min><kuk><eui> <su><to><i><ta>\n"
             "<pha><il><eui> <i><reum><eui> <yeong><hyang><eul> <ro><keu><in> "
             "<ppa><jyeoss><seup><ni><ta>\n"},
        Case{"sentences_default",
             echo,
             "hangukeun daehanmingukeui sudoida\nphaileui ireumeui yeonghyangeul rokeuin "
             "ppajyeossseupnita\n",
             "",
             "<han><ku><keun> <tae><han><min><ku><keui> <su><to><i><ta>\n"
             "<pha><i><#reui> <i><reu><#meui> <yeong><#hyan><keul> <ro><#keuin> "
             "<ppa><#jyeos><sseup><ni><ta>\n"},
        // The README's own word: hangeul draws 한글 with natural as without.
        Case{"readme_word", with(echo, {"-natural"}), "hangeul han-geul\n", "",
             "<han><keul> <han><keul>\n"},
        Case{"nonatural_after_natural", with(echo, {"-natural", "-nonatural"}), "hangukeun\n", "",
             "<han><ku><keun>\n"},
        Case{"directives",
             echo,
             "hangukeun\n//natural\nhangukeun\n//NONATURAL\nhangukeun\n",
             "",
             "<han><ku><keun>\n<han><kuk><eun>\n<han><ku><keun>\n"},
        // The writer's "-" still splits, and the delim after a run is dropped.
        Case{"delim_forces_a_split", with(echo, {"-natural"}), "kang-a-ji hanguk-eun\n", "",
             "<kang><a><ji> <han><kuk><eun>\n"},
        // A capital ends a run while capon is on; with capoff it reads on.
        Case{"capitals", with(echo, {"-natural"}), "HangukEun\n", "", "<han><kuk><eun>\n"},
        Case{"capoff", with(echo, {"-natural", "-capoff"}), "HANGUKEUN\n", "",
             "<han><kuk><eun>\n"},
        // What does not split goes to the reader, which reads it as ever.
        Case{"no_split_reads_as_before", with(echo, {"-natural"}), "halt hanx xyz\n", "",
             "halt hanx xyz\n"},
        Case{"nath_item_between_runs", with(echo, {"-natural"}), "ha*ngeul *ng\n", "",
             "<ha><#ng><eul> <#ng>\n"},
        Case{"nath_letter_in_a_run", with(echo, {"-natural", "-nath=x"}), "hanxkeukeun\n", "",
             "hanxkeukeun\n"},
        Case{"seox", with(echo, {"-natural", "-seox"}), "psal\n", "", "<#psal>\n"}),
    case_name);

// Directive lines of natural and nonatural are the converter's own:
// //optdft drops them, //optthru passes them.
INSTANTIATE_TEST_SUITE_P(PassModes, NaturalYvts,
                         testing::Values(Case{"optdft_drops",
                                              {"-utf8", "-debug2", "-silent"},
                                              "//optdft\n//natural\n//nonatural\nhan\n",
                                              "",
                                              "<han>\n"},
                                         Case{"optthru_passes",
                                              {"-utf8", "-debug2", "-silent"},
                                              "//optthru\n//natural\nhan\n",
                                              "",
                                              "//optthru\n//natural\n<han>\n"}),
                         case_name);

// The natural reading of the romanized words draws what the words typed in
// Hangul draw.
TEST(NaturalYvts, DrawsTheWordsAsTypedInHangul) {
  const test::Program_result natural =
      run(YVTS, {"-natural", "-utf8", "hangukeun daehanmingukeui sudoida"}, "");
  const test::Program_result typed = run(YVTS, {"-utf8", "한국은 대한민국의 수도이다"}, "");
  EXPECT_EQ(natural.status, 0);
  EXPECT_EQ(natural.err, "");
  EXPECT_EQ(natural.out, typed.out);
  EXPECT_EQ(natural.out,
            "ニ                ニ\n"
            "〇ト フ 〇   匚Ｈ 〇ト 口｜ フ 〇     人 匚 〇｜ 匚ト\n"
            " Ｌ  丁 匸         Ｌ   Ｌ  丁 一｜   丁 亠\n"
            "     フ                     フ\n"
            "\n");
  const test::Program_result plain = run(YVTS, {"-utf8", "hangukeun daehanmingukeui sudoida"}, "");
  const test::Program_result misread = run(YVTS, {"-utf8", "한구근 대한민구긔 수도이다"}, "");
  EXPECT_EQ(plain.out, misread.out);
}

}  // namespace
}  // namespace yv

// Korean typed by the keys of the 2-set keyboard: the compositions that
// matter, every syllable typed alone and before every initial, and real
// Korean text typed by a typist written here and read back exactly, by the
// reading of keys and by yvts -keys.
#include "keys/keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue.h"
#include "run_program.h"
#include "encoding/utf8.h"

namespace yv {
namespace {

// The pieces of a run as text: each syllable in UTF-8, the keys that
// compose none in parentheses.
std::string reading(std::string_view run) {
  std::vector<Keys_piece> pieces;
  read_keys(run, pieces);
  std::string text;
  std::size_t at = 0;
  for (const Keys_piece& p : pieces) {
    if (p.syllable != 0) {
      EXPECT_GE(p.syllable, 0xAC00u) << run;
      EXPECT_LE(p.syllable, 0xD7A3u) << run;
      append_utf8(text, p.syllable);
    } else {
      text += "(" + std::string(run.substr(at, p.letters)) + ")";
    }
    at += p.letters;
  }
  EXPECT_EQ(at, run.size()) << "the pieces of " << run << " take " << at << " keys";
  return text;
}

struct Composition {
  const char* keys;
  const char* reading;
};

class KeysComposition : public testing::TestWithParam<Composition> {};

TEST_P(KeysComposition, KnownAnswer) {
  EXPECT_EQ(reading(GetParam().keys), GetParam().reading) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    Compositions, KeysComposition,
    testing::Values(
        // Words as typed on a Korean keyboard.
        Composition{"gksrmf", "한글"}, Composition{"dkssudgktpdy", "안녕하세요"},
        Composition{"dkssud", "안녕"}, Composition{"ekfrdl", "닭이"},
        // Every compound vowel.
        Composition{"rhk", "과"}, Composition{"rho", "괘"}, Composition{"rhl", "괴"},
        Composition{"rnj", "궈"}, Composition{"rnp", "궤"}, Composition{"rnl", "귀"},
        Composition{"rml", "긔"},
        // A compound vowel takes no third key; a vowel that joins none
        // stands alone.
        Composition{"rhkl", "과(l)"}, Composition{"rkl", "가(l)"}, Composition{"rhkk", "과(k)"},
        // Every compound final.
        Composition{"rkrt", "갃"}, Composition{"rksw", "갅"}, Composition{"rksg", "갆"},
        Composition{"rkfr", "갉"}, Composition{"rkfa", "갊"}, Composition{"rkfq", "갋"},
        Composition{"rkft", "갌"}, Composition{"rkfx", "갍"}, Composition{"rkfv", "갎"},
        Composition{"rkfg", "갏"}, Composition{"rkqt", "값"},
        // A final moves to the next syllable when a vowel follows; a
        // compound final gives it its last consonant.
        Composition{"rkrk", "가가"}, Composition{"rkrrk", "각가"}, Composition{"dkswk", "안자"},
        Composition{"dkswdk", "앉아"}, Composition{"ekfrk", "달가"}, Composition{"rkqtdl", "값이"},
        Composition{"rkrtk", "각사"}, Composition{"rkfgk", "갈하"}, Composition{"rhksgdk", "괂아"},
        // A consonant that joins no compound begins the next syllable.
        Composition{"rkfrrk", "갉가"}, Composition{"rkfrr", "갉(r)"}, Composition{"dkssk", "안나"},
        // Tense consonants are shifted keys; ㄲ and ㅆ are finals too and
        // move whole; ㄸ ㅃ ㅉ are not, and begin the next syllable.
        Composition{"Rk", "까"}, Composition{"Ek", "따"}, Composition{"Qk", "빠"},
        Composition{"Tk", "싸"}, Composition{"Wk", "짜"}, Composition{"RkR", "깎"},
        Composition{"dlTek", "있다"}, Composition{"rkRk", "가까"}, Composition{"rkTdj", "갔어"},
        Composition{"rkEk", "가따"}, Composition{"rkQk", "가빠"}, Composition{"rkWk", "가짜"},
        Composition{"rkE", "가(E)"},
        // A consonant typed twice is two, not its tense form.
        Composition{"rrk", "(r)가"}, Composition{"rkrr", "각(r)"},
        // Shifted vowels; other capitals type their plain keys.
        Composition{"dO", "얘"}, Composition{"dP", "예"}, Composition{"Gksrmf", "한글"},
        Composition{"GKSRMF", "한끌"}, Composition{"rHK", "과"}, Composition{"dKS", "안"},
        Composition{"eKFrdl", "닭이"},
        // Keys that compose no syllable pass as typed, in one piece: a
        // vowel with no consonant before it (also a compound one), lone
        // consonants, a consonant pair with no vowel (the vowel after it
        // takes its last consonant).
        Composition{"k", "(k)"}, Composition{"r", "(r)"}, Composition{"hk", "(hk)"},
        Composition{"kk", "(kk)"}, Composition{"rt", "(rt)"}, Composition{"rtk", "(r)사"},
        Composition{"krk", "(k)가"}, Composition{"rkkrk", "가(k)가"},
        Composition{"hkrhk", "(hk)과"}, Composition{"qwrt", "(qwrt)"}, Composition{"E", "(E)"}),
    [](const testing::TestParamInfo<Composition>& info) {
      return std::to_string(info.index) + "_" + info.param.keys;
    });

TEST(KeysPieces, LongRunOfLoneKeysKeepsEachPieceInItsCount) {
  std::vector<Keys_piece> pieces;
  read_keys(std::string(600, 'r') + "k", pieces);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].letters, 255);
  EXPECT_EQ(pieces[1].letters, 255);
  EXPECT_EQ(pieces[2].letters, 89);
  EXPECT_EQ(pieces[2].syllable, 0u);
  EXPECT_EQ(pieces[3].syllable, U'가');
  EXPECT_EQ(pieces[3].letters, 2);
}

TEST(KeysPieces, OutIsReplaced) {
  std::vector<Keys_piece> pieces;
  read_keys("r", pieces);
  read_keys("r", pieces);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].letters, 1);
  read_keys("", pieces);
  EXPECT_TRUE(pieces.empty());
}

// A typist: Hangul to the keys that type it, from the keyboard as it is
// printed, each key with the jamo on it, and the compound jamo typed as
// their two parts in turn.
constexpr std::u32string_view printed_jamo[] = {U"ㅂㅈㄷㄱㅅㅛㅕㅑㅐㅔ", U"ㅁㄴㅇㄹㅎㅗㅓㅏㅣ",
                                                U"ㅋㅌㅊㅍㅠㅜㅡ", U"ㅃㅉㄸㄲㅆㅒㅖ"};
constexpr std::string_view printed_keys[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm", "QWERTOP"};
constexpr std::u32string_view compound_jamo[] = {
    U"ㅘㅗㅏ", U"ㅙㅗㅐ", U"ㅚㅗㅣ", U"ㅝㅜㅓ", U"ㅞㅜㅔ", U"ㅟㅜㅣ",
    U"ㅢㅡㅣ", U"ㄳㄱㅅ", U"ㄵㄴㅈ", U"ㄶㄴㅎ", U"ㄺㄹㄱ", U"ㄻㄹㅁ",
    U"ㄼㄹㅂ", U"ㄽㄹㅅ", U"ㄾㄹㅌ", U"ㄿㄹㅍ", U"ㅀㄹㅎ", U"ㅄㅂㅅ"};
// The jamo of a syllable in Unicode's orders, as the keyboard shows them.
constexpr std::u32string_view initials = U"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
constexpr std::u32string_view vowels = U"ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ";
constexpr std::u32string_view finals = U"ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ";

std::string keys_of_jamo(char32_t jamo) {
  for (std::u32string_view c : compound_jamo)
    if (c[0] == jamo) return keys_of_jamo(c[1]) + keys_of_jamo(c[2]);
  for (int row = 0; row < 4; ++row) {
    const std::size_t at = printed_jamo[row].find(jamo);
    if (at != std::u32string_view::npos) return std::string(1, printed_keys[row][at]);
  }
  ADD_FAILURE() << "no key types U+" << std::hex << static_cast<unsigned>(jamo);
  return "";
}

std::string keys_of_syllable(char32_t syllable) {
  const unsigned index = syllable - 0xAC00;
  const unsigned final = index % 28;
  return keys_of_jamo(initials[index / 588]) + keys_of_jamo(vowels[index / 28 % 21]) +
         (final == 0 ? "" : keys_of_jamo(finals[final - 1]));
}

bool is_syllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The keys that type the text: Hangul typed straight on, Latin words
// between the strings that switch reading keys off ('[') and on (']').
std::string type_text(std::string_view text) {
  std::string keys;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8_length(static_cast<unsigned char>(text[i]));
    const char32_t c = decode_utf8(text.data() + i);
    if (is_syllable(c)) {
      keys += keys_of_syllable(c);
    } else if (is_letter(text[i])) {
      std::size_t end = i;
      while (end < text.size() && is_letter(text[end])) ++end;
      keys += "[" + std::string(text.substr(i, end - i)) + "]";
      i = end;
      continue;
    } else {
      keys += text.substr(i, length);
    }
    i += length;
  }
  return keys;
}

std::string utf8_of(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

// Typed text read back as the converter reads it: runs of letters, cut at
// every other byte, read as keys while reading keys is on.
std::string read_text(std::string_view typed) {
  std::string text;
  std::vector<Keys_piece> pieces;
  bool on = true;
  for (std::size_t i = 0; i < typed.size();) {
    if (typed[i] == '[' || typed[i] == ']') {
      on = typed[i++] == ']';
      continue;
    }
    if (!on || !is_letter(typed[i])) {
      text += typed[i++];
      continue;
    }
    std::size_t end = i;
    while (end < typed.size() && is_letter(typed[end])) ++end;
    read_keys(typed.substr(i, end - i), pieces);
    for (const Keys_piece& p : pieces) {
      if (p.syllable != 0)
        append_utf8(text, p.syllable);
      else
        text += typed.substr(i, p.letters);
      i += p.letters;
    }
  }
  return text;
}

// Every syllable begins with a consonant key (ㅇ too), so a vowel key always
// follows the initial it belongs to: syllables typed straight on read back
// as they were, whatever the final before the next initial.
struct Typed {
  std::u32string_view text;
  const char* keys;
};

class KeysTypedStraightOn : public testing::TestWithParam<Typed> {};

TEST_P(KeysTypedStraightOn, TypesAndReadsBack) {
  const std::string text = utf8_of(GetParam().text);
  EXPECT_EQ(type_text(text), GetParam().keys) << text;
  EXPECT_EQ(read_text(GetParam().keys), text) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(Pairs, KeysTypedStraightOn,
                         testing::Values(Typed{U"각아", "rkrdk"}, Typed{U"가가", "rkrk"},
                                         Typed{U"안자", "dkswk"}, Typed{U"앉아", "dkswdk"},
                                         Typed{U"각가", "rkrrk"}, Typed{U"갂아", "rkRdk"},
                                         Typed{U"갈가", "rkfrk"}, Typed{U"갉가", "rkfrrk"},
                                         Typed{U"값어치", "rkqtdjcl"}, Typed{U"과일", "rhkdlf"},
                                         Typed{U"FAQ는", "[FAQ]sms"}),
                         [](const testing::TestParamInfo<Typed>& info) {
                           // By the keys, each that is no letter as "_".
                           std::string name = info.param.keys;
                           for (char& c : name)
                             if (!is_letter(c)) c = '_';
                           return name;
                         });

TEST(KeysTypedStraightOn, EverySyllableAloneAndBeforeEveryInitial) {
  int wrong = 0;
  for (char32_t s = 0xAC00; s <= 0xD7A3 && wrong < 10; ++s) {
    const std::string alone = utf8_of(std::u32string(1, s));
    if (read_text(keys_of_syllable(s)) != alone) {
      ADD_FAILURE() << alone << " typed alone";
      ++wrong;
    }
    for (char32_t initial = 0; initial < 19; ++initial) {
      const std::string pair = utf8_of(std::u32string{s, 0xAC00 + initial * 588});  // initial + ㅏ
      if (read_text(type_text(pair)) != pair) {
        ADD_FAILURE() << pair << " typed straight on";
        ++wrong;
      }
    }
  }
}

TEST(KeysRealText, EveryLineReadsBackExactly) {
  std::ifstream file(KEYS_TEXT);
  ASSERT_TRUE(file) << KEYS_TEXT;
  int lines = 0;
  int syllables = 0;
  for (std::string line; std::getline(file, line); ++lines) {
    ASSERT_EQ(line.find_first_of("[]"), std::string::npos) << "line " << lines + 1;
    for (std::size_t i = 0; i < line.size(); i += utf8_length(static_cast<unsigned char>(line[i])))
      syllables += is_syllable(decode_utf8(line.data() + i));
    EXPECT_EQ(read_text(type_text(line)), line) << "line " << lines + 1;
  }
  EXPECT_GT(lines, 200);
  EXPECT_GT(syllables, 3000);
}

// The -debug2 echo of yvts as text: each syllable in <> (<#> when it is no
// catalogue syllable) as Hangul, the rest as it is.
std::string hangul_of_echo(std::string_view echo) {
  std::string text;
  for (std::size_t i = 0; i < echo.size();) {
    const std::size_t end = echo.find('>', i);
    if (echo[i] != '<' || end == std::string_view::npos) {
      text += echo[i++];
      continue;
    }
    std::string_view spelling = echo.substr(i + 1, end - i - 1);
    if (spelling.starts_with('#')) spelling.remove_prefix(1);
    Jamo jamo;
    if (!parse_roman(spelling, jamo)) {
      ADD_FAILURE() << "no syllable: " << spelling;
      return text;
    }
    append_utf8(text, hangul_code_point(jamo));
    i = end + 1;
  }
  return text;
}

// The whole text typed, one line a line, through yvts -keys: the delim and
// nath characters are bytes the text lacks, and Latin words stand between
// the mode strings.
TEST(KeysRealText, YvtsReadsEveryLineBack) {
  std::ifstream file(KEYS_TEXT);
  ASSERT_TRUE(file) << KEYS_TEXT;
  std::string text, typed;
  for (std::string line; std::getline(file, line);) {
    text += line + "\n";
    typed += type_text(line) + "\n";
  }
  const test::Program_result r =
      test::run(YVTS, {"-keys", "-utf8", "-debug2", "-silent", "-delim=\x01", "-nath=\x02"}, typed);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(hangul_of_echo(r.err), text);
}

}  // namespace
}  // namespace yv

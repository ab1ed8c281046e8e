// The fast path against the piece-by-piece converter: the same output, byte
// for byte, on generated lines under every setting the fast path takes.
#include "converter/converter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "io/io.h"
#include "settings/settings.h"

namespace yv {
namespace {

// Settings the fast path takes; between lines capon and seox change, as
// directive lines may change them, so words come back under other settings.
struct Run_setup {
  const char* name;
  bool utf8 = false;
  int threshold = 70;
  char delim = '-';
  char nath = '*';
  const char* yvon = "]";
  const char* yvoff = "[";
  bool natural = false;
};

std::string test_repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string convert(const Run_setup& setup, const std::vector<std::string>& lines, bool fast) {
  Sink out, err;
  Converter c(out, err);
  c.fast.enabled = fast;
  c.settings.utf8 = c.band.utf8 = setup.utf8;
  c.band.threshold = setup.threshold;
  c.settings.delim = setup.delim;
  c.settings.nath = setup.nath;
  c.settings.yvon = setup.yvon;
  c.settings.yvoff = setup.yvoff;
  c.settings.natural = setup.natural;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    c.settings.capon = (i / 3) % 2 == 0;
    c.settings.seox = (i / 5) % 2 == 1;
    convert_line(c, lines[i].c_str(), lines[i].size(), true);
  }
  convert_line(c, nullptr, 0, false);
  EXPECT_EQ(err.text(), "");
  return std::string(out.text());
}

// Lines of words that come back often, with capitals, the delim and nath
// characters, "@", mode strings, KS escapes, tabs, Shift-JIS or UTF-8
// characters, words too long to keep and letters that read as no syllable.
std::vector<std::string> generated_lines(const Run_setup& setup, unsigned seed) {
  std::mt19937 random(seed);
  const std::vector<std::string> words = {
      "hangeul", "han-geul", "Seoul", "SEOUL", "AI", "KOREA", "kkochi", "kkoch-i", "dalkgogi",
      "xyz", "halt", "ka@", "han@geul", "*ng", "psal", "hangnal", "AIAIAI", "HanGeul",
      "kangkangkangkangkangkangkang", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "euiyo", "Mal", "mAl",
      "phyo-si-doen-da", "kkyaeng", "ttom", "reui", "weon", "<ks:b0a1>", "<ks:b>", "[outside]",
      "]", "[", "gagga", "xyz", "<k", "<<", ">>", "hangukeun", "daehanmingukeui", "sudoida",
      "ppajyeossseupnita", "HangukEun", "phaileui", "psalnga", "annyeonghaseyo", "ilkda", "ssyu", "z"};
  const std::vector<std::string> others =
      setup.utf8 ? std::vector<std::string>{"한", "漢字", "\u1112\u1161\u11AB", "é", "\u0301"}
                 : std::vector<std::string>{"\x81\x41", "\x83\x74", "\xB1", "\x83\t", "\x83", "\x88]", "\x88["};
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) {
    std::string line;
    const int n = static_cast<int>(random() % 16);
    for (int k = 0; k < n; ++k) {
      const unsigned pick = random() % 10;
      line += pick == 0 ? others[random() % others.size()] : words[random() % words.size()];
      const std::string separators = std::string(" -,.*@1\t") + setup.delim + setup.nath;
      line += separators[random() % separators.size()];
      if (random() % 4 == 0) line += ' ';
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(FastPath, ConvertsAsThePieceByPieceConverter) {
  const Run_setup setups[] = {
      {"default"},
      {"utf8", true},
      {"narrow", false, 10},
      {"wide utf8", true, 990},
      {"blank delim", false, 70, ' '},
      {"lead byte delim and nath", false, 70, '\x83', '\x81'},
      {"lead byte nath and mode strings", false, 70, '\x83', '\x88', "\x88]", "\x88["},
      {"other mode strings", false, 70, '+', '#', "<<", ">>"},
      {"no mode strings", false, 70, '-', '*', "", ""},
      {"yvoff on a blank", true, 70, '-', '*', "]", " "},
      {"yvon of letters", false, 70, '-', '*', "xyz", "["},
      {"mode strings that begin like a KS escape", false, 70, '-', '*', "<ks:b0a1", "<k"},
      {"natural", false, 70, '-', '*', "]", "[", true},
      {"natural utf8", true, 70, '-', '*', "]", "[", true},
  };
  for (const Run_setup& setup : setups) {
    SCOPED_TRACE(setup.name);
    for (unsigned seed : {1u, 2u, 3u}) {
      const std::vector<std::string> lines = generated_lines(setup, seed);
      const std::string fast = convert(setup, lines, true);
      const std::string reference = convert(setup, lines, false);
      ASSERT_EQ(fast, reference) << "seed " << seed;
    }
  }
}

// Wide bands of short pieces: rows grow past the room they started with.
// Each line goes to a converter of its own, so that the rows' room grows
// only as that line's pieces ask for it.
TEST(FastPath, ConvertsLongRowsOfShortPieces) {
  std::vector<std::string> lines;
  for (int n : {100, 400, 1000}) {
    lines.push_back("han" + test_repeat("\x81\x41", n));
    lines.push_back("han" + std::string(n, '.'));
    lines.push_back(std::string(n, '.') + "han");
    lines.push_back(test_repeat("\x81\x41", n) + "ka" + test_repeat(", ", n));
    lines.push_back(test_repeat("ka.", n));
  }
  for (int threshold : {70, 500, 990}) {
    Run_setup setup{"wide"};
    setup.threshold = threshold;
    SCOPED_TRACE(threshold);
    for (const std::string& line : lines)
      ASSERT_EQ(convert(setup, {line}, true), convert(setup, {line}, false)) << line.substr(0, 8);
  }
}

// Lines of many words never seen before: the word table grows, moves and
// drops its words in the middle of lines.
TEST(FastPath, ConvertsAsTheWordTableGrowsAndEmpties) {
  std::mt19937 random(11);
  const char* const initials[] = {"", "k", "kk", "n", "t", "r", "m", "p", "s", "j", "ch", "h"};
  const char* const vowels[] = {"a", "ae", "ya", "eo", "e", "yeo", "o", "wa", "u", "wo", "eu", "i"};
  const char* const finals[] = {"", "", "k", "n", "l", "m", "p", "ng", "s"};
  std::vector<std::string> lines;
  for (int i = 0; i < 4000; ++i) {
    std::string line;
    for (int w = 0; w < 24; ++w) {
      const int syllables = 1 + static_cast<int>(random() % 6);
      for (int k = 0; k < syllables; ++k) {
        line += initials[random() % std::size(initials)];
        line += vowels[random() % std::size(vowels)];
        line += finals[random() % std::size(finals)];
      }
      line += ' ';
    }
    lines.push_back(line);
  }
  for (const Run_setup& setup : {Run_setup{"default"}, Run_setup{"utf8", true}}) {
    SCOPED_TRACE(setup.name);
    ASSERT_EQ(convert(setup, lines, true), convert(setup, lines, false));
  }
}

}  // namespace
}  // namespace yv

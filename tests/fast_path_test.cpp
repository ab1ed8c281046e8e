// The fast path against the piece-by-piece converter: the same output, byte
// for byte, on generated lines under every setting the fast path takes, and
// the fast path taken wherever the settings let it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "converter/converter.h"
#include "converter/options.h"
#include "converter/run_yvts.h"
#include "io/io.h"
#include "program_case.h"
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
  Letters_read letters_read = Letters_read::as_yv;
  Latin latin = Latin::as_reading;
  bool hangul = false;
  bool wrap = false;
  Align align = Align::left;
};

// The setup with bands broken between words, or aligned.
Run_setup laid_out(Run_setup setup, bool wrap, Align align) {
  setup.wrap = wrap;
  setup.align = align;
  return setup;
}

std::string convert(const Run_setup& setup, const std::vector<std::string>& lines, bool fast) {
  Sink out, err;
  Converter c(out, err);
  c.fast.enabled = fast;
  c.settings.utf8 = c.settings.utf8_in = c.band.utf8 = setup.utf8;
  c.settings.letters_read = setup.letters_read;
  c.settings.latin = setup.latin;
  c.settings.hangul = setup.hangul;
  c.settings.wrap = setup.wrap;
  c.settings.align = setup.align;
  band_set_layout(c.band, setup.threshold + 10, setup.wrap, setup.align);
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
  end_input(c);
  EXPECT_EQ(err.text(), "");
  return std::string(out.text());
}

// Lines of words that come back often, with capitals, the delim and nath
// characters, "@", mode strings, KS escapes, tabs, Shift-JIS or UTF-8
// characters, words too long to keep and letters that read as no syllable.
std::vector<std::string> generated_lines(const Run_setup& setup, unsigned seed) {
  std::mt19937 random(seed);
  // clang-format off
  const std::vector<std::string> words = {
      "hangeul", "han-geul", "Seoul", "SEOUL", "AI", "KOREA", "kkochi", "kkoch-i", "dalkgogi",
      "xyz", "halt", "ka@", "han@geul", "*ng", "psal", "hangnal", "AIAIAI", "HanGeul",
      "kangkangkangkangkangkangkang", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "euiyo", "Mal", "mAl",
      "phyo-si-doen-da", "kkyaeng", "ttom", "reui", "weon", "<ks:b0a1>", "<ks:b>", "[outside]",
      "]", "[", "gagga", "xyz", "<k", "<<", ">>", "hangukeun", "daehanmingukeui", "sudoida",
      "ppajyeossseupnita", "HangukEun", "phaileui", "psalnga", "annyeonghaseyo", "ilkda", "ssyu",
      "z", "gamsahamnida", "Pohang", "download", "I", "love", "update", "gksrmf", "dkssud", "rks",
      "OK", "https://youtu.be/dQw4w9", "kim@example.com", "@bts_twt", "./build.sh", "WAL", "JEJU", "sa-rang",
      "Wi-Fi", "Jimin-ah", "e-mail", "Let", "it",
      "go", "do", "uri", "want", "to", "the", "in", "EOfh"};
  // clang-format on
  const std::vector<std::string> others =
      setup.utf8 ? std::vector<std::string>{"한", "漢字", "\u1112\u1161\u11AB", "é", "\u0301"}
                 : std::vector<std::string>{"\x81\x41", "\x83\x74", "\xB1", "\x83\t",
                                            "\x83",     "\x88]",    "\x88["};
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
      {"rr", false, 70, '-', '*', "]", "[", false, Letters_read::as_rr},
      {"rr utf8 without latin", true, 70, '-', '*', "]", "[", false, Letters_read::as_rr,
       Latin::off},
      {"keys utf8", true, 70, '-', '*', "]", "[", false, Letters_read::as_keys},
      {"keys", false, 70, '-', '*', "]", "[", false, Letters_read::as_keys},
      {"natural and latin", false, 70, '-', '*', "]", "[", true, Letters_read::as_yv, Latin::on},
      {"hangul utf8", true, 70, '-', '*', "]", "[", false, Letters_read::as_rr, Latin::on, true},
  };
  std::vector<Run_setup> all(std::begin(setups), std::end(setups));
  for (std::size_t i : {0, 1, 2, 3, 4, 12, 14, 18}) {
    all.push_back(laid_out(setups[i], true, Align::left));
    all.push_back(laid_out(setups[i], false, Align::center));
    all.push_back(laid_out(setups[i], true, Align::right));
  }
  for (const Run_setup& setup : all) {
    SCOPED_TRACE(testing::Message() << setup.name << (setup.wrap ? " wrap" : "") << " align "
                                    << static_cast<int>(setup.align));
    for (unsigned seed : {1u, 2u, 3u}) {
      const std::vector<std::string> lines = generated_lines(setup, seed);
      const std::string fast = convert(setup, lines, true);
      const std::string reference = convert(setup, lines, false);
      ASSERT_EQ(fast, reference) << "seed " << seed;
    }
  }
}

// Words that are both English and Korean, decided by the words beside
// them: beside words of the cut, beside ones beyond it (a word that ends at
// "@", the line cut at a tab, a Shift-JIS character whose second byte is a
// letter), and in chains.
TEST(FastPath, DecidesWordsByTheirNeighboursAsThePieceByPieceConverter) {
  const std::vector<std::string> lines = {
      "Let it go", "I want to go home", "uri do naeil go", "it go@ do",   "go\tit go",
      "\x83OK an", "\x83O an",          "do to in it",     "to-do go an", "WAL pail i it"};
  for (const Run_setup& setup :
       {Run_setup{"rr", false, 70, '-', '*', "]", "[", false, Letters_read::as_rr},
        Run_setup{"rr utf8", true, 70, '-', '*', "]", "[", false, Letters_read::as_rr},
        Run_setup{"keys", false, 70, '-', '*', "]", "[", false, Letters_read::as_keys}}) {
    SCOPED_TRACE(setup.name);
    EXPECT_EQ(convert(setup, lines, true), convert(setup, lines, false));
  }
}

// Wide bands of short pieces: rows grow past the room they started with.
// Each line goes to a converter of its own, so that the rows' room grows
// only as that line's pieces ask for it.
TEST(FastPath, ConvertsLongRowsOfShortPieces) {
  std::vector<std::string> lines;
  for (int n : {100, 400, 1000}) {
    lines.push_back("han" + test::repeat("\x81\x41", n));
    lines.push_back("han" + std::string(n, '.'));
    lines.push_back(std::string(n, '.') + "han");
    lines.push_back(test::repeat("\x81\x41", n) + "ka" + test::repeat(", ", n));
    lines.push_back(test::repeat("ka.", n));
  }
  // Lines of more pieces than the fast path cuts in one go, with a cut at
  // every kind of piece: after a word and its delim character, a tab, a
  // lead byte, a text run.
  for (const char* pieces : {"ka\t", "han-\t", "han-geul, ", "a\tb-c ", "\x81\x41-ka-"})
    for (int n : {2047, 2048, 2049, 4100}) lines.push_back(test::repeat(pieces, n) + "han-geul");
  for (int threshold : {70, 500, 990}) {
    for (bool wrap : {false, true}) {
      Run_setup setup{"wide"};
      setup.threshold = threshold;
      setup.wrap = wrap;
      SCOPED_TRACE(testing::Message() << threshold << (wrap ? " wrap" : ""));
      for (const std::string& line : lines)
        ASSERT_EQ(convert(setup, {line}, true), convert(setup, {line}, false)) << line.substr(0, 8);
    }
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

// A whole run of yvts on a converter made here, with the fast path on or
// off, and how many lines the fast path converted.
struct Program_run {
  std::string out, err;
  int status;
  std::size_t fast_lines;
};

Program_run run_program(const std::vector<std::string>& words, const std::string& input,
                        bool fast) {
  Sink out, err;
  Converter c(out, err);
  c.fast.enabled = fast;
  const std::vector<std::string_view> args(words.begin(), words.end());
  Input in{input};
  const int status = run_yvts(c, args, in);
  return {std::string(out.text()), std::string(err.text()), status, c.fast.lines()};
}

// Each setting of the reading key changed between lines (by a directive)
// or between runs (by an option word), with words that read otherwise
// under it coming back after the change: a setting the word table does not
// keep its words apart by places a word as it was read before. Every text
// line may go the fast way, and must.
TEST(FastPath, KeepsWordsApartByEverySettingThatChangesAReading) {
  struct Change {
    const char* name;
    std::vector<std::string> words;
    std::vector<std::string> directives;  // each between two copies of the lines
    std::string lines;
    std::size_t refused = 0;  // copies of the lines the settings keep from the fast path
  };
  const std::string capitals = "HanGeul SEOUL AI KOREA Seoul HAN hangeul\n";
  const std::string runs = "hangukeun daehanmingukeui sudoida kkochi\n";
  const Change changes[] = {
      {"capon", {}, {"//capoff", "//capon"}, capitals},
      {"capon from the command line", {"-capoff"}, {"//capon"}, capitals},
      {"seox", {}, {"//seox"}, "zap stal yoi hangeul ka@ za\n"},
      {"natural", {}, {"//natural", "//nonatural"}, runs + capitals},
      {"natural under utf8", {"-utf8"}, {"//natural"}, runs + "\xed\x95\x9c hangukeun\n"},
      {"delim",
       {},
       {"//delim +", "//delim", "//delim -"},
       "han-geul han+geul han geul kang-a-ji\n"},
      {"nath", {}, {"//nath #", "//nath *"}, "*ng #ng han*geul ha#n\n"},
      {"yvon and yvoff",
       {},
       {"//yvon <<", "//yvoff >>", "//yvon ]"},
       "[han] <<geul>> han >>geul<< ]ka\n"},
      // One empty mode string alone keeps the fast path off.
      {"both mode strings empty",
       {"-natural"},
       {"//yvon", "//yvoff", "//yvon ]", "//yvoff ["},
       runs,
       2},
      {"utf8", {"-utf8"}, {"//capoff"}, "\xed\x95\x9c\xea\xb8\x80 hangeul HanGeul\n"},
      {"width", {"-width=30"}, {"//natural"}, runs + runs},
      {"utf8 in, shift-jis out", {"-utf8in"}, {"//capoff"},
       "\xed\x95\x9c hangeul HanGeul \xe6\xbc\xa2 \xf0\x9f\x98\x80\n"},
      {"shift-jis in, utf8 out", {"-utf8", "-sjisin"}, {"//capoff"},
       "\x83\x74 hangeul HanGeul \x81\x41\n"},
      {"letters read",
       {},
       {"//rr", "//keys", "//norr", "//nokeys", "//rr"},
       "gksrmf hangeul Seoul Pohang kaka HanGeul gamsahamnida\n" + runs},
      {"letters read under utf8", {"-utf8"}, {"//keys", "//rr"}, "gksrmf ttom dkssud Seoul\n"},
      {"latin",
       {"-utf8"},
       {"//rr", "//nolatin", "//latin", "//norr", "//natural", "//nolatin"},
       "download wallyo I love you update silpae hangukeun Seoul\n"},
      {"hangul",
       {"-utf8"},
       {"//hangul", "//nohangul", "//rr", "//hangul"},
       "han-geul I love you \xed\x95\x9c Seoul\n"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    std::string input = change.lines;
    for (const std::string& d : change.directives) input += d + "\n" + change.lines;
    const std::size_t taken = (change.directives.size() + 1 - change.refused) *
                              static_cast<std::size_t>(std::ranges::count(change.lines, '\n'));
    const Program_run fast = run_program(change.words, input, true);
    const Program_run reference = run_program(change.words, input, false);
    EXPECT_EQ(fast.out, reference.out);
    EXPECT_EQ(fast.err, reference.err);
    EXPECT_EQ(fast.status, reference.status);
    EXPECT_EQ(fast.fast_lines, taken);
    EXPECT_EQ(reference.fast_lines, 0u);
  }
}

// Directive lines of every keyword of the option words' table, with a
// parameter where it takes one, between generated lines: whatever the
// settings become, the fast path converts as the reference does. A keyword
// added to the table is drawn here as well.
TEST(FastPath, ConvertsAsTheReferenceUnderEveryDirective) {
  std::vector<std::string> directives;
  for (const Option_word& w : option_words()) {
    if (w.stands != Option_word::Stands::anywhere) continue;
    const std::string word = w.word;
    const std::string_view parameter = w.parameter;
    if (parameter == "=C") {
      for (const char* p : {"", " +", "=#", " -", " *", " ~", " x", "  "})
        directives.push_back(word + p);
    } else if (parameter == "=S") {
      for (const char* p : {"", " <<", " >>", " ]", " [", " <ks:b0a1", "=x"})
        directives.push_back(word + p);
    } else {
      directives.push_back(word);
      std::string upper = word;
      for (char& ch : upper) ch = static_cast<char>(ch & ~0x20);
      directives.push_back(upper + "x");
    }
  }
  const Run_setup setup{"default"};
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"-utf8"}, {"-natural"}, {"-utf8", "-width=40", "-capoff"}}) {
    SCOPED_TRACE(testing::PrintToString(words));
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
      std::mt19937 random(seed);
      std::string input;
      for (const std::string& line : generated_lines(setup, seed)) {
        input += line + "\n";
        if (random() % 3 == 0) input += "//" + directives[random() % directives.size()] + "\n";
      }
      const Program_run fast = run_program(words, input, true);
      const Program_run reference = run_program(words, input, false);
      ASSERT_EQ(fast.out, reference.out) << "seed " << seed;
      ASSERT_EQ(fast.err, reference.err) << "seed " << seed;
      EXPECT_GT(fast.fast_lines, 0u);
    }
  }
}

// Words of the command line may hold line feeds, carriage returns, tabs and
// NULs (a word ends at its first NUL, as one of a real command line does);
// a line feed ends the band's line where it stands.
TEST(FastPath, ConvertsCommandLineWordsWithControlCharacters) {
  const std::vector<std::string> vocabulary = {
      "han", "geul", "a@@", "ka", "HanGeul", "<ks:b0a1>", "*ng", "[x]", "hangukeun", "-", "x"};
  const std::vector<std::string> controls = {"\n",   "\r",   "\t", std::string(1, '\0'),
                                             "\r\n", "\n\n", " \n"};
  std::mt19937 random(7);
  for (const std::vector<std::string>& setup :
       {std::vector<std::string>{}, {"-utf8"}, {"-natural"}, {"-width=20"}}) {
    for (int i = 0; i < 300; ++i) {
      std::vector<std::string> words = setup;
      const int n = 1 + static_cast<int>(random() % 5);
      for (int k = 0; k < n; ++k) {
        std::string word;
        for (int part = 0; part < 3; ++part)
          word += random() % 2 == 0 ? vocabulary[random() % vocabulary.size()]
                                    : controls[random() % controls.size()];
        words.push_back(word);
      }
      const Program_run fast = run_program(words, "", true);
      const Program_run reference = run_program(words, "", false);
      ASSERT_EQ(fast.out, reference.out) << testing::PrintToString(words);
      ASSERT_EQ(fast.err, reference.err) << testing::PrintToString(words);
    }
  }
  EXPECT_EQ(run_program({"a@@", "\n"}, "", true).out, "a@@\n\n");
}

}  // namespace
}  // namespace yv

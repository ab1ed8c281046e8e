/*
 * Runs option words and directives through the parser and compares the resulting settings,
 * messages, exit status and answers with tables of expected values, then holds the word table
 * against the help text, the shell completion and the manual page. For the parser tables, check()
 * passes a row's Run to run(), applies the row's change to fresh start values and compares the two
 * Settings as text made by describe(). Words, the flag check and directives must run in that
 * order, because the notices and the line numbers in messages depend on it. The later tests read
 * the completion and manual files, reduce them to sets of words and compare these with
 * option_words() in both directions.
 */
#include "converter/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "io/io.h"
#include "settings/settings.h"
#include "help_text.h"
#include "text/text.h"

namespace yv {
namespace {

// Every field, so that a comparison shows each one that differs.
std::string describe(const Settings& s) {
  std::ostringstream out;
  // The quotes make an empty parameter visible and show a stray blank at either end of a value.
  auto text = [&](const char* name, const Parameter& p) {
    out << name << "=\"" << p.view() << "\" ";
  };
  // Conversion to int prints enumerators and the delim and nath characters as numbers, so a blank
  // or half of a double-byte character stays readable in a failure message. With '-' as delim the
  // text has delim=45.
  out << "trans=" << s.trans << " inyv=" << s.inyv << " optmode=" << static_cast<int>(s.optmode)
      << " delim=" << int{s.delim} << " nath=" << int{s.nath} << " capon=" << s.capon << ' ';
  text("yvon", s.yvon);
  text("yvoff", s.yvoff);
  out << "seox=" << s.seox << " norm=" << s.norm << " vvoice=" << s.vvoice << " dosv=" << s.dosv
      << " kw=" << s.kw << " jh=" << s.jh << " an=" << s.an << " kh=" << s.kh
      << " vtrig=" << s.vtrig << ' ';
  text("kson", s.kson);
  text("ksoff", s.ksoff);
  // The five debug flags are printed without separators, so debug=00100 means that debug3 alone is
  // set.
  out << "jnew=" << s.jnew << " dump=" << s.dump << " q=" << s.q
      << " output_switch=" << s.output_switch << " debug=" << s.debug1 << s.debug2 << s.debug3
      << s.debug4 << s.debug5 << " natural=" << s.natural
      << " letters_read=" << static_cast<int>(s.letters_read) << " hangul=" << s.hangul
      << " latin=" << static_cast<int>(s.latin) << " utf8=" << s.utf8 << " utf8_in=" << s.utf8_in
      << " width=" << s.width << " document=" << static_cast<int>(s.document) << " wrap=" << s.wrap
      << " align=" << static_cast<int>(s.align);
  return out.str();
}

TEST(Settings, StartValues) {
  // This pins the start values themselves. The other tests build their expected settings from
  // Settings{}, so they would follow a changed start value without noticing it. 45 and 42 are the
  // ASCII codes of '-' and '*'.
  EXPECT_EQ(describe(Settings{}),
            "trans=1 inyv=1 optmode=1 delim=45 nath=42 capon=1 yvon=\"]\" yvoff=\"[\" seox=0 "
            "norm=0 vvoice=0 dosv=0 kw=0 jh=0 an=0 kh=0 vtrig=0 kson=\"\" ksoff=\"\" jnew=0 "
            "dump=0 q=0 output_switch=1 debug=00000 natural=0 letters_read=0 hangul=0 latin=0 "
            "utf8=0 utf8_in=0 width=80 document=0 wrap=0 align=0");
}

// A run: option words as the command line hands them over (without their
// "-" or "//"), then the check of the kw/jh/an/kh flags, then directive
// texts (after their "//") on the input lines numbered from first_line.
struct Run {
  std::vector<std::string> options = {};
  std::vector<std::string> directives = {};
  long first_line = 1;
};

struct Outcome {
  // Holds whatever was set up to the end of the run, also when a word ended the program halfway.
  Settings settings;
  std::string err;
  std::optional<int> status;  // where the program ended
  int result = -1;            // apply_keyword's answer for the last directive that returned
};

// Plays the order of a real start: all words, one flag check, then the directives. A Program_exit
// from any of the three steps skips the rest, and its status becomes part of the outcome instead
// of failing the test.
Outcome run(const Run& r) {
  Outcome out;
  Sink err;
  // The context works on out.settings itself, so changes made before an exit are kept: "notra"
  // followed by "?" leaves trans false. The counter is 0 while words are parsed, which is why
  // their messages say line #00000.
  Option_context o{out.settings, err, 0};
  try {
    for (const std::string& word : r.options) parse_option(o, word.c_str());
    // Runs once, after the last word, so the order of the words does not matter to it: "q"
    // silences the notice whether it comes before or after "an". It is not repeated after
    // directives, so a directive "an" leaves kw as it was.
    check_ks_flags(o);
    o.line_counter = r.first_line;
    for (const std::string& text : r.directives) {
      // Each answer replaces the one before. When a directive throws, the answer of the previous
      // one remains, or -1 if there was none.
      out.result = apply_keyword(o, text.c_str());
      ++o.line_counter;
    }
  } catch (const Program_exit& e) {
    out.status = e.status;
  }
  // Read after the try block, so that a message written just before an exit is included.
  out.err = err.text();
  return out;
}

// One row of a table. The defaults let rows for the command line leave out the status and the
// answer, while rows for directives have to give {} as status to reach the answer.
struct Case {
  const char* name;
  Run run;
  // A plain function pointer takes only lambdas without captures. The rows can still use nineteen
  // and kana(), because these live at namespace scope.
  void (*change)(Settings&);  // from the start values; null: none
  std::string err;
  std::optional<int> status = std::nullopt;
  int result = -1;  // apply_keyword's answer for the last directive, where none ended the run
};

// Compares everything a run leaves behind, so a row fails on a setting changed by mistake as well
// as on one that was not changed.
void check(const Case& c) {
  SCOPED_TRACE(c.name);
  const Outcome out = run(c.run);
  Settings expected;
  // The change is applied to start values and not to the result, so it must name every setting
  // that differs at the end, including those that the flag check sets.
  if (c.change != nullptr) c.change(expected);
  EXPECT_EQ(describe(out.settings), describe(expected));
  EXPECT_EQ(out.err, c.err);
  EXPECT_EQ(out.status, c.status);
  // Without directives, or after an exit, there is no final answer to compare, so such rows need
  // not state one.
  if (!c.run.directives.empty() && !c.status) {
    EXPECT_EQ(out.result, c.result);
  }
}

// The two sides of the length limit: a parameter of 19 bytes is stored whole, and one of 20 ends
// the program.
const std::string nineteen = "abcdefghijklmnopqrs";
const std::string twenty = nineteen + "t";
// Shift-JIS "あ", two bytes.
const std::string a_kana = "\x82\xA0";
// Gives 2 * n bytes, so kana(9) + "a" is 19 bytes and fits, while kana(10) is 20 and does not. The
// limit counts bytes, not characters.
std::string kana(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += a_kana;
  return s;
}

// The texts are compared byte for byte, and they differ in one detail: the notice for kh has a
// blank before its line feed, the one for an has none.
const std::string an_notice = "YVKS/KSYV: //kw is auto-set for //an\n";
const std::string kh_notice = "YVKS/KSYV: //jh is auto-set for //kh \n";

// The line number is passed as text, padded to five digits, for example "00042". The text is all
// that follows the keyword and its "=", with leading blanks and later words: "yvon =  " plus
// twenty letters is reported with both blanks before the letters.
std::string too_long(const char* line, const std::string& label, const std::string& text) {
  return std::string("line #") + line + ", parameter too long: \"//" + label + ' ' + text +
         ".. \"\n";
}

std::string unknown(const std::string& word) {
  return "unknown or illegal option \"" + word + "\"\n";
}

// The word is echoed as it was typed, so "debug00006" would have to appear with its zeros.
std::string out_of_range(const std::string& word) { return "-" + word + " opt out of range\n"; }

// The rows show two ways of matching. Keywords match by their start and in any case, so
// "Transcribe" is trans and "anything" is an. The command line's own words, such as silent, svg
// and debug, must be in lower case, and silent and svg must also be complete: "silently" ends the
// program with status 1.
TEST(ParseOption, Words) {
  const Case cases[] = {
      {"empty word", {{""}}, nullptr, ""},
      {"help", {{"?"}}, nullptr, test::help_text, 0},
      {"help, rest of the word ignored", {{"?x"}}, nullptr, test::help_text, 0},
      {"help ends at once",
       {{"notra", "?", "bogus", "kw"}},
       [](Settings& s) { s.trans = false; },
       test::help_text,
       0},

      {"TRANS", {{"notra", "TRANS"}}, nullptr, ""},
      {"Trans", {{"notra", "Trans"}}, nullptr, ""},
      {"trans", {{"notra", "trans"}}, nullptr, ""},
      {"Transcribe", {{"notra", "Transcribe"}}, nullptr, ""},
      {"notrans", {{"notrans"}}, [](Settings& s) { s.trans = false; }, ""},
      {"notra", {{"notra"}}, [](Settings& s) { s.trans = false; }, ""},
      {"NoTrA", {{"NoTrA"}}, [](Settings& s) { s.trans = false; }, ""},

      {"anything is an",
       {{"anything"}},
       [](Settings& s) {
         // The word an brings the two brackets itself, while kw is added by check_ks_flags, which
         // also writes the notice. The same keyword as a directive leaves kw false.
         s.an = s.kw = true;
         s.kson = "[:";
         s.ksoff = ":]";
       },
       an_notice},
      {"silent", {{"silent"}}, [](Settings& s) { s.output_switch = false; }, ""},
      {"svg", {{"svg"}}, [](Settings& s) { s.document = Document::svg; }, ""},
      {"html after svg", {{"svg", "html"}}, [](Settings& s) { s.document = Document::html; }, ""},
      {"SVG", {{"SVG"}}, nullptr, unknown("SVG"), 1},
      {"svgz", {{"svgz"}}, nullptr, unknown("svgz"), 1},
      {"Silent", {{"Silent"}}, nullptr, unknown("Silent"), 1},
      {"silently", {{"silently"}}, nullptr, unknown("silently"), 1},
      {"SILENT", {{"SILENT"}}, nullptr, unknown("SILENT"), 1},
      {"unknown word", {{"trans", "xyz"}}, nullptr, unknown("xyz"), 1},
      {"a word with a blank", {{"x y"}}, nullptr, unknown("x y"), 1},

      {"debug1", {{"debug1"}}, [](Settings& s) { s.debug1 = true; }, ""},
      {"debug2", {{"debug2"}}, [](Settings& s) { s.debug2 = true; }, ""},
      {"debug3", {{"debug3"}}, [](Settings& s) { s.debug3 = true; }, ""},
      {"debug4", {{"debug4"}}, [](Settings& s) { s.debug4 = true; }, ""},
      {"debug5", {{"debug5"}}, [](Settings& s) { s.debug5 = true; }, ""},
      {"debug2 and debug4",
       {{"debug2", "debug4"}},
       [](Settings& s) { s.debug2 = s.debug4 = true; },
       ""},
      {"debug3x", {{"debug3x"}}, [](Settings& s) { s.debug3 = true; }, ""},
      {"debug+3", {{"debug+3"}}, [](Settings& s) { s.debug3 = true; }, ""},
      {"debug 3", {{"debug \t3"}}, [](Settings& s) { s.debug3 = true; }, ""},
      {"debug00005", {{"debug00005"}}, [](Settings& s) { s.debug5 = true; }, ""},
      {"debug", {{"debug"}}, nullptr, out_of_range("debug"), 1},
      {"debug0", {{"debug0"}}, nullptr, out_of_range("debug0"), 1},
      {"debug6", {{"debug6"}}, nullptr, out_of_range("debug6"), 1},
      {"debugx", {{"debugx"}}, nullptr, out_of_range("debugx"), 1},
      {"debug-1", {{"debug-1"}}, nullptr, out_of_range("debug-1"), 1},
      {"debug-0", {{"debug-0"}}, nullptr, out_of_range("debug-0"), 1},
      {"debug13", {{"debug13"}}, nullptr, out_of_range("debug13"), 1},
      // Numbers that wrap around to 1 to 5 in 32 or 64 bits stay out of range.
      {"debug4294967297", {{"debug4294967297"}}, nullptr, out_of_range("debug4294967297"), 1},
      {"debug4294967299", {{"debug4294967299"}}, nullptr, out_of_range("debug4294967299"), 1},
      {"debug18446744073709551619",
       {{"debug18446744073709551619"}},
       nullptr,
       out_of_range("debug18446744073709551619"),
       1},
      {"debug99999999999999999999",
       {{"debug99999999999999999999"}},
       nullptr,
       out_of_range("debug99999999999999999999"),
       1},
      {"debug-4294967295", {{"debug-4294967295"}}, nullptr, out_of_range("debug-4294967295"), 1},
      {"DEBUG3", {{"DEBUG3"}}, nullptr, unknown("DEBUG3"), 1},
      {"Debug3", {{"Debug3"}}, nullptr, unknown("Debug3"), 1},

      {"delim", {{"delim"}}, [](Settings& s) { s.delim = ' '; }, ""},
      {"delim=", {{"delim="}}, [](Settings& s) { s.delim = ' '; }, ""},
      {"delim= and blanks", {{"delim= \t"}}, [](Settings& s) { s.delim = ' '; }, ""},
      {"delim=/", {{"delim=/"}}, [](Settings& s) { s.delim = '/'; }, ""},
      {"delimxyz", {{"delimxyz"}}, [](Settings& s) { s.delim = 'x'; }, ""},
      {"delim x", {{"delim x"}}, [](Settings& s) { s.delim = 'x'; }, ""},
      {"delim = x", {{"delim = x"}}, [](Settings& s) { s.delim = 'x'; }, ""},
      {"delim\\t=\\tx", {{"delim\t=\tx"}}, [](Settings& s) { s.delim = 'x'; }, ""},
      {"delim==", {{"delim=="}}, [](Settings& s) { s.delim = '='; }, ""},
      {"DELIM=+", {{"DELIM=+"}}, [](Settings& s) { s.delim = '+'; }, ""},
      {"delim of a double-byte character",
       {{"delim=" + a_kana}},
       [](Settings& s) { s.delim = '\x82'; },
       ""},
      {"nath", {{"nath"}}, nullptr, unknown("nath"), 1},
      {"nath=", {{"nath="}}, nullptr, unknown("nath="), 1},
      {"nath = ", {{"nath = "}}, nullptr, unknown("nath = "), 1},
      {"nath=#", {{"nath=#"}}, [](Settings& s) { s.nath = '#'; }, ""},
      {"nath#", {{"nath#"}}, [](Settings& s) { s.nath = '#'; }, ""},

      {"yvon", {{"yvon"}}, [](Settings& s) { s.yvon = ""; }, ""},
      {"yvon=", {{"yvon="}}, [](Settings& s) { s.yvon = ""; }, ""},
      {"yvon=<<", {{"yvon=<<"}}, [](Settings& s) { s.yvon = "<<"; }, ""},
      {"yvon<<", {{"yvon<<"}}, [](Settings& s) { s.yvon = "<<"; }, ""},
      {"yvon = <<", {{"yvon = <<"}}, [](Settings& s) { s.yvon = "<<"; }, ""},
      {"yvon=\\t<< x", {{"yvon=\t<< x"}}, [](Settings& s) { s.yvon = "<<"; }, ""},
      {"YVOFF=((", {{"YVOFF=(("}}, [](Settings& s) { s.yvoff = "(("; }, ""},
      {"kson and ksoff",
       {{"kson=<", "ksoff=>"}},
       [](Settings& s) {
         s.kson = "<";
         s.ksoff = ">";
       },
       ""},
      {"19 bytes stored whole",
       {{"yvon=" + nineteen}},
       [](Settings& s) { s.yvon = nineteen.c_str(); },
       ""},
      {"20 bytes", {{"yvon=" + twenty}}, nullptr, too_long("00000", "opt yvon", twenty), 1},
      {"20 bytes after = and blanks",
       {{"yvon =  " + twenty}},
       nullptr,
       too_long("00000", "opt yvon", "  " + twenty),
       1},
      {"20 bytes of yvoff",
       {{"yvoff" + twenty}},
       nullptr,
       too_long("00000", "opt yvoff", twenty),
       1},
      {"20 bytes of kson", {{"kson=" + twenty}}, nullptr, too_long("00000", "opt kson", twenty), 1},
      {"20 bytes of ksoff",
       {{"ksoff=" + twenty}},
       nullptr,
       too_long("00000", "opt ksoff", twenty),
       1},
      {"19 bytes with Shift-JIS",
       {{"yvon=" + kana(9) + "a"}},
       [](Settings& s) { s.yvon = (kana(9) + "a").c_str(); },
       ""},
      {"20 bytes with Shift-JIS",
       {{"yvon=" + kana(10)}},
       nullptr,
       too_long("00000", "opt yvon", kana(10)),
       1},

      {"kw and jh",
       {{"kw", "jh"}},
       [](Settings& s) { s.kw = s.jh = true; },
       "YVKS/KSYV: cannot accept both //kw AND //jh\n",
       1},
      {"an and kh",
       {{"an", "kh"}},
       [](Settings& s) {
         // The later word decides the brackets, so those of kh replace those of an. The flag check
         // sets kw for an, and with kw set it does not add jh for kh, hence one notice and no jh.
         s.an = s.kh = s.kw = true;
         s.kson = "{";
         s.ksoff = "}";
       },
       an_notice},
      {"an and q",
       {{"an", "q"}},
       [](Settings& s) {
         // With q the flag check still sets kw; the notice alone is dropped. The next row has the
         // words in the other order and expects the same.
         s.an = s.q = s.kw = true;
         s.kson = "[:";
         s.ksoff = ":]";
       },
       ""},
      {"q and an",
       {{"q", "an"}},
       [](Settings& s) {
         s.an = s.q = s.kw = true;
         s.kson = "[:";
         s.ksoff = ":]";
       },
       ""},
      {"kh",
       {{"kh"}},
       [](Settings& s) {
         // For kh the flag check adds jh, where for an it adds kw.
         s.kh = s.jh = true;
         s.kson = "{";
         s.ksoff = "}";
       },
       kh_notice},
      {"kh and q",
       {{"kh", "q"}},
       [](Settings& s) {
         s.kh = s.jh = s.q = true;
         s.kson = "{";
         s.ksoff = "}";
       },
       ""},
      {"kw and an: nothing to set",
       {{"kw", "an"}},
       [](Settings& s) {
         // One of kw and jh is enough, so with kw given by hand there is nothing to add and no
         // notice, although q is not set.
         s.an = s.kw = true;
         s.kson = "[:";
         s.ksoff = ":]";
       },
       ""},
      {"jh and an: nothing to set",
       {{"jh", "an"}},
       [](Settings& s) {
         // The jh given by hand satisfies an too. If the check added kw here, both flags would
         // stand together, the combination that is refused when the words ask for it.
         s.an = s.jh = true;
         s.kson = "[:";
         s.ksoff = ":]";
       },
       ""},
      {"jh and kh: nothing to set",
       {{"jh", "kh"}},
       [](Settings& s) {
         s.kh = s.jh = true;
         s.kson = "{";
         s.ksoff = "}";
       },
       ""},

      {"debug3 echo",
       {{"debug3", "yvon=<<"}},
       [](Settings& s) {
         // The echo names the parameter by its label "opt yvon" and shows the value as stored.
         s.debug3 = true;
         s.yvon = "<<";
       },
       "debug3: //opt yvon: <<\n"},
      {"debug3 echo of an empty value",
       {{"debug3", "yvoff="}},
       [](Settings& s) {
         s.debug3 = true;
         s.yvoff = "";
       },
       "debug3: //opt yvoff: \n"},
      {"no debug3 echo before debug3",
       {{"yvon=<<", "debug3", "kson=ab"}},
       [](Settings& s) {
         // Words are handled from left to right, so the value given before debug3 is stored
         // without an echo and the one after it is echoed.
         s.debug3 = true;
         s.yvon = "<<";
         s.kson = "ab";
       },
       "debug3: //opt kson: ab\n"},
      {"debug3 echoes no flag",
       {{"debug3", "an", "q"}},
       [](Settings& s) {
         // The brackets that an sets are not echoed, although kson and ksoff given as words would
         // be. The q keeps the notice out, so the expected text is empty.
         s.debug3 = s.an = s.kw = s.q = true;
         s.kson = "[:";
         s.ksoff = ":]";
       },
       ""},

      {"optthru", {{"optthru"}}, [](Settings& s) { s.optmode = Optmode::optthru; }, ""},
      {"optrm", {{"optrm"}}, [](Settings& s) { s.optmode = Optmode::optrm; }, ""},
      {"optthru then optdft", {{"optthru", "optdft"}}, nullptr, ""},
      {"later word wins",
       {{"capoff", "capon", "delim=+", "delim=/"}},
       [](Settings& s) { s.delim = '/'; },
       ""},
  };
  for (const Case& c : cases) check(c);
}

// Every keyword of the vocabulary, each switch also switched back.
TEST(ApplyKeyword, Vocabulary) {
  // Every row ends with the answer 1, which stands for a directive that was recognized. Rows that
  // switch something on and back have no change function, as the settings must then equal the
  // start values again.
  const Case cases[] = {
      {"kw", {{}, {"kw"}}, [](Settings& s) { s.kw = true; }, "", {}, 1},
      {"jh", {{}, {"jh"}}, [](Settings& s) { s.jh = true; }, "", {}, 1},
      {"an: no check after a directive",
       {{}, {"an"}},
       [](Settings& s) {
         // Here kw stays false and no notice appears, unlike with the same word on the command
         // line, because the flag check has run before the first directive.
         s.an = true;
         s.kson = "[:";
         s.ksoff = ":]";
       },
       "",
       {},
       1},
      {"kh",
       {{}, {"kh"}},
       [](Settings& s) {
         // As with an, the flag that the check would add, here jh, stays false.
         s.kh = true;
         s.kson = "{";
         s.ksoff = "}";
       },
       "",
       {},
       1},
      {"capoff", {{}, {"capoff"}}, [](Settings& s) { s.capon = false; }, "", {}, 1},
      {"capon", {{}, {"capoff", "capon"}}, nullptr, "", {}, 1},
      {"capoffx", {{}, {"CAPOFFX"}}, [](Settings& s) { s.capon = false; }, "", {}, 1},
      {"jnew", {{}, {"jnew"}}, [](Settings& s) { s.jnew = true; }, "", {}, 1},
      {"jold", {{}, {"jnew", "jold"}}, nullptr, "", {}, 1},
      {"dump", {{}, {"dump"}}, [](Settings& s) { s.dump = true; }, "", {}, 1},
      {"q", {{}, {"Quiet"}}, [](Settings& s) { s.q = true; }, "", {}, 1},
      {"vtrig", {{}, {"vtrig"}}, [](Settings& s) { s.vtrig = true; }, "", {}, 1},
      {"ntrig", {{}, {"vtrig", "ntrig"}}, nullptr, "", {}, 1},
      {"vvoice", {{}, {"vvoice"}}, [](Settings& s) { s.vvoice = true; }, "", {}, 1},
      {"nvoice", {{}, {"vvoice", "nvoice"}}, nullptr, "", {}, 1},
      {"norm", {{}, {"norm"}}, [](Settings& s) { s.norm = true; }, "", {}, 1},
      {"dosv", {{}, {"dosv"}}, [](Settings& s) { s.dosv = true; }, "", {}, 1},
      {"notra", {{}, {"notrans"}}, [](Settings& s) { s.trans = false; }, "", {}, 1},
      {"trans", {{}, {"notra", "Trans"}}, nullptr, "", {}, 1},
      {"outyv", {{}, {"outyv"}}, [](Settings& s) { s.inyv = false; }, "", {}, 1},
      {"inyv", {{}, {"outyv", "inyv"}}, nullptr, "", {}, 1},
      {"optrm", {{}, {"optrm"}}, [](Settings& s) { s.optmode = Optmode::optrm; }, "", {}, 1},
      {"optthru", {{}, {"optthru"}}, [](Settings& s) { s.optmode = Optmode::optthru; }, "", {}, 1},
      {"optdft", {{}, {"optrm", "optdft"}}, nullptr, "", {}, 1},
      {"delim", {{}, {"delim +"}}, [](Settings& s) { s.delim = '+'; }, "", {}, 1},
      {"nath", {{}, {"nath=#"}}, [](Settings& s) { s.nath = '#'; }, "", {}, 1},
      {"yvoff", {{}, {"yvoff ))"}}, [](Settings& s) { s.yvoff = "))"; }, "", {}, 1},
      {"kson", {{}, {"kson=<:"}}, [](Settings& s) { s.kson = "<:"; }, "", {}, 1},
      {"ksoff", {{}, {"ksoff=:>"}}, [](Settings& s) { s.ksoff = ":>"; }, "", {}, 1},
  };
  for (const Case& c : cases) check(c);
}

// The answer 0 marks a line that is no directive, such as a remark, and it must change nothing and
// write nothing. A word that would end the program on the command line, such as "nath" without a
// parameter, is here just such a line. "Seox off" still counts as seox, since the rest of the line
// is ignored, so it answers 1 and switches nothing off.
TEST(ApplyKeyword, DirectiveLines) {
  const Case cases[] = {
      // Words of the command line alone.
      {"silent", {{}, {"silent"}}, nullptr, "", {}, 0},
      {"debug1", {{}, {"debug1"}}, nullptr, "", {}, 0},
      {"?", {{}, {"?"}}, nullptr, "", {}, 0},
      {"blank after the slashes",
       {{}, {"notra", " trans"}},
       [](Settings& s) { s.trans = false; },
       "",
       {},
       0},
      {"empty directive", {{}, {""}}, nullptr, "", {}, 0},
      {"a remark", {{}, {"a remark"}}, nullptr, "", {}, 0},
      {"nath without parameter", {{}, {"nath"}}, nullptr, "", {}, 0},
      {"nath= without parameter", {{}, {"nath=  "}}, nullptr, "", {}, 0},
      {"delim without parameter", {{}, {"delim"}}, [](Settings& s) { s.delim = ' '; }, "", {}, 1},

      {"rest of the line ignored",
       {{}, {"yvon <<  more words"}},
       [](Settings& s) { s.yvon = "<<"; },
       "",
       {},
       1},
      {"19 bytes",
       {{}, {"kson " + nineteen + " more"}},
       [](Settings& s) { s.kson = nineteen.c_str(); },
       "",
       {},
       1},
      {"20 bytes, with the line number",
       {{}, {"yvon " + twenty + " more words"}, 42},
       nullptr,
       too_long("00042", "opt yvon", twenty + " more words"),
       1},
      {"20 bytes on a later line",
       {{}, {"yvon <<", "yvoff=  " + twenty}, 7},
       [](Settings& s) { s.yvon = "<<"; },
       too_long("00008", "opt yvoff", "  " + twenty),
       1},

      {"kw on the command line, jh in the input",
       {{"kw"}, {"jh"}},
       [](Settings& s) { s.kw = s.jh = true; },
       "",
       {},
       1},
      {"debug3 echo of a directive",
       {{"yvon=<<", "debug3"}, {"yvon ab"}},
       [](Settings& s) {
         // The first value, "<<", came before debug3 and left no echo, so the expected text has
         // the directive's line alone.
         s.debug3 = true;
         s.yvon = "ab";
       },
       "debug3: //opt yvon: ab\n",
       {},
       1},
      {"debug3 echo of an empty directive value",
       {{"debug3"}, {"ksoff"}},
       [](Settings& s) { s.debug3 = true; },
       "debug3: //opt ksoff: \n",
       {},
       1},
      {"seox stays set",
       {{"seox"}, {"norm", "noseox", "Seox off"}},
       [](Settings& s) { s.seox = s.norm = true; },
       "",
       {},
       1},
  };
  for (const Case& c : cases) check(c);
}

TEST(CopyParameter, SkipsBlanksAndEndsAtABlank) {
  struct Copy {
    const char* text;
    const char* value;
  };
  const Copy copies[] = {
      {"abc", "abc"}, {"  \tabc def", "abc"}, {"abc\tdef", "abc"}, {"", ""}, {" \t ", ""},
  };
  for (const Copy& c : copies) {
    Settings settings;
    Sink err;
    Option_context o{settings, err, 0};
    // Starts with a value, so that the rows with an empty or blank text prove that the parameter
    // is cleared and not left alone.
    Parameter p = "old";
    copy_parameter(o, p, c.text, "opt kson");
    // PrintToString shows tabs as escapes, which tells the rows apart in a failure message.
    EXPECT_EQ(p.view(), c.value) << testing::PrintToString(c.text);
    EXPECT_EQ(err.text(), "");
  }

  Settings settings;
  Sink err;
  // Five digits fill the whole width of the number, so the message has no padding here.
  Option_context o{settings, err, 12345};
  Parameter p;
  // The message must repeat the text from its very start, with the blank and the tab that copying
  // skips, and up to its end, with the " x" after the parameter.
  const std::string text = " \t" + twenty + " x";
  // The inner catch checks the status and throws again, so that EXPECT_THROW still sees the
  // exception. With the catch alone, a call that returned normally would pass unnoticed.
  EXPECT_THROW(
      {
        try {
          copy_parameter(o, p, text.c_str(), "label");
        } catch (const Program_exit& e) {
          EXPECT_EQ(e.status, 1);
          throw;
        }
      },
      Program_exit);
  EXPECT_EQ(err.text(), too_long("12345", "label", text));
}

// The words of the command line only are matched exactly and after the keywords, so
// they change nothing that a keyword word does; of utf8 and sjis, and of
// width and t, the last one wins. The terminal is 40 columns wide.
TEST(ParseOption, CommandLineOnlyWords) {
  // Unlike Case, a row names just the settings these words can touch, because its context needs a
  // terminal, which run() does not supply.
  struct Command_line_case {
    const char* name;
    std::vector<std::string> words;
    bool utf8;
    int width;
    std::string err = "";
    std::optional<int> status = std::nullopt;
    bool trans = true;
  };
  const Command_line_case cases[] = {
      {"utf8", {"utf8"}, true, 80},
      {"sjis", {"sjis"}, false, 80},
      {"sjis after utf8", {"utf8", "sjis"}, false, 80},
      {"utf8 after sjis", {"sjis", "utf8"}, true, 80},
      {"t", {"t"}, false, 40},
      {"t after width", {"width=100", "t"}, false, 40},
      {"width after t", {"t", "width=100"}, false, 100},
      {"SJIS", {"SJIS"}, false, 80, unknown("SJIS"), 1},
      {"sjisx", {"sjisx"}, false, 80, unknown("sjisx"), 1},
      {"T", {"T"}, false, 80, unknown("T"), 1},
      {"tr is neither t nor trans", {"tr"}, false, 80, unknown("tr"), 1},
      {"trans is trans", {"notra", "trans"}, false, 80},
      {"notrans is notra", {"t", "notrans"}, false, 40, "", std::nullopt, false},
      {"-", {"-"}, false, 80, unknown("-"), 1},
  };
  for (const Command_line_case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    Sink err;
    // 40 columns differ from both the start value 80 and the 100 of width=100, so the width found
    // shows which word set it.
    Option_context o{settings, err, 0, nullptr, Terminal{.columns = 40}};
    std::optional<int> status;
    try {
      // A refused word ends the loop, and the comparisons below still run: the settings must be as
      // the words before it left them.
      for (const std::string& word : c.words) parse_option(o, word.c_str());
    } catch (const Program_exit& e) {
      status = e.status;
    }
    EXPECT_EQ(settings.utf8, c.utf8);
    EXPECT_EQ(settings.width, c.width);
    EXPECT_EQ(settings.trans, c.trans);
    EXPECT_EQ(err.text(), c.err);
    EXPECT_EQ(status, c.status);
  }
}

// In the help's option lines the option begins after six blanks, its
// description in column 26 and the word "default" in column 56.
TEST(HelpLines, Columns) {
  int option_lines = 0;
  // The array of lines ends with a null pointer.
  for (const char* const* line = help_lines; *line != nullptr; ++line) {
    const std::string text = *line;
    // rfind with position 0 compares at the start of the text alone, so this passes over every
    // line that is not an option line.
    if (text.rfind("      //", 0) != 0) continue;
    ++option_lines;
    SCOPED_TRACE(text);
    // The search for a blank from offset 6 finds the end of the option word, and the next
    // character that is not a blank starts the description. Offsets count from 0 and columns from
    // 1: offset 25 is column 26.
    const std::size_t description = text.find_first_not_of(' ', text.find(' ', 6));
    EXPECT_EQ(description + 1, 26u);
    const std::size_t word = text.find("default");
    if (word != std::string::npos) {
      EXPECT_EQ(word + 1, 56u);
      // Nothing but the line feed may follow the word.
      EXPECT_EQ(text.substr(word), "default\n");
    }
  }
  // Without this count the test would pass if the lines lost their "      //" and the loop skipped
  // them all. It has to change when an option line is added or removed.
  EXPECT_EQ(option_lines, 3);
}

// The settings after applying a word to those a run starts from; with
// value, as its parameter.
std::string after_word(const std::string& word, std::string_view value) {
  // Each call starts from fresh settings, so words cannot influence one another. A word that the
  // parser refuses throws Program_exit out of this function and so fails the calling test.
  Settings settings;
  Sink err;
  Option_context o{settings, err, 0};
  // "delim" with the value "-" is parsed as "delim=-", and an empty value gives the bare word. The
  // joined string lives until the call has returned, so the pointer into it stays valid.
  parse_option(o, (word + (value.empty() ? "" : "=" + std::string(value))).c_str());
  return describe(settings);
}

// A default the help states is what the settings start at: the word, or
// the word with the stated value, applied to Settings{} changes nothing.
// A default that names a condition rather than a value is checked by the
// condition; a new one fails here until it is added.
TEST(OptionWords, StatedDefaultsAreTheStartingSettings) {
  const Settings start;
  Settings with_rr;
  with_rr.letters_read = Letters_read::as_rr;
  // The help names -rr; -latin is on with the keys as well.
  Settings with_keys;
  with_keys.letters_read = Letters_read::as_keys;
  // The keys must equal the table's default texts to the letter. A reworded text is no longer
  // found here and falls through to the other branches.
  const std::map<std::string_view, bool> conditions = {
      {"with -rr", !latin_on(start) && latin_on(with_rr) && latin_on(with_keys)},
      {"without -rr", !latin_on(start)},
      {"on a terminal not in a Shift-JIS locale", !start.utf8 && !start.utf8_in},
      {"out to files, pipes", !start.utf8},
      {"the terminal's width on a terminal, else 80", start.width == 80},
      {"when standard output is a terminal", !start.wrap},
      {"in files and pipes", !start.wrap},
  };
  for (const Option_word& w : option_words()) {
    // A null default means that none is stated, while an empty one means that the word itself is
    // the default. The two must not be mixed up.
    if (w.default_value == nullptr) continue;
    SCOPED_TRACE(w.word);
    const std::string_view value = w.default_value;
    const std::string_view parameter = w.parameter;
    if (const auto c = conditions.find(value); c != conditions.end()) {
      EXPECT_TRUE(c->second) << "default " << value;
    } else if (value.empty() || parameter.starts_with("=")) {
      // An empty default applies the bare word, any other one the word with "=" and the value.
      // Both must lead back to the start values.
      EXPECT_EQ(after_word(w.word, value), describe(start)) << "default " << value;
    } else {
      ADD_FAILURE() << "a default the test cannot check: " << value;
    }
  }
  // The short help's too.
  for (const char* const* line = help_lines; *line != nullptr; ++line) {
    const std::string_view text = *line;
    if (!text.starts_with("      //") || text.find("default") == std::string_view::npos) continue;
    // Offset 8 is just past the six blanks and the two slashes. In a line starting with "
    // //abc " the next blank is at 11, which gives the three letters "abc".
    const std::string word(text.substr(8, text.find(' ', 8) - 8));
    EXPECT_EQ(after_word(word, ""), describe(start)) << text;
  }
}

// Matching by start is unambiguous only while no keyword begins another.
TEST(OptionWords, NoKeywordBeginsAnother) {
  // The loops visit each pair in both orders, so testing one direction per visit covers both.
  for (const Option_word& a : option_words())
    for (const Option_word& b : option_words()) {
      // The addresses keep a word from being compared with itself, which works because both loops
      // go over the same table. Words not allowed anywhere are left out: "t" begins "trans", but
      // it is matched exactly.
      if (&a == &b || a.stands != Option_word::Stands::anywhere ||
          b.stands != Option_word::Stands::anywhere)
        continue;
      EXPECT_FALSE(std::string_view(b.word).starts_with(a.word)) << a.word << " begins " << b.word;
    }
}

// A file that cannot be opened gives an empty string. The callers assert that they found their
// section, so a wrong path fails there.
std::string file_text(const char* path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The ways a word of the table may be written after its "-": its name or an
// alias, with "=" where its parameter follows one, and for the number of
// debug each of 1 to 5.
std::set<std::string> written_forms(const Option_word& w) {
  std::vector<std::string> names = {w.word};
  names.insert(names.end(), w.aliases.begin(), w.aliases.end());
  std::set<std::string> forms;
  for (const std::string& name : names) {
    // A parameter starting with "=" makes "delim=" the one form of delim; the bare name does not
    // count as listed.
    if (std::string_view(w.parameter).starts_with("=")) {
      forms.insert(name + "=");
    } else if (std::string_view(w.parameter) == "N") {
      // For debug this gives debug1 to debug5 and the bare name, so a list may show either.
      for (char n = '1'; n <= '5'; ++n) forms.insert(name + n);
      forms.insert(name);
    } else {
      forms.insert(name);
    }
  }
  return forms;
}

// Every word of a list is a form of a word of the table, and every word of
// the table but the skipped ones has a form in the list.
void expect_same_words(const std::set<std::string>& listed, const std::set<std::string>& skipped) {
  // Collects the forms of the whole table, against which the listed words are checked at the end.
  std::set<std::string> all;
  for (const Option_word& w : option_words()) {
    const std::set<std::string> forms = written_forms(w);
    // Comes before the test for skipped words, so a skipped word may still be listed; it just need
    // not be.
    all.insert(forms.begin(), forms.end());
    if (skipped.contains(w.word)) continue;
    // One form is enough. A list that names a word by its alias, or debug by a single number,
    // passes.
    EXPECT_TRUE(std::ranges::any_of(forms, [&](const std::string& f) { return listed.contains(f); }))
        << "-" << w.word << " is not listed";
  }
  for (const std::string& word : listed) EXPECT_TRUE(all.contains(word)) << "-" << word;
}

// The completion offers each word but "-?", whose "?" the shell would take
// for a pattern.
TEST(OptionWords, CompletionOffersEveryWord) {
  const std::string text = file_text(COMPLETION);
  // The words are taken from the "*)" branch of the script's case, up to the ";;" that closes it.
  const std::size_t start = text.find("  *)\n");
  ASSERT_NE(start, std::string::npos);
  const std::string words = text.substr(start, text.find(";;", start) - start);
  std::set<std::string> listed;
  // A word counts only when a blank, a backslash or a line feed follows. The lookahead leaves that
  // character unread.
  const std::regex word(R"(([a-z0-9]+=?)(?=[ \\\n]))");
  // The words stand after the format '%s\n'. Starting 4 characters into it passes its "s", which
  // has a backslash behind it and would otherwise be taken for a word.
  for (auto it = std::sregex_iterator(words.begin() + 4 + words.find("'%s\\n'"), words.end(), word);
       it != std::sregex_iterator(); ++it)
    listed.insert((*it)[1]);
  // Offered after "-" alone.
  const std::smatch extra = [&] {
    // The match holds iterators into text, which outlives it, so it can be returned from the
    // lambda.
    std::smatch m;
    std::regex_search(text, m, std::regex(R"(candidates\+=\((--[^)]*)\))"));
    return m;
  }();
  ASSERT_FALSE(extra.empty());
  std::istringstream extras(extra[1].str());
  // One "-" is dropped, since the table has its words without the leading one: "--abc" is looked
  // up as "-abc".
  for (std::string w; extras >> w;) listed.insert(w.substr(1));
  expect_same_words(listed, {"?"});
}

// An item of the manual page's OPTIONS: the words its tags name (after
// their "-", a parameter's "=" kept) and the text under them.
struct Man_page_item {
  // Stays empty for an item whose tag has no option in it, such as a bare number.
  std::vector<std::string> words;
  std::string text;
};

// Reads the section line by line. The line after .TP or .TQ is a tag and gives words; the other
// lines are added to the text of the current item.
std::vector<Man_page_item> man_page_items() {
  const std::string text = file_text(MAN_PAGE);
  const std::size_t start = text.find("\n.SH OPTIONS\n");
  if (start == std::string::npos) return {};
  // Searching from start + 1 passes the line feed that begins this heading, so the next heading is
  // found and not this one again.
  const std::string options = text.substr(start, text.find("\n.SH ", start + 1) - start);
  std::vector<Man_page_item> items;
  std::istringstream lines(options);
  bool tag = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == ".TP" || line == ".TQ") {
      // .TP opens an item, while .TQ gives the open item one more tag, so alternative words share
      // one text.
      if (line == ".TP") items.emplace_back();
      tag = true;
      continue;
    }
    // Lines between the heading and the first .TP belong to no item.
    if (items.empty()) continue;
    if (!tag) {
      items.back().text += line + '\n';
      continue;
    }
    tag = false;
    // The page writes a hyphen as \-, so one must come before each word. An optional second one
    // belongs to the word: \-width= gives "width=", and \-\-abc gives "-abc" once the escape is
    // undone below.
    const std::regex word(R"(\\-((\\-)?[a-z0-9?]*=?))");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), word);
         it != std::sregex_iterator(); ++it)
      items.back().words.push_back(std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-"));
  }
  return items;
}

// Finds the entry for a word as the page writes it, by name or alias, after cutting a final "="
// and the number of debug: "debug3" becomes "debug". The pointer leads into the table itself; it
// is null when no entry matches.
const Option_word* table_word(std::string name) {
  if (name.ends_with('=')) name.pop_back();
  while (name.starts_with("debug") && name.size() > 5) name.pop_back();  // debug1 to debug5
  for (const Option_word& w : option_words())
    if (name == w.word || std::ranges::find(w.aliases, name) != w.aliases.end()) return &w;
  return nullptr;
}

// The manual page has an item for every word in its OPTIONS, and names the
// directives that optdft drops.
TEST(OptionWords, ManPageDescribesEveryWord) {
  const std::vector<Man_page_item> page = man_page_items();
  // Stops here when the page or its section was not found, before the comparison reports every
  // word as not listed.
  ASSERT_FALSE(page.empty());
  std::set<std::string> items;
  for (const Man_page_item& item : page) items.insert(item.words.begin(), item.words.end());
  // Nothing is skipped, so unlike the completion the page must describe "?" too.
  expect_same_words(items, {});

  const std::string text = file_text(MAN_PAGE);
  std::smatch dropped;
  // The list runs from the line after "one of the keywords" to the next semicolon, so rewording
  // that sentence of the page breaks the test.
  ASSERT_TRUE(std::regex_search(text, dropped, std::regex(R"(one of the keywords\n([^;]*);)")));
  std::set<std::string> named;
  // Turns "a, b or c" into words between blanks. The \b keeps the "or" inside a word such as
  // "norm" from being cut out.
  const std::string list = std::regex_replace(dropped[1].str(), std::regex(R"(,|\bor\b)"), " ");
  std::istringstream names(list);
  for (std::string w; names >> w;) named.insert(w);
  // Holds the main names and no aliases, so the page has to use the table's own spelling in this
  // list.
  std::set<std::string> expected;
  for (const Option_word& w : option_words())
    if (w.under_optdft != Option_word::Under_optdft::passed) expected.insert(w.word);
  // Comparing whole sets catches a keyword missing from the page as well as one that optdft does
  // not drop.
  EXPECT_EQ(named, expected);
}

// The defaults the manual page states are the table's: an item that says
// a value is the default ("\(lq[\(rq by default") has it as its word's
// default, and one that says "(the default)" names a word that is.
TEST(OptionWords, ManPageStatesTheTablesDefaults) {
  // The dot does not match a line feed, so the quoted value and "by default" must stand on one
  // line of the page.
  const std::regex value(R"(\\\(lq(.*?)\\\(rq by default)");
  int stated = 0;
  for (const Man_page_item& item : man_page_items()) {
    if (item.words.empty()) continue;  // a value of a word's item, as debug's numbers
    std::vector<const Option_word*> words;
    for (const std::string& name : item.words)
      if (const Option_word* w = table_word(name)) words.push_back(w);
    // An item with words of which the table knows none fails here, as there would be no default to
    // compare.
    ASSERT_FALSE(words.empty()) << item.text;
    std::smatch m;
    if (std::regex_search(item.text, m, value)) {
      ++stated;
      // Undoes the page's escape, so that a default of "-" written as \- equals the table's.
      const std::string v = std::regex_replace(m[1].str(), std::regex(R"(\\-)"), "-");
      // A quoted value belongs to one word; with several in the item it would be unclear whose
      // default it is.
      ASSERT_EQ(words.size(), 1u) << item.text;
      // Must stop the test on null, because the next line compares the pointer's text with a
      // string.
      ASSERT_NE(words[0]->default_value, nullptr) << words[0]->word;
      EXPECT_EQ(words[0]->default_value, v) << words[0]->word;
    }
    if (item.text.find("(the default)") != std::string::npos) {
      ++stated;
      // An item may cover several words, and one of them being the default is enough. An empty
      // default in the table marks such a word.
      EXPECT_TRUE(std::ranges::any_of(words, [](const Option_word* w) {
        return w->default_value != nullptr && *w->default_value == '\0';
      })) << item.text;
    }
  }
  // Guards against a page reworded so that neither phrase is found, which would leave nothing
  // compared and the test passing.
  EXPECT_GE(stated, 7);
}

}  // namespace
}  // namespace yv

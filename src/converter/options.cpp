/*
 * Turns option words into settings and writes the help, both from one table. A row of the table
 * says how its word is matched, where it may stand, how the help describes it, and which function
 * applies it. parse_option takes a word of the command line and apply_keyword takes the text of a
 * keyword; both walk the rows in order through match_word, then call the row's function, which
 * writes into the settings of the Option_context or leaves by an error or an exception.
 * check_ks_flags looks at flags that depend on one another, so it belongs after the words have
 * been applied. long_help walks the same rows by group, so a changed row changes parsing and help
 * together.
 */
#include "converter/options.h"

#include <yvts/yvts.h>

#include <cstring>
#include <string>
#include <vector>

#include "band/band.h"
#include "text/text.h"

namespace yv {

namespace {

// The longest string parameter, in bytes. copy_parameter refuses a longer one with an error
// instead of cutting it.
constexpr std::size_t longest_parameter = 19;

// Character parameter:  blanks [ "=" blanks ] byte
// Returns the parameter byte's position, or null when the text ends first.
const char* character_parameter(const char* text) {
  while (is_blank(*text)) ++text;
  // One "=" at most is skipped, so the parameter may itself be "=": for "==" the second one is
  // returned.
  if (*text == '=') {
    ++text;
    while (is_blank(*text)) ++text;
  }
  // The pointer leads into the caller's text. The callers read one byte there, so whatever follows
  // it is ignored: "=-abc" gives "-".
  return *text != '\0' ? text : nullptr;
}

// Without a character the delim becomes a blank and the word still counts as applied, unlike
// set_nath, which declines.
bool set_delim(Option_context& o, const char* text) {
  const char* p = character_parameter(text);
  o.settings.delim = p != nullptr ? *p : ' ';
  return true;
}

bool set_nath(Option_context& o, const char* text) {
  const char* p = character_parameter(text);
  // false means matched but not applied, and nath keeps its value. parse_option then tries the
  // words of the command line, and as none of them matches "nath" it ends with the unknown option
  // error.
  if (p == nullptr) return false;
  o.settings.nath = *p;
  return true;
}

// The member to set is a template argument, so each row gets a function of its own with the common
// signature. Text after the word is ignored.
template <auto flag, bool value>
bool set_flag(Option_context& o, const char*) {
  o.settings.*flag = value;
  return true;
}

// The readings of letters: of -rr and -keys the last one given wins; -norr
// and -nokeys end their own reading only.
template <Letters_read reading>
bool set_letters_read(Option_context& o, const char*) {
  o.settings.letters_read = reading;
  return true;
}

template <Letters_read reading>
bool unset_letters_read(Option_context& o, const char*) {
  // The reading falls back to as_yv, not to the one set before: -keys -rr -norr ends in as_yv.
  // After -rr, -nokeys changes nothing.
  if (o.settings.letters_read == reading) o.settings.letters_read = Letters_read::as_yv;
  return true;
}

template <Latin value>
bool set_latin(Option_context& o, const char*) {
  o.settings.latin = value;
  return true;
}

template <Align align>
bool set_align(Option_context& o, const char*) {
  o.settings.align = align;
  return true;
}

template <Optmode mode>
bool set_optmode(Option_context& o, const char*) {
  o.settings.optmode = mode;
  return true;
}

// Besides its flag this sets both KS strings, so order matters: a later kson or ksoff replaces one
// of them, and a later kh replaces both while the an flag stays set.
bool set_an(Option_context& o, const char*) {
  o.settings.an = true;
  o.settings.kson = "[:";
  o.settings.ksoff = ":]";
  return true;
}

bool set_kh(Option_context& o, const char*) {
  o.settings.kh = true;
  o.settings.kson = "{";
  o.settings.ksoff = "}";
  return true;
}

// String parameter:  blanks [ "=" ] blanks word
bool string_parameter(Option_context& o, Parameter& destination, const char* text,
                     const char* label) {
  while (is_blank(*text)) ++text;
  // Blanks after the "=" are left to copy_parameter, which skips them itself.
  if (*text == '=') ++text;
  copy_parameter(o, destination, text, label);
  return true;
}

// The label serves the messages of copy_parameter alone; it has no part in matching or in the
// value.
bool set_yvon(Option_context& o, const char* t) {
  return string_parameter(o, o.settings.yvon, t, "opt yvon");
}
bool set_yvoff(Option_context& o, const char* t) {
  return string_parameter(o, o.settings.yvoff, t, "opt yvoff");
}
bool set_kson(Option_context& o, const char* t) {
  return string_parameter(o, o.settings.kson, t, "opt kson");
}
bool set_ksoff(Option_context& o, const char* t) {
  return string_parameter(o, o.settings.ksoff, t, "opt ksoff");
}

bool set_width(Option_context& o, const char* text) {
  // Matching by prefix leaves only what follows "width", such as "=60". The word is put together
  // again because parse_width reads it whole, and the error message shows it too.
  const std::string word = "width" + std::string(text);
  if (!parse_width(word.c_str(), o.settings.width))
    fatal_error(o.err, 1, "-%s: the width must be a number from %d to %d\n", word.c_str(),
                min_width, max_width);
  return true;
}

bool set_terminal_width(Option_context& o, const char*) {
  // Writes the same field as set_width, so the later of -t and -width decides.
  o.settings.width = o.terminal.columns;
  return true;
}

// The encodings: -utf8 and -sjis set both streams', -utf8in and -sjisin
// the input's; for each stream the last word wins.
template <bool utf8, bool output_too>
bool set_encoding(Option_context& o, const char*) {
  // The input is set in either case, the output only by the words for both streams. After -sjis
  // -utf8in the input is UTF-8 and the output still Shift-JIS.
  o.settings.utf8_in = utf8;
  if (output_too) o.settings.utf8 = utf8;
  return true;
}

bool set_silent(Option_context& o, const char*) {
  // With the output off, lines do not qualify for the fast path, which requires it on
  // (fast_path.h).
  o.settings.output_switch = false;
  return true;
}

// -svg and -html: of the two the last one given wins.
template <Document document>
bool set_document(Option_context& o, const char*) {
  o.settings.document = document;
  return true;
}

// The number of a debug word:  blanks [ sign ] digits
// Any value above 5 reads as 6, so long numbers cannot overflow.
int debug_number(const char* text) {
  while (is_blank(*text)) ++text;
  bool negative = false;
  // The comparison also steps past the sign. A negative number is read in full so that set_debug
  // can refuse it.
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int value = 0;
  // Once the value is above 5 the next digit makes it 6, so it never exceeds 59: "123" goes 1, 12,
  // 6. Such values all fall outside the range set_debug accepts. Without a digit the result is 0,
  // which is refused as well.
  for (; *text >= '0' && *text <= '9'; ++text) value = value > 5 ? 6 : value * 10 + (*text - '0');
  return negative ? -value : value;
}

bool set_debug(Option_context& o, const char* text) {
  bool* flags[] = {&o.settings.debug1, &o.settings.debug2, &o.settings.debug3, &o.settings.debug4,
                   &o.settings.debug5};
  // Debug words add up: -debug2 -debug5 leaves both flags set. The number is the index into flags
  // plus one, so the range check has to end the run before the array is touched.
  const int n = debug_number(text);
  if (n < 1 || n > 5) fatal_error(o.err, 1, "-debug%s opt out of range\n", text);
  *flags[n - 1] = true;
  return true;
}

// Leaves by throwing, so the words after it are not read and no text is converted. The bool result
// is there to fit the table's signature.
bool print_short_help(Option_context& o, const char*) {
  print_lines(o.err, help_lines);
  throw Program_exit{0};
}

// The context may come without an output sink; the help and the version then go to standard error.
Sink& help_sink(Option_context& o) { return o.out != nullptr ? *o.out : o.err; }

bool print_long_help(Option_context& o, const char*) {
  help_sink(o).write(long_help());
  throw Program_exit{0};
}

bool print_version(Option_context& o, const char*) {
  // The pieces are joined when compiled, so YVTS_VERSION must be a string literal.
  help_sink(o).write("yvts " YVTS_VERSION "\n");
  throw Program_exit{0};
}

using Match = Option_word::Match;
using Stands = Option_word::Stands;
using Under_optdft = Option_word::Under_optdft;
using Group = Option_word::Group;
// by_start goes through match_keyword. exactly wants the whole word, and by_prefix takes the rest
// of the word as the parameter; these two heed case.
constexpr auto by_start = Match::by_start, exactly = Match::exactly, by_prefix = Match::by_prefix;
// A command_line row is passed over by apply_keyword, so a directive line cannot reach it.
constexpr auto command_line = Stands::command_line, anywhere = Stands::anywhere;
constexpr auto passed = Under_optdft::passed, own = Under_optdft::dropped_as_own,
               shared = Under_optdft::dropped_as_shared;
// add_word tells three cases apart: null prints nothing about a default, an empty string prints
// "default", and other text is printed after "default ".
constexpr const char* no_default = nullptr;
constexpr const char* on_utf8_terminal = "on a terminal not in a Shift-JIS locale";
constexpr auto reading = Group::reading, modes = Group::modes, pass_modes = Group::pass_modes,
               compatibility = Group::compatibility, output = Group::output,
               debugging = Group::debugging, command = Group::command;

// These texts are read after the word "default" in the help, so they are phrased to continue it.
constexpr const char* on_terminal = "when standard output is a terminal";
constexpr const char* off_terminal = "in files and pipes";
constexpr const char* on_terminal_or_80 = "the terminal's width on a terminal, else 80";

// What a new user tries first: -h and -help, -v and -version. No keyword
// begins so.
constexpr const char* notrans[] = {"notrans"};
// Aliases are matched by the rule of their row, here exactly, so "-he" is not the help. In the
// help the row reads "--help, -h, -help", as its word carries a hyphen of its own.
constexpr const char* help_aliases[] = {"h", "help"};
constexpr const char* version_aliases[] = {"v", "version"};

// clang-format off
// Each word: how it is matched and where it may stand; its parameter and
// default as the help writes them; what optdft does with its directive
// line; its aliases, help group and help; and what applies it.
constexpr Option_word words[] = {
//   word         match      stands        param default            optdft  aliases  group
//   help, what applies the word
    {"?",         by_start,  command_line, "",   no_default,        passed, {},      output,
     "the short help, on standard error", print_short_help},
    // The keywords, in the order they are tried.
    {"kw",        by_start,  anywhere,     "",   no_default,        passed, {},      compatibility,
     nullptr, set_flag<&Settings::kw, true>},
    {"jh",        by_start,  anywhere,     "",   no_default,        passed, {},      compatibility,
     nullptr, set_flag<&Settings::jh, true>},
    {"an",        by_start,  anywhere,     "",   no_default,        passed, {},      compatibility,
     nullptr, set_an},
    {"kh",        by_start,  anywhere,     "",   no_default,        passed, {},      compatibility,
     nullptr, set_kh},
    {"capon",     by_start,  anywhere,     "",   "",                own,    {},      reading,
     "a capital begins a new word; a run of capitals is\n"
     "drawn only when it reads as syllables",
     set_flag<&Settings::capon, true>},
    {"capoff",    by_start,  anywhere,     "",   no_default,        own,    {},      reading,
     "capitals are read like small letters", set_flag<&Settings::capon, false>},
    {"jnew",      by_start,  anywhere,     "",   no_default,        passed, {},      compatibility,
     nullptr, set_flag<&Settings::jnew, true>},
    {"dump",      by_start,  anywhere,     "",   no_default,        shared, {},      compatibility,
     nullptr, set_flag<&Settings::dump, true>},
    {"q",         by_start,  anywhere,     "",   no_default,        shared, {},      compatibility,
     nullptr, set_flag<&Settings::q, true>},
    {"jold",      by_start,  anywhere,     "",   no_default,        passed, {},      compatibility,
     nullptr, set_flag<&Settings::jnew, false>},
    {"vtrig",     by_start,  anywhere,     "",   no_default,        passed, {},      compatibility,
     nullptr, set_flag<&Settings::vtrig, true>},
    {"ntrig",     by_start,  anywhere,     "",   no_default,        passed, {},      compatibility,
     nullptr, set_flag<&Settings::vtrig, false>},
    {"vvoice",    by_start,  anywhere,     "",   no_default,        shared, {},      compatibility,
     nullptr, set_flag<&Settings::vvoice, true>},
    {"nvoice",    by_start,  anywhere,     "",   no_default,        shared, {},      compatibility,
     nullptr, set_flag<&Settings::vvoice, false>},
    {"norm",      by_start,  anywhere,     "",   no_default,        shared, {},      compatibility,
     nullptr, set_flag<&Settings::norm, true>},
    {"seox",      by_start,  anywhere,     "",   no_default,        passed, {},      reading,
     "also read spellings of no catalogue syllable", set_flag<&Settings::seox, true>},
    {"dosv",      by_start,  anywhere,     "",   no_default,        passed, {},      compatibility,
     nullptr, set_flag<&Settings::dosv, true>},
    {"notra",     by_start,  anywhere,     "",   no_default,        shared, notrans, modes,
     "write the text unconverted", set_flag<&Settings::trans, false>},
    {"trans",     by_start,  anywhere,     "",   "",                shared, {},      modes,
     "convert the text", set_flag<&Settings::trans, true>},
    {"inyv",      by_start,  anywhere,     "",   "",                own,    {},      modes,
     "start in romanized mode", set_flag<&Settings::inyv, true>},
    {"outyv",     by_start,  anywhere,     "",   no_default,        own,    {},      modes,
     "start with romanized mode off", set_flag<&Settings::inyv, false>},
    {"optrm",     by_start,  anywhere,     "",   no_default,        passed, {},      pass_modes,
     "drop every later directive line", set_optmode<Optmode::optrm>},
    {"optdft",    by_start,  anywhere,     "",   no_default,        shared, {},      pass_modes,
     "drop the directives of yvts, pass the others", set_optmode<Optmode::optdft>},
    {"optthru",   by_start,  anywhere,     "",   no_default,        passed, {},      pass_modes,
     "pass every directive line to the output", set_optmode<Optmode::optthru>},
    {"delim",     by_start,  anywhere,     "=C", "-",               own,    {},      reading,
     "separator after a syllable, dropped", set_delim},
    {"nath",      by_start,  anywhere,     "=C", "*",               own,    {},      reading,
     "writes the letter after it by itself", set_nath},
    {"yvon",      by_start,  anywhere,     "=S", "]",               own,    {},      modes,
     "string that switches romanized mode on", set_yvon},
    {"yvoff",     by_start,  anywhere,     "=S", "[",               own,    {},      modes,
     "string that switches romanized mode off", set_yvoff},
    {"kson",      by_start,  anywhere,     "=S", no_default,        passed, {},      compatibility,
     nullptr, set_kson},
    {"ksoff",     by_start,  anywhere,     "=S", no_default,        passed, {},      compatibility,
     nullptr, set_ksoff},
    {"natural",   by_start,  anywhere,     "",   no_default,        own,    {},      reading,
     "split run-together syllables as Korean words go:\n"
     "hangukeun is han-kuk-eun (the rule: han-ku-keun)",
     set_flag<&Settings::natural, true>},
    {"nonatural", by_start,  anywhere,     "",   "",                own,    {},      reading,
     "split them by the rule", set_flag<&Settings::natural, false>},
    {"rr",        by_start,  anywhere,     "",   no_default,        own,    {},      reading,
     "read letters as the Revised Romanization, written as\n"
     "it sounds: gamsahamnida, Seoul, Pohang (no -seox, no -debug5)",
     set_letters_read<Letters_read::as_rr>},
    {"norr",      by_start,  anywhere,     "",   no_default,        own,    {},      reading,
     "no longer read the Revised Romanization", unset_letters_read<Letters_read::as_rr>},
    {"keys",      by_start,  anywhere,     "",   no_default,        own,    {},      reading,
     "read letters as the keys of a Korean 2-set keyboard:\n"
     "gksrmf is han-geul (no -seox, no -debug5); of -keys and\n"
     "-rr the last one given wins",
     set_letters_read<Letters_read::as_keys>},
    {"nokeys",    by_start,  anywhere,     "",   no_default,        own,    {},      reading,
     "no longer read the keys of a Korean keyboard", unset_letters_read<Letters_read::as_keys>},
    {"hangul",    by_start,  anywhere,     "",   no_default,        own,    {},      reading,
     "Latin letters are text, over every reading; Hangul\n"
     "typed directly is drawn (with -utf8 or -utf8in)",
     set_flag<&Settings::hangul, true>},
    {"nohangul",  by_start,  anywhere,     "",   "",                own,    {},      reading,
     "read Latin letters again", set_flag<&Settings::hangul, false>},
    {"latin",     by_start,  anywhere,     "",   "with -rr",        own,    {},      reading,
     "an English word that reads worse as Korean is text:\n"
     "download wallyo is [download] wan-lyo",
     set_latin<Latin::on>},
    {"nolatin",   by_start,  anywhere,     "",   "without -rr",     own,    {},      reading,
     "every run of letters is read as Korean", set_latin<Latin::off>},
    {"wrap",      by_start,  anywhere,     "",   on_terminal,       own,    {},      output,
     "break bands between words, each by column N-2", set_flag<&Settings::wrap, true>},
    {"nowrap",    by_start,  anywhere,     "",   off_terminal,      own,    {},      output,
     "write bands as they pass N-10 columns, within\n"
     "words too", set_flag<&Settings::wrap, false>},
    {"center",    by_start,  anywhere,     "",   no_default,        own,    {},      output,
     "stand each band in the middle of the width", set_align<Align::center>},
    {"right",     by_start,  anywhere,     "",   no_default,        own,    {},      output,
     "stand each band at the right end of the width", set_align<Align::right>},
    {"left",      by_start,  anywhere,     "",   "",                own,    {},      output,
     "start each band at the left", set_align<Align::left>},
    // The words of the command line only.
    {"silent",    exactly,   command_line, "",   no_default,        passed, {},      output,
     "write nothing to standard output", set_silent},
    {"svg",       exactly,   command_line, "",   no_default,        passed, {},      output,
     "write the picture as one SVG image, in UTF-8 (not with\n"
     "-sjis), once the input has ended",
     set_document<Document::svg>},
    {"html",      exactly,   command_line, "",   no_default,        passed, {},      output,
     "write the picture as one HTML page, in UTF-8 (not with\n"
     "-sjis), once the input has ended",
     set_document<Document::html>},
    {"utf8",      exactly,   command_line, "",   on_utf8_terminal,  passed, {},      command,
     "UTF-8 in and out; Hangul typed directly is drawn too", set_encoding<true, true>},
    {"sjis",      exactly,   command_line, "",   "out to files, pipes", passed, {},      command,
     "Shift-JIS in and out, even a line that is UTF-8", set_encoding<false, true>},
    {"utf8in",    exactly,   command_line, "",   no_default,        passed, {},      command,
     "UTF-8 in: its Hangul is drawn, its text written in the\n"
     "output's encoding (a character Shift-JIS lacks as a geta mark)",
     set_encoding<true, false>},
    {"sjisin",    exactly,   command_line, "",   no_default,        passed, {},      command,
     "Shift-JIS in, whatever comes out", set_encoding<false, false>},
    {"width",     by_prefix, command_line, "=N", on_terminal_or_80, passed, {},      command,
     "glyph bands up to N columns, 20 to 1000", set_width},
    {"t",         exactly,   command_line, "",   no_default,        passed, {},      command,
     "the width of the terminal (or $COLUMNS, or 80)", set_terminal_width},
    {"-",         exactly,   command_line, "",   no_default,        passed, {},      command,
     "every later word is text, even one beginning with - or //", nullptr},
    {"-help",     exactly,   command_line, "",   no_default,        passed, help_aliases, command,
     "this help, on standard output", print_long_help},
    {"-version",  exactly,   command_line, "",   no_default,        passed, version_aliases, command,
     "the version, on standard output", print_version},
    {"debug",     by_prefix, command_line, "N",  no_default,        passed, {},      debugging,
     "for N from 1 to 5, several of them at once:\n"
     "-debug1  the number of lines read\n"
     "-debug2  every piece of every line, syllables in <>\n"
     "-debug3  every string parameter as it is set\n"
     "-debug4  no effect\n"
     "-debug5  every try of the syllable reader",
     set_debug},
};
// clang-format on

// Whether the text after an option word's "-" or "//" is the word, and
// where its parameter begins.
const char* match_word(const Option_word& w, const char* text) {
  // Gives the position just after the matched name, where the parameter begins, or null for no
  // match. An empty parameter is therefore a pointer to the NUL, not null.
  auto match = [&](std::string_view name) -> const char* {
    switch (w.match) {
      case Match::by_start: {
        // The count is the length of the text that matched, and 0 stands for no match.
        const std::size_t n = match_keyword(name, text, false);
        return n > 0 ? text + n : nullptr;
      }
      case Match::exactly:
        // The comparison takes in the text up to its NUL, so the parameter of such a word is
        // empty.
        return name == text ? text + name.size() : nullptr;
      case Match::by_prefix:
        // "debug3" leaves "3" and "width=60" leaves "=60". The name's length bounds the
        // comparison, and a shorter text stops it at the NUL.
        return std::strncmp(text, name.data(), name.size()) == 0 ? text + name.size() : nullptr;
    }
    return nullptr;
  };
  // The word itself is tried before its aliases, and the first hit fixes where the parameter
  // begins.
  if (const char* rest = match(w.word)) return rest;
  for (const char* alias : w.aliases)
    if (const char* rest = match(alias)) return rest;
  return nullptr;
}

}  // namespace

// The table lives as long as the program, so the span stays valid. Its rows are in matching order.
std::span<const Option_word> option_words() { return words; }

// The first keyword that matches decides, and its result is returned. false can thus mean that no
// keyword matched or that the matching one declined, as nath does without a character.
bool apply_keyword(Option_context& o, const char* text) {
  for (const Option_word& w : words) {
    // The rows that pass this test must have a function to apply: it is called below without a
    // check for null. The one row without a function is a command_line row.
    if (w.stands != anywhere) continue;
    if (const char* rest = match_word(w, text)) return w.apply(o, rest);
  }
  return false;
}
void copy_parameter(Option_context& o, Parameter& destination, const char* text, const char* label) {
  const char* start = text;
  while (is_blank(*start)) ++start;
  const std::size_t n = word_length(start);
  // A parameter of 19 bytes passes and one of 20 ends the run. The check stands before the
  // assignment, so the destination is not given a longer one.
  if (n > longest_parameter)
    fatal_error(o.err, 1, "line #%05ld, parameter too long: \"//%s %s.. \"\n", o.line_counter,
                label, text);
  destination.assign(std::string_view(start, n));
  // The flag is tested as each parameter is set, so parameters set before -debug3 are not shown.
  // The KS strings that an and kh set are not shown either, as they do not come through here.
  if (o.settings.debug3) {
    o.err.write("debug3: //");
    o.err.write(label);
    o.err.write(": ");
    o.err.write(destination.view());
    o.err.put('\n');
  }
}

// Takes the word without its "-" or "//" and either applies it or ends with an error. Keywords are
// tried before the other command line words, except "?", whose row stands first. A new command
// line word must therefore not begin like a keyword: "q" would take one such as "quit" before its
// own row is reached.
void parse_option(Option_context& o, const char* word) {
  // A prefix with nothing after it is accepted and changes nothing.
  if (*word == '\0') return;
  // The first keyword that matches decides, applied or not; then the words
  // of the command line only.
  bool keyword_matched = false;
  for (const Option_word& w : words) {
    // The row for "--" has no function and is skipped, so that word has to be dealt with before
    // this is called. Once a keyword has matched, the other keywords are skipped but the command
    // line rows are still tried.
    if (w.apply == nullptr || (w.stands == anywhere && keyword_matched)) continue;
    const char* rest = match_word(w, word);
    if (rest == nullptr) continue;
    // A command line word ends the search whatever its function returns; only a keyword may
    // decline and let the search go on.
    if (w.stands == command_line) {
      w.apply(o, rest);
      return;
    }
    keyword_matched = true;
    if (w.apply(o, rest)) return;
  }
  // A person at a terminal is told where the words are.
  fatal_error(o.err, 1, "unknown or illegal option \"%s\"\n%s", word,
              o.terminal.error ? "Try 'yvts --help' for the option words.\n" : "");
}

void check_ks_flags(Option_context& o) {
  Settings& s = o.settings;
  // This conflict is ruled out first. Below, kw or jh is set only when neither is, so the
  // automatic choice cannot create the conflict.
  if (s.kw && s.jh) fatal_error(o.err, 1, "YVKS/KSYV: cannot accept both //kw AND //jh\n");
  // With both an and kh and neither kw nor jh, an decides: kw is set and jh stays off.
  if (s.an && !s.kw && !s.jh) {
    s.kw = true;
    // q silences the notice, not the change. It is looked at here and not while words are read, so
    // -an -q and -q -an act alike.
    if (!s.q) o.err.write("YVKS/KSYV: //kw is auto-set for //an\n");
    return;
  }
  if (s.kh && !s.kw && !s.jh) {
    s.jh = true;
    if (!s.q) o.err.write("YVKS/KSYV: //jh is auto-set for //kh \n");
  }
}

// The entries are pieces of text that carry their own line ends, not whole lines. The null after
// the last piece marks the end and must stay last.
const char* const help_lines[] = {
    "YVTS .. YV to TESSERAN-Hangeul Generator - ",
    "ed 1.41, 1996/6",
    "\n",
    "function: scans YV-Roman, draws TESSERAN hangeul to stdout\n",
    "\n",
    "syntax:   YVTS  i bu-bun-i TESSERAN han-geul-ro phyo-si-doen-da\n",
    "    or    YVTS  <inyvfile.txt  >tesseranfile.txt\n",
    "\n",
    "options ( -opt and //opt are identical in command line ):\n",
    "      //?                help and exit.\n",
    "      //trans            input is translated.          default\n",
    "      //notrans          input is not translated.\n",
    "\n",
    "      Other options are identical with other YVxx utils\n",
    "\n",
    "Acknowledgments:\n",
    "      Basic idea to draw Hangeuls in JIS charactors,\n",
    "      owed to those who first drew Hangul with Japanese type;\n",
    "      this program is an independent implementation of it.\n",
    "\n",
    nullptr,
};

namespace {

// One section of the long help. A group without an entry in help_groups would leave its words out
// of the help, since long_help goes by these entries.
struct Help_group {
  Group group;
  // Null for a group that follows the section before it with neither a blank line nor a title.
  const char* heading;
  const char* note;  // after its words, or null
};

// The order here is the order of the help. The compatibility words have no heading and so continue
// the directive section, which has to stay just before them.
constexpr Help_group help_groups[] = {
    {Group::reading, "Reading:", nullptr},
    {Group::modes, "Modes:", nullptr},
    {Group::pass_modes,
     "Directives and pass modes (as directive lines; input starts in optrm):", nullptr},
    {Group::compatibility, nullptr,
     "accepted for compatibility and recorded, no effect on\n"
     "the output; -kw with -jh is an error, -an or -kh alone\n"
     "set -kw or -jh with a notice, which -q silences"},
    {Group::output, "Output:", nullptr},
    {Group::debugging, "Debugging, on standard error:", nullptr},
    {Group::command, "Command line only, exactly as written:",
     "Of -utf8, -sjis, -utf8in and -sjisin, for each stream, and of -width and -t,\n"
     "the last one given wins. Without any of the four, a UTF-8\n"
     "terminal's input is UTF-8; other input is read line by line:\n"
     "a line that is UTF-8 with a byte above 127 as UTF-8 (any\n"
     "length), every other as Shift-JIS; a byte order mark at the\n"
     "start makes all of it UTF-8."},
};

// The columns of a help line: the word, its help, and "default".
constexpr std::size_t help_column = 17;
// Where "default" begins when it shares a line with the help. Defaults in neighbouring rows then
// line up.
constexpr std::size_t default_column = 64;

// How the help writes a word: with its prefix and parameter, and its aliases.
std::string written(const Option_word& w) {
  // The pass modes are shown with "//", as their section is about directive lines; other words are
  // shown with "-".
  const char* prefix = w.stands == anywhere && w.group == Group::pass_modes ? "//" : "-";
  std::string text = prefix + std::string(w.word) + w.parameter;
  // Aliases are written without the parameter: the notra row gives "-notra, -notrans".
  for (const char* alias : w.aliases) text += std::string(", ") + prefix + alias;
  return text;
}

// Lines of text, each indented to the help's column but the first.
void add_lines(std::string& out, std::string_view text) {
  // The test includes the end of the text, so an empty text still writes one line end. For "a\nb"
  // the starts are 0 and 2, and the next one, 4, ends the loop.
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    // The first line is not indented because the caller has already brought the output to its
    // column.
    if (at > 0) out.append(help_column, ' ');
    out.append(text.substr(at, end - at));
    out += '\n';
    at = end + 1;
  }
}

void add_word(std::string& out, const Option_word& w) {
  std::string line = "  " + written(w);
  // A word too long for its column has its help on the next line.
  if (line.size() + 1 > help_column) {
    // "  -notra, -notrans" takes 18 columns and goes on a line of its own, while "  -delim=C"
    // takes 10 and shares its line with the help.
    out += line;
    out += '\n';
    line.clear();
  }
  // The line holds at most 16 characters here, since a longer one was cleared above. Without that
  // the unsigned subtraction would wrap round to a huge count.
  line.append(help_column - line.size(), ' ');
  std::string_view help = w.help;
  // find gives npos for help of a single line, and the minimum turns that into the full length.
  // rest is then empty.
  const std::size_t first_end = std::min(help.find('\n'), help.size());
  line.append(help.substr(0, first_end));
  std::string rest(help.substr(first_end == help.size() ? help.size() : first_end + 1));
  if (w.default_value != nullptr) {
    std::string value = *w.default_value != '\0' ? std::string("default ") + w.default_value
                                                 : std::string("default");
    // "default" on the first line when it fits there, else on a line of its own.
    std::string& last = rest.empty() ? line : rest;
    // Where the last line of the text begins, since the default is placed after that line and not
    // after the text as a whole.
    const std::size_t last_line = last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1;
    // The column where that line ends. line already holds its indentation; rest gets it later from
    // add_lines, so it is added here.
    const std::size_t used = (&last == &line ? 0 : help_column) + last.size() - last_line;
    // For delim the line ends at column 52, so 12 blanks bring "default -" to column 64. "default
    // with -rr" has 16 characters and would reach 80, so it goes on a line of its own.
    if (used < default_column && default_column + value.size() < 80) {
      last.append(default_column - used, ' ');
    } else if (&last == &line) {
      // The default becomes the second line. value is emptied because the append below still runs,
      // and last still refers to line, which would otherwise show the default twice.
      rest = value;
      value.clear();
    } else {
      last += '\n';
    }
    last += value;
  }
  out += line;
  out += '\n';
  if (!rest.empty()) {
    // Indents the first line of rest, which add_lines leaves to its caller.
    out.append(help_column, ' ');
    add_lines(out, rest);
  }
}

}  // namespace

std::string long_help() {
  std::string out =
      "Usage: yvts [OPTION-WORD]... [--] [TEXT-WORD]...\n"
      "       yvts [OPTION-WORD]... < FILE\n"
      "Draws YV-Roman, Korean spelled in Latin letters (han-geul), as TESSERAN\n"
      "hangeul: Hangul syllables made of Japanese characters, in bands of rows on\n"
      "standard output. Text words are converted as one line; without them each\n"
      "line of standard input is. Option words begin with \"-\" or \"//\" and may\n"
      "stand anywhere; a keyword is matched by its start, in any case (-notrans,\n"
      "-notra and -NOTRA are one word). Input lines that begin with \"//\" are\n"
      "directives: the same keywords, for the lines after them.\n";
  for (const Help_group& g : help_groups) {
    if (g.heading != nullptr) {
      out += '\n';
      out += g.heading;
      out += '\n';
    }
    std::vector<std::string> listed;  // the words the group's note describes together
    // The table is walked once for each group, so words keep their table order within a section
    // even where groups alternate in the table.
    for (const Option_word& w : words) {
      if (w.group != g.group) continue;
      // A word without help text is not given a line of its own. It is collected and listed with
      // the others of its group ahead of the note.
      if (w.help != nullptr) {
        add_word(out, w);
      } else {
        listed.push_back(written(w));
      }
    }
    // Listed words go in lines of the help's width, then the note.
    std::size_t column = 0;
    for (const std::string& word : listed) {
      // column is the width written so far, and the 1 is the blank before the word. Breaking at 79
      // keeps these lines to 78 columns. The first word of a line is not tested, so a long one
      // cannot cause an empty line.
      if (column > 0 && column + 1 + word.size() >= 79) {
        out += '\n';
        column = 0;
      }
      out.append(column == 0 ? 2 : 1, ' ');
      out += word;
      column += (column == 0 ? 2 : 1) + word.size();
    }
    // The last line of words is still open here. With no listed words column is 0, and no empty
    // line is written.
    if (column > 0) out += '\n';
    if (g.note != nullptr) {
      // A note standing alone begins at the words' indentation; one that explains listed words
      // begins in the help column. This sets the first line alone, as add_lines puts later ones in
      // the help column.
      out.append(listed.empty() ? 2 : help_column, ' ');
      add_lines(out, g.note);
    }
  }
  out +=
      "\n"
      "Exit status: 0 after a run, the help or the version; 1 after an error\n"
      "(its message on standard error) or when standard output cannot be written.\n"
      "\n"
      "Example: yvts -t an-nyeong-ha-se-yo han-geul\n";
  return out;
}

}  // namespace yv

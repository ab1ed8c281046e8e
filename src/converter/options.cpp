#include "converter/options.h"

#include <yvts/yvts.h>

#include <cstring>

#include "band/band.h"
#include "text/text.h"

namespace yv {

namespace {

constexpr std::size_t longest_parameter = 19;

// Character parameter:  blanks [ "=" blanks ] byte
// Returns the parameter byte's position, or null when the text ends first.
const char* character_parameter(const char* text) {
  while (is_blank(*text)) ++text;
  if (*text == '=') {
    ++text;
    while (is_blank(*text)) ++text;
  }
  return *text != '\0' ? text : nullptr;
}

int set_delim(Options& o, const char* text) {
  const char* p = character_parameter(text);
  o.settings.delim = p != nullptr ? *p : ' ';
  return 1;
}

int set_nath(Options& o, const char* text) {
  const char* p = character_parameter(text);
  if (p == nullptr) return 0;
  o.settings.nath = *p;
  return 1;
}

template <bool Settings::*flag, bool value>
int set_flag(Options& o, const char*) {
  o.settings.*flag = value;
  return 1;
}

template <int mode>
int set_optmode(Options& o, const char*) {
  o.settings.optmode = mode;
  return 1;
}

int set_an(Options& o, const char*) {
  o.settings.an = true;
  o.settings.kson = "[:";
  o.settings.ksoff = ":]";
  return 1;
}

int set_kh(Options& o, const char*) {
  o.settings.kh = true;
  o.settings.kson = "{";
  o.settings.ksoff = "}";
  return 1;
}

// String parameter:  blanks [ "=" ] blanks word
int string_parameter(Options& o, Parameter& destination, const char* text, const char* label) {
  while (is_blank(*text)) ++text;
  if (*text == '=') ++text;
  return copy_parameter(o, destination, text, label);
}

int set_yvon(Options& o, const char* t) {
  return string_parameter(o, o.settings.yvon, t, "opt yvon");
}
int set_yvoff(Options& o, const char* t) {
  return string_parameter(o, o.settings.yvoff, t, "opt yvoff");
}
int set_kson(Options& o, const char* t) {
  return string_parameter(o, o.settings.kson, t, "opt kson");
}
int set_ksoff(Options& o, const char* t) {
  return string_parameter(o, o.settings.ksoff, t, "opt ksoff");
}

struct Keyword {
  const char* word;
  int (*apply)(Options& o, const char* text);  // text: what follows the keyword
};

// In the order they are tried; no keyword begins a later one.
constexpr Keyword keywords[] = {
    {"kw", set_flag<&Settings::kw, true>},
    {"jh", set_flag<&Settings::jh, true>},
    {"an", set_an},
    {"kh", set_kh},
    {"capon", set_flag<&Settings::capon, true>},
    {"capoff", set_flag<&Settings::capon, false>},
    {"jnew", set_flag<&Settings::jnew, true>},
    {"dump", set_flag<&Settings::dump, true>},
    {"q", set_flag<&Settings::q, true>},
    {"jold", set_flag<&Settings::jnew, false>},
    {"vtrig", set_flag<&Settings::vtrig, true>},
    {"ntrig", set_flag<&Settings::vtrig, false>},
    {"vvoice", set_flag<&Settings::vvoice, true>},
    {"nvoice", set_flag<&Settings::vvoice, false>},
    {"norm", set_flag<&Settings::norm, true>},
    {"seox", set_flag<&Settings::seox, true>},
    {"dosv", set_flag<&Settings::dosv, true>},
    {"notra", set_flag<&Settings::trans, false>},
    {"trans", set_flag<&Settings::trans, true>},
    {"inyv", set_flag<&Settings::inyv, true>},
    {"outyv", set_flag<&Settings::inyv, false>},
    {"optrm", set_optmode<optrm>},
    {"optdft", set_optmode<optdft>},
    {"optthru", set_optmode<optthru>},
    {"delim", set_delim},
    {"nath", set_nath},
    {"yvon", set_yvon},
    {"yvoff", set_yvoff},
    {"kson", set_kson},
    {"ksoff", set_ksoff},
    {"natural", set_flag<&Settings::natural, true>},
    {"nonatural", set_flag<&Settings::natural, false>},
};

// The number of a debug word:  blanks [ sign ] digits
// Any value above 5 reads as 6, so long numbers cannot overflow.
int debug_number(const char* text) {
  while (is_blank(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = value > 5 ? 6 : value * 10 + (*text - '0');
  return negative ? -value : value;
}

// The words this port adds, all of the command line only and matched
// exactly: "utf8", "sjis", "width=N", "t", and "-help" and "-version"
// (written "--help", "--version"). Of utf8 and sjis, and of width and t,
// the last one given wins.
bool parse_port_option(Options& o, const char* word) {
  if (std::strcmp(word, "utf8") == 0 || std::strcmp(word, "sjis") == 0) {
    o.settings.utf8 = word[0] == 'u';
    return true;
  }
  if (std::strcmp(word, "t") == 0) {
    o.settings.width = o.terminal.columns;
    return true;
  }
  if (std::strncmp(word, "width", 5) == 0) {
    if (!parse_width(word, o.settings.width))
      fatal_error(o.err, 1, "-%s: the width must be a number from %d to %d\n", word, min_width,
                  max_width);
    return true;
  }
  Sink& out = o.out != nullptr ? *o.out : o.err;
  if (std::strcmp(word, "-help") == 0) {
    out.write(long_help);
    throw Program_exit{0};
  }
  if (std::strcmp(word, "-version") == 0) {
    out.write("yvts " YVTS_VERSION "\n");
    throw Program_exit{0};
  }
  return false;
}

}  // namespace

int apply_keyword(Options& o, const char* text) {
  for (const Keyword& k : keywords) {
    const std::size_t n = match_keyword(k.word, text, false);
    if (n > 0) return k.apply(o, text + n);
  }
  return 0;
}

int copy_parameter(Options& o, Parameter& destination, const char* text, const char* label) {
  const char* start = text;
  while (is_blank(*start)) ++start;
  const std::size_t n = word_length(start);
  if (n > longest_parameter)
    fatal_error(o.err, 1, "line #%05ld, parameter too long: \"//%s %s.. \"\n", o.line_counter,
                label, text);
  destination.assign(std::string_view(start, n));
  if (o.settings.debug3) {
    o.err.write("debug3: //");
    o.err.write(label);
    o.err.write(": ");
    o.err.write(destination.view());
    o.err.put('\n');
  }
  return 1;
}

void parse_option(Options& o, const char* word) {
  if (*word == '\0') return;
  if (*word == '?') {
    print_lines(o.err, help_lines);
    throw Program_exit{0};
  }
  if (apply_keyword(o, word) == 1) return;
  if (std::strcmp(word, "silent") == 0) {
    o.settings.output_switch = false;
    return;
  }
  if (parse_port_option(o, word)) return;
  if (std::strncmp(word, "debug", 5) == 0) {
    bool* flags[] = {&o.settings.debug1, &o.settings.debug2, &o.settings.debug3, &o.settings.debug4,
                     &o.settings.debug5};
    const int n = debug_number(word + 5);
    if (n < 1 || n > 5) fatal_error(o.err, 1, "-%s opt out of range\n", word);
    *flags[n - 1] = true;
    return;
  }
  fatal_error(o.err, 1, "unknown or illegal option \"%s\"\n", word);
}

void check_ks_flags(Options& o) {
  Settings& s = o.settings;
  if (s.kw && s.jh) fatal_error(o.err, 1, "YVKS/KSYV: cannot accept both //kw AND //jh\n");
  if (s.an && !s.kw && !s.jh) {
    s.kw = true;
    if (!s.q) o.err.write("YVKS/KSYV: //kw is auto-set for //an\n");
    return;
  }
  if (s.kh && !s.kw && !s.jh) {
    s.jh = true;
    if (!s.q) o.err.write("YVKS/KSYV: //jh is auto-set for //kh \n");
  }
}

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

// Every word with its parameter and default, in groups; every line under
// 80 columns, for a terminal.
const char* const long_help =
    "Usage: yvts [OPTION-WORD]... [--] [TEXT-WORD]...\n"
    "       yvts [OPTION-WORD]... < FILE\n"
    "Draws YV-Roman, Korean spelled in Latin letters (han-geul), as TESSERAN\n"
    "hangeul: Hangul syllables made of Japanese characters, in bands of rows on\n"
    "standard output. Text words are converted as one line; without them each\n"
    "line of standard input is. Option words begin with \"-\" or \"//\" and may\n"
    "stand anywhere; a keyword is matched by its start, in any case (-notrans,\n"
    "-notra and -NOTRA are one word). Input lines that begin with \"//\" are\n"
    "directives: the same keywords, for the lines after them.\n"
    "\n"
    "Reading:\n"
    "  -delim=C       separator after a syllable, dropped            default -\n"
    "  -nath=C        writes the letter after it by itself           default *\n"
    "  -capon         a capital begins a new word; a run of capitals is\n"
    "                 drawn only when it reads as syllables          default\n"
    "  -capoff        capitals are read like small letters\n"
    "  -seox          also read spellings of no catalogue syllable\n"
    "  -natural       split run-together syllables as Korean words go:\n"
    "                 hangukeun is han-kuk-eun (the rule: han-ku-keun)\n"
    "  -nonatural     split them by the rule                         default\n"
    "\n"
    "Modes:\n"
    "  -trans         convert the text                               default\n"
    "  -notrans       write the text unconverted\n"
    "  -inyv          start in romanized mode                        default\n"
    "  -outyv         start with romanized mode off\n"
    "  -yvon=S        string that switches romanized mode on         default ]\n"
    "  -yvoff=S       string that switches romanized mode off        default [\n"
    "\n"
    "Directives and pass modes (as directive lines; input starts in optrm):\n"
    "  //optrm        drop every later directive line\n"
    "  //optdft       drop the directives of yvts, pass the others\n"
    "  //optthru      pass every directive line to the output\n"
    "  -kw -jh -an -kh -q -kson=S -ksoff=S -norm -vvoice -nvoice -dosv -vtrig\n"
    "  -ntrig -jnew -jold -dump\n"
    "                 accepted for compatibility and recorded, no effect on\n"
    "                 the output; -kw with -jh is an error, -an or -kh alone\n"
    "                 set -kw or -jh with a notice, which -q silences\n"
    "\n"
    "Output:\n"
    "  -silent        write nothing to standard output\n"
    "  -?             the short help, on standard error\n"
    "\n"
    "Debugging, on standard error:\n"
    "  -debug1        the number of lines read\n"
    "  -debug2        every piece of every line, syllables in <>\n"
    "  -debug3        every string parameter as it is set\n"
    "  -debug4        no effect\n"
    "  -debug5        every try of the syllable reader\n"
    "\n"
    "Additions of this port (command line only, exactly as written):\n"
    "  -utf8          UTF-8 in and out; Hangul typed directly is drawn too\n"
    "                 default when standard output is a UTF-8 terminal\n"
    "  -sjis          Shift-JIS in and out             default everywhere else\n"
    "  -width=N       glyph bands up to N columns, 20 to 1000       default 80\n"
    "  -t             the width of the terminal (or $COLUMNS, or 80)\n"
    "  --             every later word is text, even one beginning with - or //\n"
    "  --help         this help, on standard output\n"
    "  --version      the version, on standard output\n"
    "  Of -utf8 and -sjis, and of -width and -t, the last one given wins.\n"
    "\n"
    "Exit status: 0 after a run, the help or the version; 1 after an error\n"
    "(its message on standard error) or when standard output cannot be written.\n"
    "\n"
    "Example: yvts -t an-nyeong-ha-se-yo han-geul\n";

}  // namespace yv

// Option words and directive keywords: one vocabulary of keywords that
// change the settings, the command-line-only words, string parameters with
// their length limit, the consistency rules of the kw/jh/an/kh flags, and
// the help text.
#ifndef YVTS_CONVERTER_OPTIONS_H_
#define YVTS_CONVERTER_OPTIONS_H_

#include "io/io.h"
#include "settings/settings.h"
#include "terminal/terminal.h"

namespace yv {

// What option words and directive lines act on.
struct Options {
  Settings& settings;
  Sink& err;              // notices, echoes and fatal messages
  long line_counter = 0;  // the input line being read; 0 on the command line
  Sink* out = nullptr;    // where --help and --version write (err when null)
  Terminal terminal{};    // what -t reads the width from
};

// Applies the keyword that text begins with (any case) and its parameter.
// Returns 1 when a keyword was applied, 0 when none matched or nath has no
// parameter. A string parameter of 20 bytes or more ends the program.
int apply_keyword(Options& o, const char* text);

// Applies one option word, given without its "-" or "//": "?" prints the
// help and ends the program; then the keywords, "silent", "debug1" to
// "debug5", and this port's "utf8", "sjis", "width=N", "t", "-help" and
// "-version", which no keyword begins; anything else ends the program with
// a message.
void parse_option(Options& o, const char* word);

// Copies the string parameter at text (blanks first are skipped; it ends at
// a blank) into destination; label names the keyword in messages. Returns 1.
int copy_parameter(Options& o, Parameter& destination, const char* text, const char* label);

// The rules for kw, jh, an and kh, once after the option words.
void check_ks_flags(Options& o);

// The help text that "?" prints, ended by a null entry.
extern const char* const help_lines[];
// The help that --help prints: every word, its parameter and default.
extern const char* const long_help;

}  // namespace yv

#endif  // YVTS_CONVERTER_OPTIONS_H_

// Option words and directive keywords: one table of the words that change
// the settings, where each may stand and how it is matched, its parameter,
// default and line of help; string parameters with their length limit, the
// consistency rules of the kw/jh/an/kh flags, and the help texts.
#ifndef YVTS_CONVERTER_OPTIONS_H_
#define YVTS_CONVERTER_OPTIONS_H_

#include <span>
#include <string>

#include "io/io.h"
#include "settings/settings.h"
#include "terminal/terminal.h"

namespace yv {

// What option words and directive lines act on.
struct Option_context {
  Settings& settings;
  Sink& err;              // notices, echoes and fatal messages
  long line_counter = 0;  // the input line being read; 0 on the command line
  Sink* out = nullptr;    // where --help and --version write (err when null)
  Terminal terminal{};    // what -t reads the width from
};

// One word of the table.
struct Option_word {
  // How the word is recognised in what follows its "-" or "//".
  enum class Match : std::uint8_t {
    by_start,   // a keyword: the text begins with it, in any case
    exactly,    // the whole text, as written
    by_prefix,  // the text begins with it, as written, and a number follows
  };
  // Where it may stand: on the command line only, or also as a directive.
  enum class Stands : std::uint8_t { command_line, anywhere };
  // What a directive line of it becomes under the pass mode optdft: passed
  // through, or dropped as one of the converter's own directives or of those
  // it shares with the other programs of its family.
  enum class Under_optdft : std::uint8_t { passed, dropped_as_own, dropped_as_shared };
  enum class Group : std::uint8_t {
    reading,
    modes,
    pass_modes,
    compatibility,
    output,
    debugging,
    command,  // the words of the command line only
  };

  const char* word;
  Match match;
  Stands stands;
  // Its parameter as the help writes it after the word ("=C", "=S", "=N",
  // "N"), or "" for none.
  const char* parameter;
  // What the help says after "default" ("" where the word itself is the
  // default), or null.
  const char* default_value;
  Under_optdft under_optdft;
  // Other spellings that mean the word, written and matched as it is.
  std::span<const char* const> aliases;
  Group group;
  // Its help, a line or more ("\n" between them); null for the words of the
  // compatibility group, which the help describes together.
  const char* help;
  // Applies the word: text is what follows it. False when it is not
  // applied (nath without its parameter). Null for "--", which the command
  // line reads itself.
  bool (*apply)(Option_context& o, const char* text);
};

// Every word, in the order they are tried: "?" first, then the keywords
// (no keyword begins another), then the words of the command line only.
std::span<const Option_word> option_words();

// Applies the keyword that text begins with (any case) and its parameter.
// Returns whether a keyword was applied: false when none matched or nath
// has no parameter. A string parameter of 20 bytes or more ends the program.
bool apply_keyword(Option_context& o, const char* text);

// Applies one option word, given without its "-" or "//": "?" prints the
// help and ends the program; then the keywords; then the words of the
// command line only ("silent", "debug1" to "debug5", "utf8", "width=N" and
// the others of the table), matched as the table says; anything else ends
// the program with a message.
void parse_option(Option_context& o, const char* word);

// Copies the string parameter at text (blanks first are skipped; it ends at
// a blank) into destination; label names the keyword in messages.
void copy_parameter(Option_context& o, Parameter& destination, const char* text, const char* label);

// The rules for kw, jh, an and kh, once after the option words.
void check_ks_flags(Option_context& o);

// The help text that "?" prints, ended by a null entry.
extern const char* const help_lines[];

// The help that --help prints: every word of the table, its parameter and
// default, in groups.
std::string long_help();

}  // namespace yv

#endif  // YVTS_CONVERTER_OPTIONS_H_

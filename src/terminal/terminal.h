// What a program finds out about the terminal it writes to. main finds it
// out once and hands it to the code that converts, so that a run stays a
// function of its words, its input and these facts; output to a file or a
// pipe gets the defaults and so never depends on the environment.
#ifndef YVTS_TERMINAL_TERMINAL_H_
#define YVTS_TERMINAL_TERMINAL_H_

#include <string>

#include "settings/settings.h"

namespace yv {

struct Terminal {
  // Standard output is a terminal and the locale's character set is not
  // Shift-JIS: UTF-8 is the default then, as if -utf8 were given. A locale
  // that is not set, C or POSIX, or of a character set that cannot show
  // Hangul, gets UTF-8 too: nearly every terminal speaks it, and Shift-JIS
  // shows there as scattered letters.
  bool utf8 = false;
  // The width -t asks for, min_width to max_width.
  int columns = default_width;
  // Standard output is a terminal: the programs write for its width unless
  // told a width, and yvts writes each line's picture as the line is read.
  bool output = false;
  // Standard error is a terminal: a person reads the messages, and hints
  // may follow them.
  bool error = false;
};

// The facts of this process: whether standard output and standard error
// are terminals (isatty); the character set of the locale that LC_ALL,
// LC_CTYPE or LANG names in the environment (nl_langinfo(CODESET), or,
// where the C library has no such locale, the name's codeset; the
// program's own locale is left as it was); for -t, the width of the terminal on
// standard output, else on standard error (TIOCGWINSZ), else $COLUMNS when
// it is a whole number above 0, else 80, clamped to min_width..max_width.
Terminal probe_terminal();

// The codeset a locale's name gives: what follows its "." up to an "@"
// (ja_JP.SJIS: SJIS), or "".
std::string locale_name_codeset(const char* name);

// Whether a codeset is Shift-JIS: SJIS, Shift_JIS, CP932, PCK or
// Windows-31J, in any case.
bool codeset_is_shift_jis(const char* codeset);

}  // namespace yv

#endif  // YVTS_TERMINAL_TERMINAL_H_

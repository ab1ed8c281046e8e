// What a program finds out about the terminal it writes to. main finds it
// out once and hands it to the code that converts, so that a run stays a
// function of its words, its input and these facts; output to a file or a
// pipe gets the defaults and so never depends on the environment.
#ifndef YVTS_TERMINAL_TERMINAL_H_
#define YVTS_TERMINAL_TERMINAL_H_

#include "settings/settings.h"

namespace yv {

struct Terminal {
  // Standard output is a terminal and the locale's character set is UTF-8:
  // UTF-8 is the default then, as if -utf8 were given.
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
// LC_CTYPE or LANG names in the environment (the C library's answer, or,
// where it has no such locale, whether the name says UTF-8; the program's
// own locale is left as it was); for -t, the width of the terminal on
// standard output, else on standard error (TIOCGWINSZ), else $COLUMNS when
// it is a whole number above 0, else 80, clamped to min_width..max_width.
Terminal probe_terminal();

// Whether a locale's name says its character set is UTF-8: "UTF-8" or
// "utf8", in any case, after its "." (en_US.UTF-8, C.utf8).
bool locale_name_says_utf8(const char* name);

}  // namespace yv

#endif  // YVTS_TERMINAL_TERMINAL_H_

/*
 * Decides from the pass mode whether a directive line reaches the output; only optdft needs to
 * search the option table.
 */
#include "converter/pass_modes.h"

#include "converter/options.h"
#include "settings/settings.h"
#include "text/text.h"

namespace yv {

bool is_own_directive(const char* text) {
  for (const Option_word& w : option_words())
    if (w.under_optdft != Option_word::Under_optdft::passed &&
        match_keyword(w.word, text, false) > 0)
      return true;
  return false;
}

bool directive_passes(Optmode optmode, const char* text) {
  switch (optmode) {
    case Optmode::optthru:
      return true;
    case Optmode::optdft:
      // Text that matches no table word passes too, so unknown directives reach the output.
      return !is_own_directive(text);
    case Optmode::optrm:
      break;
  }
  return false;
}

}  // namespace yv

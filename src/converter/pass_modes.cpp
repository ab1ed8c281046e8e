#include "converter/pass_modes.h"

#include "settings/settings.h"
#include "text/text.h"

namespace yv {

const char* const converter_keywords[] = {"delim", "capon", "capoff",  "nath",      "yvon", "yvoff",
                                          "inyv",  "outyv", "natural", "nonatural", nullptr};
const char* const common_keywords[] = {"vvoice", "nvoice", "norm", "trans", "notra",
                                       "optdft", "dump",   "q",    nullptr};

int match_keyword_list(const char* text, const char* const* list) {
  for (; *list != nullptr; ++list)
    if (match_keyword(*list, text, false) > 0) return 1;
  return 0;
}

int is_own_directive(const char* text) {
  if (match_keyword_list(text, converter_keywords) == 1) return 1;
  return match_keyword_list(text, common_keywords);
}

bool directive_passes(int optmode, const char* text) {
  if (optmode == optthru) return true;
  if (optmode == optdft) return is_own_directive(text) == 0;
  return false;  // optrm, and any other value
}

}  // namespace yv

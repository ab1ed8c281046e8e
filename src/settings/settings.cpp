/*
 * Parses the width option word, leaving the caller's value untouched on rejection.
 */
#include "settings/settings.h"

#include <cstring>

namespace yv {

// width=N:  "width=" digits, nothing after them
bool parse_width(const char* word, int& width) {
  if (std::strncmp(word, "width=", 6) != 0) return false;
  int n = 0;
  const char* p = word + 6;
  // Stopping once n passes max_width keeps it at most 10009, so no digit run overflows.
  for (; *p >= '0' && *p <= '9' && n <= max_width; ++p) n = 10 * n + (*p - '0');
  if (p == word + 6 || *p != '\0' || n < min_width || n > max_width) return false;
  width = n;
  return true;
}

}  // namespace yv

#include "terminal/terminal.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#ifndef _WIN32
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace yv {

namespace {

#ifndef _WIN32
bool locale_is_utf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  // A locale the system does not have fails here and counts as no UTF-8.
  const bool utf8 =
      std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // Nothing else in the programs may depend on the locale.
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

// A terminal that reports no size (0 columns) counts as none.
std::optional<int> window_columns(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
  return size.ws_col;
}
#endif

// $COLUMNS: digits only, above 0; more digits than an int holds read as
// max_width + 1, which the clamp takes down.
std::optional<int> columns_variable() {
  const char* text = std::getenv("COLUMNS");
  if (text == nullptr || *text == '\0') return std::nullopt;
  int value = 0;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return std::nullopt;
    value = std::min(value * 10 + (*text - '0'), max_width + 1);
  }
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace

Terminal probe_terminal() {
  Terminal t;
  std::optional<int> columns;
#ifndef _WIN32
  t.utf8 = isatty(STDOUT_FILENO) == 1 && locale_is_utf8();
  columns = window_columns(STDOUT_FILENO);
  if (!columns) columns = window_columns(STDERR_FILENO);
#endif
  if (!columns) columns = columns_variable();
  t.columns = std::clamp(columns.value_or(default_width), min_width, max_width);
  return t;
}

}  // namespace yv

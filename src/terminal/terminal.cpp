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
// The locale that LC_CTYPE comes from: the first of LC_ALL, LC_CTYPE and
// LANG that is set and not empty.
const char* locale_name() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

bool locale_is_utf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  } else {
    // A locale the system does not have (common over SSH and in
    // containers): its name still says what the terminal speaks.
    const char* name = locale_name();
    utf8 = name != nullptr && locale_name_says_utf8(name);
  }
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

bool locale_name_says_utf8(const char* name) {
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr) return false;
  std::string codeset;
  for (const char* c = dot + 1; *c != '\0' && *c != '@'; ++c)
    codeset += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c + 0x20 : *c);
  return codeset == "utf-8" || codeset == "utf8";
}

Terminal probe_terminal() {
  Terminal t;
  std::optional<int> columns;
#ifndef _WIN32
  t.output = isatty(STDOUT_FILENO) == 1;
  t.error = isatty(STDERR_FILENO) == 1;
  t.utf8 = t.output && locale_is_utf8();
  columns = window_columns(STDOUT_FILENO);
  if (!columns) columns = window_columns(STDERR_FILENO);
#endif
  if (!columns) columns = columns_variable();
  t.columns = std::clamp(columns.value_or(default_width), min_width, max_width);
  return t;
}

}  // namespace yv

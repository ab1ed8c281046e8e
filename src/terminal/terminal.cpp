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

// Whether the terminal's locale writes Shift-JIS: the codeset that the C
// library gives for the environment's locale, or where it has no such
// locale (common over SSH and in containers), the name's.
bool locale_is_shift_jis() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  bool shift_jis = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    shift_jis = codeset_is_shift_jis(nl_langinfo(CODESET));
  } else {
    const char* name = locale_name();
    shift_jis = name != nullptr && codeset_is_shift_jis(locale_name_codeset(name).c_str());
  }
  // Nothing else in the programs may depend on the locale.
  std::setlocale(LC_CTYPE, saved.c_str());
  return shift_jis;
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

std::string locale_name_codeset(const char* name) {
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr) return "";
  const char* end = std::strchr(dot, '@');
  return end != nullptr ? std::string(dot + 1, end) : std::string(dot + 1);
}

bool codeset_is_shift_jis(const char* codeset) {
  std::string folded;
  for (const char* c = codeset; *c != '\0'; ++c)
    folded += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c + 0x20 : *c);
  for (const char* name : {"sjis", "shift_jis", "cp932", "pck", "windows-31j"})
    if (folded == name) return true;
  return false;
}

Terminal probe_terminal() {
  Terminal t;
  std::optional<int> columns;
#ifndef _WIN32
  t.output = isatty(STDOUT_FILENO) == 1;
  t.error = isatty(STDERR_FILENO) == 1;
  t.utf8 = t.output && !locale_is_shift_jis();
  columns = window_columns(STDOUT_FILENO);
  if (!columns) columns = window_columns(STDERR_FILENO);
#endif
  if (!columns) columns = columns_variable();
  t.columns = std::clamp(columns.value_or(default_width), min_width, max_width);
  return t;
}

}  // namespace yv

#include "converter/yvts.h"

#include <cstdio>
#include <memory>
#include <string>

#include "converter/converter.h"
#include "converter/options.h"
#include "converter/pass_modes.h"

namespace yv {

namespace {

constexpr std::size_t line_buffer_size = 8000;

bool is_directive(const char* line) {
  const char* q = skip_blanks(line);
  return q != nullptr && q[0] == '/' && q[1] == '/';
}

// The words of the command line: option words ("-word" or "//word") applied
// in order, the others joined with single blanks.
std::string read_command_line(Options& o, std::span<const char* const> args) {
  std::string text;
  for (const char* word : args) {
    if (word[0] == '-') {
      parse_option(o, word + 1);
    } else if (word[0] == '/' && word[1] == '/') {
      parse_option(o, word + 2);
    } else {
      if (!text.empty()) text += ' ';
      text += word;
    }
  }
  return text;
}

// Returns the number of the last line read.
long convert_input(Converter& c, Input& in) {
  const auto line = std::make_unique<char[]>(line_buffer_size);
  long line_counter = 0;
  for (;;) {
    ++line_counter;
    std::optional<std::size_t> n = read_line(in, line.get(), line_buffer_size, line_counter, c.err);
    if (!n) return line_counter - 1;
    const std::size_t length = chop_newline(line.get(), *n);
    if (!is_directive(line.get())) {
      convert_line(c, line.get(), length, c.settings.trans);
      continue;
    }
    // The directive is applied first, so a line that changes the pass mode
    // is judged by its new mode.
    const char* directive = skip_blanks(line.get()) + 2;
    Options o{c.settings, c.err, line_counter};
    apply_keyword(o, directive);
    if (directive_passes(c.settings.optmode, directive)) convert_line(c, line.get(), length, false);
  }
}

}  // namespace

int run_yvts(std::span<const char* const> args, Input& in, Sink& out, Sink& err) {
  Converter c(out, err);
  try {
    c.settings.capon = true;
    Options o{c.settings, err, 0};
    const std::string text = read_command_line(o, args);
    check_ks_flags(o);
    c.settings.optmode = optrm;
    long lines_read = 0;
    if (!text.empty()) {
      convert_line(c, text.c_str(), text.size(), c.settings.trans);
    } else {
      lines_read = convert_input(c, in);
    }
    convert_line(c, nullptr, 0, false);
    if (c.settings.debug1) {
      char count[48];
      std::snprintf(count, sizeof count, "total #%05ld lines\n", lines_read);
      err.write(count);
    }
    return 0;
  } catch (const Program_exit& e) {
    return e.status;
  }
}

}  // namespace yv

#include "converter/run_yvts.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "converter/converter.h"
#include "converter/options.h"
#include "converter/pass_modes.h"
#include "text/utf8.h"

namespace yv {

namespace {

constexpr std::size_t line_buffer_size = 8000;

bool is_directive(const char* line) {
  const char* q = skip_blanks(line);
  return q != nullptr && q[0] == '/' && q[1] == '/';
}

// The word that ends the option words: every word after it is text.
bool ends_options(std::string_view word) { return word == "--"; }

// The words of the command line: option words ("-word" or "//word") up to
// "--" applied in order, the others joined with single blanks.
std::string read_command_line(Option_context& o, const std::vector<std::string>& words) {
  std::string text;
  bool options_ended = false;
  for (const std::string& word : words) {
    const char* option = options_ended ? nullptr : option_text(word.c_str());
    if (option != nullptr && ends_options(word)) {
      options_ended = true;
    } else if (option != nullptr) {
      parse_option(o, option);
    } else {
      if (!text.empty()) text += ' ';
      text += word;
    }
  }
  return text;
}

// Returns the number of the last line read.
long convert_input(Converter& c, Input& in) {
  const auto buffer = std::make_unique<char[]>(line_buffer_size);
  std::string valid;
  long line_counter = 0;
  for (;;) {
    ++line_counter;
    std::size_t n = 0;
    char* const text = next_line(in, buffer.get(), line_buffer_size, line_counter, c.err, n);
    if (text == nullptr) return line_counter - 1;
    const char* line = text;
    std::size_t length = chop_newline(text, n);
    if (c.settings.utf8 && !is_valid_utf8({line, length})) {
      valid = valid_utf8({line, length});
      line = valid.c_str();
      length = valid.size();
    }
    if (!is_directive(line)) {
      convert_line(c, line, length, c.settings.trans);
      continue;
    }
    // The directive is applied first, so a line that changes the pass mode
    // is judged by its new mode.
    const char* directive = skip_blanks(line) + 2;
    Option_context o{c.settings, c.err, line_counter};
    apply_keyword(o, directive);
    if (directive_passes(c.settings.optmode, directive)) convert_line(c, line, length, false);
  }
}

// In UTF-8 every word is read as UTF-8, so bytes that are none become U+FFFD
// before they are used. utf8 is the default (a UTF-8 terminal); of the
// option words -utf8 and -sjis the last one wins.
std::vector<std::string> command_words(std::span<const std::string_view> args, bool utf8) {
  std::vector<std::string> cut;
  for (std::string_view word : args) cut.emplace_back(word.substr(0, word.find('\0')));
  for (const std::string& word : cut) {
    if (ends_options(word)) break;
    const char* option = option_text(word.c_str());
    if (option != nullptr && std::string_view(option) == "utf8") utf8 = true;
    if (option != nullptr && std::string_view(option) == "sjis") utf8 = false;
  }
  if (utf8)
    for (std::string& word : cut) word = valid_utf8(word);
  return cut;
}

}  // namespace

int run_yvts(std::span<const std::string_view> args, Input& in, Sink& out, Sink& err,
             const Terminal& terminal) {
  Converter c(out, err);
  return run_yvts(c, args, in, terminal);
}

int run_yvts(Converter& c, std::span<const std::string_view> args, Input& in,
             const Terminal& terminal) {
  Sink& err = c.err;
  try {
    c.settings.capon = true;
    c.settings.utf8 = terminal.utf8;
    Option_context o{c.settings, err, 0, &c.band.out, terminal};
    const std::string text = read_command_line(o, command_words(args, terminal.utf8));
    check_ks_flags(o);
    c.settings.optmode = Optmode::optrm;
    c.band.utf8 = c.settings.utf8;
    c.band.threshold = band_threshold(c.settings.width);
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
    // A failed read ended the input early: what was read is converted, but
    // the run did not do what it was asked.
    if (in.error() != 0) {
      err.write("yvts: read error: ");
      err.write(std::strerror(in.error()));
      err.put('\n');
      return 1;
    }
    return 0;
  } catch (const Program_exit& e) {
    return e.status;
  }
}

}  // namespace yv

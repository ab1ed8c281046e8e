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
std::string read_command_line(Options& o, const std::vector<std::string>& words) {
  std::string text;
  bool options_ended = false;
  for (const std::string& w : words) {
    const char* word = w.c_str();
    if (!options_ended && ends_options(w)) {
      options_ended = true;
    } else if (!options_ended && word[0] == '-') {
      parse_option(o, word + 1);
    } else if (!options_ended && word[0] == '/' && word[1] == '/') {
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
    Options o{c.settings, c.err, line_counter};
    apply_keyword(o, directive);
    if (directive_passes(c.settings.optmode, directive)) convert_line(c, line, length, false);
  }
}

bool is_option_word(std::string_view word, std::string_view name) {
  return (word.starts_with("-") && word.substr(1) == name) ||
         (word.starts_with("//") && word.substr(2) == name);
}

// In UTF-8 every word is read as UTF-8, so bytes that are none become U+FFFD
// before they are used. utf8 is the default (a UTF-8 terminal); of the
// option words -utf8 and -sjis the last one wins.
std::vector<std::string> command_words(std::span<const std::string_view> args, bool utf8) {
  std::vector<std::string_view> cut;
  for (std::string_view word : args) cut.push_back(word.substr(0, word.find('\0')));
  for (std::string_view word : cut) {
    if (ends_options(word)) break;
    if (is_option_word(word, "utf8")) utf8 = true;
    if (is_option_word(word, "sjis")) utf8 = false;
  }
  std::vector<std::string> words;
  for (std::string_view word : cut) words.push_back(utf8 ? valid_utf8(word) : std::string(word));
  return words;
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
    Options o{c.settings, err, 0, &c.band.out, terminal};
    const std::string text = read_command_line(o, command_words(args, terminal.utf8));
    check_ks_flags(o);
    c.settings.optmode = optrm;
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

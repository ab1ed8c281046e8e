#include "converter/run_yvts.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "converter/converter.h"
#include "converter/options.h"
#include "converter/pass_modes.h"
#include "data/catalogue.h"
#include "encoding/cp932.h"
#include "encoding/utf8.h"
#include "text/line_reader.h"

namespace yv {

namespace {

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

// Whether a line read as Shift-JIS is UTF-8 text with Hangul in it: its
// writer wanted -utf8in.
bool looks_like_utf8_hangul(std::string_view line) {
  if (!is_valid_utf8(line)) return false;
  for (std::size_t i = 0; i < line.size(); i += utf8_length(static_cast<unsigned char>(line[i]))) {
    if (static_cast<unsigned char>(line[i]) < 0x80) continue;
    const char32_t ch = decode_utf8(line.data() + i);
    if ((ch >= first_hangul && ch <= last_hangul) || (ch >= 0x1100 && ch <= 0x11FF) ||
        (ch >= 0x3131 && ch <= 0x318E))
      return true;
  }
  return false;
}

constexpr const char* utf8_hint = "looks like UTF-8; give -utf8in (or -utf8) to draw its Hangul\n";

// Returns the number of lines read. hints: a person reads standard
// error. flush_lines: each line's picture is written as soon as it is made.
long convert_input(Converter& c, Input& in, bool hints, bool flush_lines) {
  // Shift-JIS lines have a limit; UTF-8 lines any length, a byte order
  // mark before the first skipped.
  const bool utf8 = c.settings.utf8_in;
  Line_reader lines(in, c.err, utf8 ? Line_reader::no_limit : longest_sjis_line, utf8);
  std::string valid;
  bool hinted = !hints || utf8;
  for (Line read; lines.next(read);) {
    const long line_counter = read.number;
    const char* line = read.text;
    std::size_t length = chop_newline(read.text, read.length);
    if (!hinted && looks_like_utf8_hangul({line, length})) {
      char where[40];
      std::snprintf(where, sizeof where, "yvts: line #%05ld ", line_counter);
      c.err.write(where);
      c.err.write(utf8_hint);
      hinted = true;
    }
    if (c.settings.utf8_in && !is_valid_utf8({line, length})) {
      valid = valid_utf8({line, length});
      line = valid.c_str();
      length = valid.size();
    }
    if (!is_directive(line)) {
      convert_line(c, line, length, c.settings.trans);
    } else {
      // The directive is applied first, so a line that changes the pass
      // mode is judged by its new mode.
      const char* directive = skip_blanks(line) + 2;
      Option_context o{c.settings, c.err, line_counter};
      apply_keyword(o, directive);
      if (directive_passes(c.settings.optmode, directive)) convert_line(c, line, length, false);
    }
    if (flush_lines) c.band.out.flush();
  }
  return lines.lines();
}

// The encodings of the two streams as the command line sets them: for each
// stream the last of -utf8, -sjis, -utf8in and -sjisin that sets it wins.
// start: the default of both (a UTF-8 terminal's).
struct Encodings {
  bool utf8_in;
  bool utf8_out;
};

Encodings encodings_of(const std::vector<std::string>& words, bool start) {
  Encodings e{start, start};
  for (const std::string& word : words) {
    if (ends_options(word)) break;
    const char* option = option_text(word.c_str());
    if (option == nullptr) continue;
    const std::string_view name(option);
    if (name == "utf8" || name == "sjis") e.utf8_in = e.utf8_out = name == "utf8";
    if (name == "utf8in" || name == "sjisin") e.utf8_in = name == "utf8in";
  }
  return e;
}

// The words of the command line, each cut at its first NUL, as a real
// command line's are.
std::vector<std::string> command_words(std::span<const std::string_view> args) {
  std::vector<std::string> cut;
  for (std::string_view word : args) cut.emplace_back(word.substr(0, word.find('\0')));
  return cut;
}

// Whether the text of the command line names a file that exists: its
// writer may have meant to convert the file.
bool names_a_file(const std::string& text) {
  struct stat status {};
  return ::stat(text.c_str(), &status) == 0 && S_ISREG(status.st_mode);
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
    c.settings.utf8 = c.settings.utf8_in = terminal.utf8;
    c.settings.width = terminal.output ? terminal.columns : default_width;
    // A person reads a terminal: bands break between words there. Files and
    // pipes get the designed layout.
    c.settings.wrap = terminal.output;
    std::vector<std::string> words = command_words(args);
    // Messages and echoes quote the input's text: in the output's encoding.
    const Encodings encodings = encodings_of(words, terminal.utf8);
    if (encodings.utf8_in)
      for (std::string& word : words) word = valid_utf8(word);
    if (encodings.utf8_in != encodings.utf8_out)
      err.recode_with(encodings.utf8_in ? append_utf8_as_sjis : append_sjis_as_utf8);
    Option_context o{c.settings, err, 0, &c.band.out, terminal};
    const std::string text = read_command_line(o, words);
    check_ks_flags(o);
    c.settings.optmode = Optmode::optrm;
    c.band.utf8 = c.settings.utf8;
    band_set_layout(c.band, c.settings.width, c.settings.wrap, c.settings.align);
    long lines_read = 0;
    if (!text.empty()) {
      if (terminal.error && !c.settings.utf8_in && looks_like_utf8_hangul(text)) {
        err.write("yvts: the command line ");
        err.write(utf8_hint);
      }
      if (terminal.error && names_a_file(text)) {
        err.write("yvts: " + text + " is drawn as text; to convert the file: yvts < " + text +
                  "\n");
      }
      convert_line(c, text.c_str(), text.size(), c.settings.trans);
    } else {
      lines_read = convert_input(c, in, terminal.error, terminal.output);
    }
    end_input(c);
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

#include "converter/run_yvts.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/converter.h"
#include "converter/options.h"
#include "converter/pass_modes.h"
#include "data/catalogue.h"
#include "encoding/cp932.h"
#include "encoding/utf8.h"
#include "export/export.h"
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

// The input's encoding: the last of -utf8, -sjis, -utf8in and -sjisin
// names it; without one, it is UTF-8 on a UTF-8 terminal and elsewhere read
// line by line: a line that is UTF-8 with a byte above 127 as UTF-8
// (Shift-JIS text practically never is), every other as Shift-JIS.
enum class Input_encoding { sjis, utf8, by_line };

// The encodings of the two streams as the command line sets them: for each
// stream the last of -utf8, -sjis, -utf8in and -sjisin that sets it wins.
// utf8_terminal: UTF-8 is the output's default, and the input's. A
// document (-svg, -html) is UTF-8, and so is its input unless a word names
// it.
struct Encodings {
  Input_encoding in;
  bool utf8_out;
  bool sjis_out;  // the last of -utf8 and -sjis is -sjis, which a document refuses
};

Encodings encodings_of(const std::vector<std::string>& words, bool utf8_terminal) {
  Encodings e{utf8_terminal ? Input_encoding::utf8 : Input_encoding::by_line, utf8_terminal,
              false};
  const auto named = [](bool utf8) { return utf8 ? Input_encoding::utf8 : Input_encoding::sjis; };
  bool document = false, input_named = false;
  for (const std::string& word : words) {
    if (ends_options(word)) break;
    const char* option = option_text(word.c_str());
    if (option == nullptr) continue;
    const std::string_view name(option);
    if (name == "utf8" || name == "sjis") {
      e.in = named(name == "utf8");
      e.utf8_out = name == "utf8";
      e.sjis_out = name == "sjis";
      input_named = true;
    }
    if (name == "utf8in" || name == "sjisin") {
      e.in = named(name == "utf8in");
      input_named = true;
    }
    document = document || name == "svg" || name == "html";
  }
  if (document) {
    e.utf8_out = true;
    if (!input_named) e.in = Input_encoding::utf8;
  }
  return e;
}

// Reads what comes next as UTF-8 or as Shift-JIS; messages and echoes
// quote it in the output's encoding. by_line: the encoding was found from
// the text, and a UTF-8 line passed unconverted keeps its bytes, as it
// always has.
void read_as(Converter& c, bool utf8, bool by_line) {
  c.settings.utf8_in = utf8;
  c.unconverted_as_read = by_line && utf8;
  c.err.recode_with(utf8 == c.settings.utf8 ? nullptr
                    : utf8                  ? append_utf8_as_sjis
                                            : append_sjis_as_utf8);
}

// Said once a run, at a terminal, of a line that a NUL byte cut.
void hint_nul(Sink& err, long line_counter) {
  char hint[96];
  std::snprintf(hint, sizeof hint,
                "yvts: line #%05ld holds a NUL byte; the rest of it is not drawn\n", line_counter);
  err.write(hint);
}

constexpr const char* long_line_hint = "yvts: give -utf8in to draw longer lines\n";

// Returns the number of lines read. hints: a person reads standard
// error. flush_lines: each line's picture is written as soon as it is made.
long convert_input(Converter& c, Input& in, Input_encoding encoding, bool hints,
                   bool flush_lines) {
  // Shift-JIS lines have a limit; UTF-8 lines any length. A byte order
  // mark before the first line is skipped and makes the input UTF-8,
  // unless Shift-JIS was asked for: its bytes are no CP932 character.
  bool by_line = encoding == Input_encoding::by_line;
  const bool utf8 = encoding == Input_encoding::utf8;
  Line_reader lines(in, c.err, utf8 ? Line_reader::no_limit : longest_sjis_line,
                    encoding != Input_encoding::sjis);
  if (by_line) lines.allow_longer_utf8_lines();
  if (hints && !utf8) lines.hint_when_too_long(long_line_hint);
  std::string valid;
  bool nul_hinted = !hints;
  for (Line read; lines.next(read);) {
    const long line_counter = read.number;
    const char* line = read.text;
    std::size_t length = chop_newline(read.text, read.length);
    if (read.byte_order_mark && by_line) {
      by_line = false;
      lines.remove_limit();
      read_as(c, true, false);
    }
    if (by_line) read_as(c, is_utf8_beyond_ascii({line, length}), true);
    if (read.cut_at_nul && !nul_hinted) {
      hint_nul(c.err, line_counter);
      nul_hinted = true;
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

// A document is made of the whole picture: the band's sink keeps what it
// is given, every piece goes the piece-by-piece way, which notes the text
// as read, and the document is written once the input has ended.
void start_document(Converter& c, std::string& text_as_read) {
  c.fast.enabled = false;
  c.text_as_read = &text_as_read;
  c.band.out.keep();
}

// Writes the document of what the band's sink kept, when the run went
// well and the output is on; else nothing.
void end_document(Converter& c, bool written) {
  if (c.text_as_read == nullptr) return;
  const std::string picture = c.band.out.take_kept();
  if (written && c.settings.output_switch)
    write_document(c.band.out, c.settings.document, picture, *c.text_as_read);
  c.text_as_read = nullptr;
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
  std::string text_as_read;
  try {
    c.settings.width = terminal.output ? terminal.columns : default_width;
    // A person reads a terminal: bands break between words there. Files and
    // pipes get the designed layout.
    c.settings.wrap = terminal.output;
    std::vector<std::string> words = command_words(args);
    const Encodings encodings = encodings_of(words, terminal.utf8);
    if (encodings.in == Input_encoding::utf8)
      for (std::string& word : words) word = valid_utf8(word);
    // Where no word names the input's encoding, the words are read as one
    // line.
    std::string all_words;
    for (const std::string& word : words) all_words += word + ' ';
    const bool by_line = encodings.in == Input_encoding::by_line;
    c.settings.utf8 = encodings.utf8_out;
    read_as(c, encodings.in == Input_encoding::utf8 || (by_line && is_utf8_beyond_ascii(all_words)),
            by_line);
    Option_context o{c.settings, err, 0, &c.band.out, terminal};
    const std::string text = read_command_line(o, words);
    check_ks_flags(o);
    c.settings.optmode = Optmode::optrm;
    const Document document = c.settings.document;
    if (document != Document::none) {
      if (encodings.sjis_out)
        fatal_error(err, 1, "-%s writes a UTF-8 document: it cannot be given with -sjis (-sjisin "
                    "reads Shift-JIS)\n", document_word(document));
      start_document(c, text_as_read);
    }
    c.band.utf8 = c.settings.utf8;
    band_set_layout(c.band, c.settings.width, c.settings.wrap, c.settings.align);
    long lines_read = 0;
    if (!text.empty()) {
      if (terminal.error && names_a_file(text)) {
        err.write("yvts: " + text + " is drawn as text; to convert the file: yvts < " + text +
                  "\n");
      }
      convert_line(c, text.c_str(), text.size(), c.settings.trans);
    } else {
      lines_read = convert_input(c, in, encodings.in, terminal.error, terminal.output);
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
      end_document(c, false);
      return 1;
    }
    end_document(c, true);
    return 0;
  } catch (const Program_exit& e) {
    end_document(c, false);
    return e.status;
  }
}

}  // namespace yv

// Fuzz target: option words and directive lines applied to one settings
// record, then the consistency rules of the kw/jh/an/kh flags.
//
// The input is split into lines:
//   "-word"      an option word: parse_option with "word"
//   "//text"     a directive line: apply_keyword with "text"
//   other        an option word given without its prefix: parse_option
// A fatal error or the help ends only the line that caused it, so the
// lines after it are still applied.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>

#include "converter/options.h"
#include "io/io.h"
#include "settings/settings.h"
#include "text/text.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "options_fuzz: %s\n", what);
  std::abort();
}

// What only option words may change: directive lines cannot use the
// words silent and debug1 to debug5.
auto command_line_only(const yv::Settings& s) {
  return std::tie(s.output_switch, s.debug1, s.debug2, s.debug3, s.debug4, s.debug5);
}

bool same_settings(const yv::Settings& a, const yv::Settings& b) {
  auto flags = [](const yv::Settings& s) {
    return std::tie(s.trans, s.inyv, s.optmode, s.delim, s.nath, s.capon, s.seox, s.norm, s.vvoice,
                    s.dosv, s.kw, s.jh, s.an, s.kh, s.vtrig, s.jnew, s.dump, s.q, s.natural,
                    s.letters_read, s.hangul, s.latin, s.utf8, s.utf8_in, s.width);
  };
  return flags(a) == flags(b) && command_line_only(a) == command_line_only(b) &&
         a.yvon.view() == b.yvon.view() && a.yvoff.view() == b.yvoff.view() &&
         a.kson.view() == b.kson.view() && a.ksoff.view() == b.ksoff.view();
}

// A string parameter ends at the first blank, and the text handed over
// holds no NUL.
bool is_parameter(const yv::Parameter& p) {
  return p.view().find_first_of(std::string_view(" \t\0", 3)) == std::string_view::npos;
}

void check_settings(const yv::Settings& s) {
  check(is_parameter(s.yvon) && is_parameter(s.yvoff) && is_parameter(s.kson) &&
            is_parameter(s.ksoff),
        "string parameters hold no blank");
  check(s.nath != ' ' && s.nath != '\t' && s.nath != '\0', "the nath character is no blank");
  check(s.delim != '\t' && s.delim != '\0', "the delim character is a byte or a blank");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  yv::Settings settings;
  settings.capon = true;
  yv::Sink err;
  yv::Option_context o{settings, err, 0};
  long line_counter = 0;

  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string line(input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    ++line_counter;
    const std::size_t err_before = err.text().size();
    const yv::Settings before = settings;
    try {
      if (line.starts_with("//")) {
        o.line_counter = line_counter;
        const bool applied = yv::apply_keyword(o, line.c_str() + 2);
        if (!applied) check(same_settings(before, settings), "no keyword changes nothing");
        check(command_line_only(before) == command_line_only(settings),
              "a directive line cannot set silent or debug flags");
      } else {
        o.line_counter = 0;
        yv::parse_option(o, line.c_str() + (line.starts_with('-') ? 1 : 0));
      }
    } catch (const yv::Program_exit& e) {
      check(e.status == 0 || e.status == 1, "the exit status is 0 or 1");
      check(err.text().size() > err_before, "an exit writes its message or the help first");
      // The help and the version end the program with 0, errors with 1.
      const std::string_view word = std::string_view(line.c_str()).substr(line.starts_with('-'));
      const bool help = !line.starts_with("//") &&
                        (word.starts_with('?') || word == "-help" || word == "-version" ||
                         word == "h" || word == "help" || word == "v" || word == "version");
      check((e.status == 0) == help, "only the help and the version end with status 0");
    }
    check_settings(settings);
  }

  try {
    yv::check_ks_flags(o);
    check(!(settings.kw && settings.jh), "kw and jh are never both set");
    check(!settings.an || settings.kw || settings.jh, "an gets kw or jh");
    check(!settings.kh || settings.kw || settings.jh, "kh gets kw or jh");
  } catch (const yv::Program_exit& e) {
    check(e.status == 1 && settings.kw && settings.jh, "only kw with jh is fatal");
  }
  return 0;
}

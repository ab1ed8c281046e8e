// Fuzz target: the whole yvts program, run in-process over one input with
// settings chosen by its first bytes.
//
// Input layout:
//   byte 0  1 -capoff, 2 -seox, 4 -notrans, 8 -outyv, 16 -debug2, 32 -silent,
//           64 -delim= byte 2, 128 -nath= byte 3
//   byte 1  bits 0-1: directive line put before the text (none, //optrm,
//           //optdft, //optthru); 4 -yvon= and 8 -yvoff= the strings below;
//           16 -debug5 (short texts only: a line's trace may take 16 MiB,
//           and the trace of each line is kept); 32 the text as
//           command-line words instead of standard input; 64 -debug1;
//           128 -debug3
//   byte 2  the delim character
//   byte 3  the nath character
//   byte 4  length of the yvon string (low 4 bits) and of the yvoff string
//           (high 4 bits), which follow in this order; 0 is the empty string
//   byte 5  1 -utf8; bits 1-7, when not all 0: -width= 8 times their value
//   byte 6  1 -rr, 2 -keys (after -rr when both), 4 -latin, 8 -nolatin,
//           16 -hangul, 32 -utf8in, 64 -sjisin, 128 -natural
//           (8 to 1016, so widths out of range are tried too)
//   rest    the text: standard input, or words split at line feeds and NULs
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "converter/run_yvts.h"
#include "fuzz_input.h"
#include "io/io.h"
#include "text/text.h"

namespace {

constexpr std::size_t header_size = 7;
constexpr std::size_t longest_traced_text = 40;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "convert_fuzz: %s\n", what);
  std::abort();
}

bool is_option_word(std::string_view word) {
  return word.starts_with('-') || word.starts_with("//");
}

// Whether standard input with these bytes holds a line that is converted or
// written unconverted whatever the settings: one that is no directive line.
// A line ends at its line feed and, as the program reads it, at a NUL.
bool has_ordinary_line(std::string_view input) {
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    line = line.substr(0, line.find('\0'));
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line.substr(first, 2) != "//") return true;
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return false;
}

// Whether an option word sets debug5, as the program reads "debugN":
// blanks, a sign and digits after "debug".
bool asks_for_trace(std::string_view word) {
  if (word.starts_with("//")) {
    word.remove_prefix(2);
  } else if (word.starts_with('-')) {
    word.remove_prefix(1);
  } else {
    return false;
  }
  if (!word.starts_with("debug")) return false;
  const std::string number(word.substr(5));
  return std::strtol(number.c_str(), nullptr, 10) == 5;
}

// The words a shell would hand over for these bytes, one per line.
std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of(std::string_view("\n\0", 2));
    if (end != 0) words.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz_input<header_size> input_bytes(data, size);
  const auto& h = input_bytes.header;
  const std::string yvon = input_bytes.take(h[4] & 15);
  const std::string yvoff = input_bytes.take(h[4] >> 4);
  const std::string_view text = input_bytes.rest;

  std::vector<std::string> words;
  if (h[0] & 1) words.emplace_back("-capoff");
  if (h[0] & 2) words.emplace_back("-seox");
  if (h[0] & 4) words.emplace_back("-notrans");
  if (h[0] & 8) words.emplace_back("-outyv");
  const bool silent = h[0] & 32;
  if (silent) words.emplace_back("-silent");
  if (h[0] & 64) words.push_back(std::string("-delim=") + static_cast<char>(h[2]));
  // Without a parameter byte -nath is an unknown option.
  if ((h[0] & 128) && h[3] != ' ' && h[3] != '\t' && h[3] != '\0')
    words.push_back(std::string("-nath=") + static_cast<char>(h[3]));
  if (h[1] & 4) words.push_back("-yvon=" + yvon);
  if (h[1] & 8) words.push_back("-yvoff=" + yvoff);
  const bool debug = (h[0] & 16) || (h[1] & (16 | 64 | 128));
  if (h[0] & 16) words.emplace_back("-debug2");
  if ((h[1] & 16) && text.size() <= longest_traced_text) words.emplace_back("-debug5");
  if (h[1] & 64) words.emplace_back("-debug1");
  if (h[1] & 128) words.emplace_back("-debug3");
  if (h[5] & 1) words.emplace_back("-utf8");
  if (h[6] & 1) words.emplace_back("-rr");
  if (h[6] & 2) words.emplace_back("-keys");
  if (h[6] & 4) words.emplace_back("-latin");
  if (h[6] & 8) words.emplace_back("-nolatin");
  if (h[6] & 16) words.emplace_back("-hangul");
  if (h[6] & 32) words.emplace_back("-utf8in");
  if (h[6] & 64) words.emplace_back("-sjisin");
  if (h[6] & 128) words.emplace_back("-natural");
  if (h[5] >> 1) words.push_back("-width=" + std::to_string((h[5] >> 1) * 8));

  static const char* const pass_mode_lines[] = {"", "//optrm\n", "//optdft\n", "//optthru\n"};
  std::string input = pass_mode_lines[h[1] & 3];
  const bool from_command_line = h[1] & 32;
  // Option words among the text words could silence the output, end the
  // run or write the version: then only the status is checked.
  bool only_text_words = true;
  bool expect_output = false;
  if (from_command_line) {
    std::vector<std::string> text_words = split_words(text);
    // A word among them may ask for the reader's trace, which takes up to
    // 16 MiB a line: only short texts get it, as by the header's bit.
    if (text.size() > longest_traced_text)
      std::erase_if(text_words, [](const std::string& w) { return asks_for_trace(w); });
    only_text_words = std::none_of(text_words.begin(), text_words.end(),
                                   [](const std::string& w) { return is_option_word(w); });
    expect_output = only_text_words && !text_words.empty();
    words.insert(words.end(), text_words.begin(), text_words.end());
  } else {
    input.append(text);
    expect_output = has_ordinary_line(text);
  }

  const std::vector<std::string_view> args(words.begin(), words.end());
  yv::Input in(std::move(input));
  yv::Sink out;
  yv::Sink err;
  const int status = yv::run_yvts(args, in, out, err);

  check(status == 0 || status == 1, "the exit status is 0 or 1");
  if (status == 1) check(!err.text().empty(), "a fatal exit writes its message");
  if (silent && only_text_words)
    check(out.text().empty(), "-silent writes nothing to standard output");
  if (status == 0 && !silent && expect_output)
    check(!out.text().empty(), "a converted line gives output");
  if (status == 0 && !from_command_line && !debug)
    check(err.text().empty(), "a run without debug words writes nothing to standard error");
  return 0;
}

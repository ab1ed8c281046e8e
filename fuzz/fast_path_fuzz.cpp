// Fuzz target: the converter's fast path against its reference path, piece
// by piece, on the same lines under settings the fast path takes; the
// output must be the same byte for byte. With bit 64 the lines are the
// words of a command line instead, which may hold line feeds, carriage
// returns, tabs and NULs: they go through the program's run, with the fast
// path on and off, and through the library, whose -debug2 takes the
// reference path.
//
// Input layout:
//   byte 0  1 -capoff, 2 -seox, 4 -utf8, 8 -natural, 16 capon and seox
//           flip from each line to the next, 32 both mode strings empty,
//           64 words of a command line, each ended by a byte 0x1F,
//           128 -center (-right with byte 5's 128)
//   byte 1  the delim character (a letter stands for "-")
//   byte 2  the nath character (a letter stands for "*")
//   byte 3  the threshold: 10 to 990 columns
//   byte 4  length of the yvon string (low 4 bits) and of the yvoff string
//           (high 4 bits), which follow in this order (yvoff may not begin
//           with a letter: one that does gets a "[" put before it)
//   byte 5  the reading of letters (low 2 bits: YV-Roman, -rr, -keys),
//           4 -latin, 8 -nolatin, 16 -hangul, 32 the input in the other
//           encoding than the output, 64 -wrap, 128 -right
//   rest    lines, split at line feeds; a line ends at its first NUL
#include <yvts/yvts.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "converter/converter.h"
#include "converter/run_yvts.h"
#include "fuzz_input.h"
#include "io/io.h"
#include "text/text.h"
#include "encoding/utf8.h"

namespace {

constexpr std::size_t header_size = 6;

struct Setup {
  bool capon, seox, utf8, natural, flip;
  yv::Letters_read letters_read;
  yv::Latin latin;
  bool hangul, utf8_in, wrap;
  yv::Align align;
  char delim, nath;
  int threshold;
  std::string yvon, yvoff;
};

std::string convert(const Setup& setup, const std::vector<std::string>& lines, bool fast) {
  yv::Sink out, err;
  yv::Converter c(out, err);
  c.fast.enabled = fast;
  yv::Settings& s = c.settings;
  s.capon = setup.capon;
  s.seox = setup.seox;
  s.utf8 = c.band.utf8 = setup.utf8;
  s.utf8_in = setup.utf8_in;
  s.letters_read = setup.letters_read;
  s.latin = setup.latin;
  s.hangul = setup.hangul;
  s.natural = setup.natural;
  s.delim = setup.delim;
  s.nath = setup.nath;
  s.yvon = setup.yvon.c_str();
  s.yvoff = setup.yvoff.c_str();
  s.wrap = setup.wrap;
  s.align = setup.align;
  yv::band_set_layout(c.band, setup.threshold + 10, setup.wrap, setup.align);
  for (const std::string& line : lines) {
    convert_line(c, line.c_str(), line.size(), true);
    if (setup.flip) {
      s.capon = !s.capon;
      s.seox = !s.seox;
    }
  }
  end_input(c);
  return std::string(out.text());
}

// The setup as option words, then the words.
std::vector<std::string> command_line(const Setup& setup, std::string_view rest) {
  std::vector<std::string> words;
  if (!setup.capon) words.push_back("-capoff");
  if (setup.seox) words.push_back("-seox");
  words.push_back(setup.utf8 ? "-utf8" : "-sjis");
  words.push_back(setup.utf8_in ? "-utf8in" : "-sjisin");
  if (setup.letters_read == yv::Letters_read::as_rr) words.push_back("-rr");
  if (setup.letters_read == yv::Letters_read::as_keys) words.push_back("-keys");
  if (setup.latin == yv::Latin::on) words.push_back("-latin");
  if (setup.latin == yv::Latin::off) words.push_back("-nolatin");
  if (setup.hangul) words.push_back("-hangul");
  if (setup.natural) words.push_back("-natural");
  words.push_back(setup.wrap ? "-wrap" : "-nowrap");
  if (setup.align == yv::Align::center) words.push_back("-center");
  if (setup.align == yv::Align::right) words.push_back("-right");
  words.push_back(std::string("-delim=") + setup.delim);
  words.push_back(std::string("-nath=") + setup.nath);
  words.push_back("-yvon=" + setup.yvon);
  words.push_back("-yvoff=" + setup.yvoff);
  words.push_back("-width=" + std::to_string(std::clamp(setup.threshold + 10, 20, 1000)));
  words.push_back("--");
  while (!rest.empty()) {
    const std::size_t end = rest.find('\x1f');
    words.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return words;
}

void check_command_line(const std::vector<std::string>& words) {
  const std::vector<std::string_view> args(words.begin(), words.end());
  std::string out[2];
  for (int fast = 0; fast < 2; ++fast) {
    yv::Sink sink, err;
    yv::Converter c(sink, err);
    c.fast.enabled = fast == 1;
    yv::Input in{std::string()};
    yv::run_yvts(c, args, in);
    out[fast] = sink.text();
  }
  std::vector<std::string_view> traced(args.begin(), args.end());
  traced.insert(traced.begin(), "-debug2");
  if (out[0] != out[1] || yvts::convert("", args).out != out[1] ||
      yvts::convert("", traced).out != out[1]) {
    std::fprintf(stderr, "fast_path_fuzz: a command line converts otherwise than the reference\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz_input<header_size> input(data, size);
  const auto& h = input.header;
  std::string_view& rest = input.rest;
  Setup setup;
  setup.capon = !(h[0] & 1);
  setup.seox = h[0] & 2;
  setup.utf8 = h[0] & 4;
  setup.natural = h[0] & 8;
  setup.letters_read = static_cast<yv::Letters_read>((h[5] & 3) % 3);
  setup.latin = (h[5] & 4) ? yv::Latin::on : (h[5] & 8) ? yv::Latin::off : yv::Latin::as_reading;
  setup.hangul = h[5] & 16;
  setup.utf8_in = (h[5] & 32) ? !setup.utf8 : setup.utf8;
  setup.flip = h[0] & 16;
  setup.wrap = h[5] & 64;
  setup.align = (h[5] & 128)   ? yv::Align::right
                : (h[0] & 128) ? yv::Align::center
                               : yv::Align::left;
  setup.delim = yv::is_letter(static_cast<char>(h[1])) ? '-' : static_cast<char>(h[1]);
  setup.nath = yv::is_letter(static_cast<char>(h[2])) ? '*' : static_cast<char>(h[2]);
  setup.threshold = 10 + h[3] * 980 / 255;
  setup.yvon = input.take(h[4] & 15);
  setup.yvoff = input.take(h[4] >> 4);
  // Mode strings end at a NUL, as settings strings do.
  setup.yvon = setup.yvon.substr(0, setup.yvon.find('\0'));
  setup.yvoff = setup.yvoff.substr(0, setup.yvoff.find('\0'));
  if (h[0] & 32) setup.yvon = setup.yvoff = "";
  if (!setup.yvoff.empty() && yv::is_letter(setup.yvoff[0])) setup.yvoff = "[" + setup.yvoff;
  setup.yvoff = setup.yvoff.substr(0, 19);

  if (h[0] & 64) {
    check_command_line(command_line(setup, rest));
    return 0;
  }
  std::vector<std::string> lines;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    line = line.substr(0, line.find('\0'));
    // The program hands UTF-8 lines over as well-formed UTF-8.
    lines.push_back(setup.utf8_in ? yv::valid_utf8(line) : line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (convert(setup, lines, true) != convert(setup, lines, false)) {
    std::fprintf(stderr, "fast_path_fuzz: the fast path converts otherwise than the reference\n");
    std::abort();
  }
  return 0;
}

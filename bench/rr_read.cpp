// Reads lines of the Revised Romanization as yvts -rr -utf8 will, and
// prints the echo that -debug2 gives: each syllable read as "<" + its
// catalogue spelling + ">" ("<#...>" for one outside the 2350 of the
// catalogue), every other byte as it is, a line of echo for each line of
// input. With -debug2 the echo goes to standard error (as yvts writes it),
// else to standard output. Other option words are taken and ignored, so
// that bench/rr_eval.py can run it as it runs yvts.
//
// A run that reads better as English than as Korean (reads_as_english)
// is echoed as its letters, as yvts -rr passes it through as text; with
// -nolatin it is read as any other.
//
// Like the converter, it reads a run of letters it has met before from
// what it kept of it; -nocache reads every run anew.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/catalogue.h"
#include "latin/latin.h"
#include "rr/rr.h"
#include "text/text.h"

namespace {

// The echo of a run read as syllables, or the run itself when none reads
// (or, with latin, when it reads as English).
std::string echo_of(yv::Rr_reader& reader, std::string_view run, bool latin) {
  std::vector<yv::Rr_syllable> syllables;
  int cost = 0;
  const bool read = reader.read(run, syllables, &cost);
  if (latin && yv::reads_as_english(run, read ? std::optional<int>(cost) : std::nullopt))
    return std::string(run);
  if (!read) return std::string(run);
  std::string out;
  for (const yv::Rr_syllable& s : syllables) {
    const yv::Jamo jamo = yv::hangul_jamo(s.syllable);
    out += yv::is_catalogue_syllable(jamo) ? "<" : "<#";
    out += yv::romanize(jamo).view();
    out += '>';
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bool cache = true, to_err = false, latin = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "-nocache") cache = false;
    if (word == "-debug2") to_err = true;
    if (word == "-latin") latin = true;
    if (word == "-nolatin") latin = false;
  }
  std::ios::sync_with_stdio(false);
  std::ostream& echo = to_err ? std::cerr : std::cout;
  yv::Rr_reader reader;
  std::unordered_map<std::string, std::string> kept;
  std::string line, out;
  while (std::getline(std::cin, line)) {
    out.clear();
    for (std::size_t i = 0; i < line.size();) {
      if (!yv::is_letter(line[i])) {
        out += line[i++];
        continue;
      }
      std::size_t j = i;
      while (j < line.size() && yv::is_letter(line[j])) ++j;
      const std::string_view run(line.data() + i, j - i);
      if (cache) {
        auto [at, added] = kept.try_emplace(std::string(run));
        if (added) at->second = echo_of(reader, run, latin);
        out += at->second;
      } else {
        out += echo_of(reader, run, latin);
      }
      i = j;
    }
    out += '\n';
    echo << out;
  }
  return 0;
}

// Throughput of the syllable reader and of the line converter on the lines
// that cost them most: long vowel runs, consonants that may close one
// syllable or open the next, runs that fail only at their last letter, and
// random syllables. Every pattern runs at 1k, 2k, 4k and 8k bytes (the
// longest line yvts accepts); bytes per second stay flat across the lengths
// when a line costs time linear in its length. And the words of a document
// that yvts reads the first time it meets them (reader/new_words), when
// YVTS_BENCH_DOCUMENT names the document (bench/real_text.py makes one).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "io/io.h"
#include "converter/converter.h"
#include "settings/settings.h"
#include "data/catalogue.h"
#include "reader/reader.h"
#include "text/text.h"

namespace {

// Line lengths measured; 7998 bytes is the longest line yvts reads.
constexpr long line_lengths[] = {1024, 2048, 4096, 7998};

// A costly line shape: a unit repeated up to the length, then a tail that
// makes the last read fail (or nothing).
struct Pattern {
  const char* name;
  const char* unit;
  const char* tail;
};

constexpr Pattern patterns[] = {
    {"vowels_a", "a", ""},                   // every letter a syllable, look-ahead all the way
    {"vowels_ae", "ae", ""},                 // two-letter vowels in a row
    {"final_initial", "kang", ""},           // each "ng" splits as final and initial
    {"compound_final", "dalkgogi", ""},      // plain final rejected, compound kept
    {"fails_at_end_ss", "ass", "t"},         // assass...asst
    {"fails_at_end_k", "kang", "k"},         // kangkang...k
    {"random_syllables", nullptr, nullptr},  // catalogue spellings, some with '-'
};

// Random catalogue syllables run together, a '-' after about one in four,
// cut to length bytes. The seed is fixed so that every run reads the same.
std::string random_syllable_line(std::size_t length) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> pick(0, yv::syllable_count - 1);
  std::uniform_int_distribution<int> hyphen(0, 3);
  std::string line;
  while (line.size() < length) {
    line += yv::roman_table[pick(random)];
    if (hyphen(random) == 0) line += '-';
  }
  line.resize(length);
  return line;
}

// The line of a pattern, at most length bytes: whole units, then the tail.
std::string make_line(const Pattern& pattern, std::size_t length) {
  if (pattern.unit == nullptr) return random_syllable_line(length);
  const std::string unit = pattern.unit;
  const std::string tail = pattern.tail;
  std::string line;
  while (line.size() + unit.size() + tail.size() <= length) line += unit;
  if (tail.empty()) {
    line.append(unit, 0, length - line.size());
  } else {
    line += tail;
  }
  return line;
}

// Settings as yvts starts with them: capitals end words.
yv::Settings yvts_settings() {
  yv::Settings settings;
  settings.capon = true;
  return settings;
}

// Reads a whole line as the converter walks it: a syllable advances by what
// it consumed and drops one delim character after it; elsewhere the run of
// letters, or one character, is skipped. Returns the syllables read.
std::size_t read_whole_line(yv::Reader& reader, const yv::Settings& settings,
                            const std::string& line) {
  reader.start_line(line.data(), line.size());
  const char* p = line.data();
  const char* const end = p + line.size();
  std::size_t syllables = 0;
  while (p < end) {
    const yv::Reading r = reader.read_syllable(p, end - p, false);
    if (r.spelling != nullptr) {
      benchmark::DoNotOptimize(r.spelling);
      ++syllables;
      p += r.consumed;
      if (p < end && *p == settings.delim) ++p;
    } else {
      const std::size_t run = yv::letter_run_length(settings, p);
      p += run > 0 ? run : 1;
    }
  }
  return syllables;
}

void bm_reader(benchmark::State& state, const Pattern& pattern) {
  const std::string line = make_line(pattern, static_cast<std::size_t>(state.range(0)));
  const yv::Settings settings = yvts_settings();
  yv::Sink err;
  yv::Reader reader(settings, err);
  std::size_t syllables = 0;
  for (auto _ : state) {
    syllables = read_whole_line(reader, settings, line);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
  state.counters["bytes"] = static_cast<double>(line.size());
  state.counters["syllables"] = static_cast<double>(syllables);
}

// A document's lines, each with the runs of letters in it that yvts reads:
// the first of each word (as its word table keeps them, by their letters,
// capitals included), and every run too long to keep.
struct New_words {
  struct Line {
    std::string text;
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // start, letters
  };
  std::vector<Line> lines;
  std::size_t letters = 0;
};

constexpr std::size_t longest_kept_word = 24;

New_words document_new_words(const char* path) {
  New_words words;
  std::ifstream in(path, std::ios::binary);
  std::unordered_set<std::string> seen;
  for (std::string text; std::getline(in, text);) {
    New_words::Line line{text, {}};
    for (std::size_t p = 0; p < text.size();) {
      if (!yv::is_letter(text[p])) {
        ++p;
        continue;
      }
      std::size_t end = p;
      while (end < text.size() && yv::is_letter(text[end])) ++end;
      if (end - p > longest_kept_word || seen.insert(text.substr(p, end - p)).second) {
        line.runs.emplace_back(p, end - p);
        words.letters += end - p;
      }
      p = end;
    }
    if (!line.runs.empty()) words.lines.push_back(std::move(line));
  }
  return words;
}

// Reads each run as the converter reads a word it has not seen: syllable
// after syllable, the run of letters where none reads. Kept out of line so
// that a profile shows its cost alone.
[[gnu::noinline]] std::size_t read_new_words(yv::Reader& reader, const yv::Settings& settings,
                                             const New_words& words) {
  std::size_t syllables = 0;
  for (const New_words::Line& line : words.lines) {
    reader.start_line(line.text.data(), line.text.size());
    for (const auto& [start, letters] : line.runs) {
      const char* p = line.text.data() + start;
      const char* const end = p + letters;
      const char* const line_end = line.text.data() + line.text.size();
      while (p < end) {
        const yv::Reading r = reader.read_syllable(p, line_end - p, false);
        if (r.spelling != nullptr) {
          benchmark::DoNotOptimize(r.spelling);
          ++syllables;
          p += r.consumed;
        } else {
          p += yv::letter_run_length(settings, p);
        }
      }
    }
  }
  return syllables;
}

void bm_new_words(benchmark::State& state) {
  const char* path = std::getenv("YVTS_BENCH_DOCUMENT");
  if (path == nullptr) {
    state.SkipWithError("YVTS_BENCH_DOCUMENT names no document");
    return;
  }
  const New_words words = document_new_words(path);
  const yv::Settings settings = yvts_settings();
  yv::Sink err;
  yv::Reader reader(settings, err);
  std::size_t syllables = 0;
  for (auto _ : state) {
    syllables = read_new_words(reader, settings, words);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.letters));
  state.counters["letters"] = static_cast<double>(words.letters);
  state.counters["syllables"] = static_cast<double>(syllables);
}

// The output goes to /dev/null through a sink as yvts writes it, so that
// the band writer's work is counted but nothing piles up in memory.
void bm_converter(benchmark::State& state, const Pattern& pattern) {
  const std::string line = make_line(pattern, static_cast<std::size_t>(state.range(0)));
  std::FILE* null_file = std::fopen("/dev/null", "wb");
  if (null_file == nullptr) {
    state.SkipWithError("cannot open /dev/null");
    return;
  }
  std::setvbuf(null_file, nullptr, _IONBF, 0);
  {
    yv::Sink out(null_file, 1 << 16);
    yv::Sink err(null_file, 1 << 16);
    yv::Converter c(out, err);
    c.settings.capon = true;
    for (auto _ : state) {
      yv::convert_line(c, line.data(), line.size(), true);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
    state.counters["bytes"] = static_cast<double>(line.size());
  }
  std::fclose(null_file);
}

void register_benchmarks() {
  benchmark::RegisterBenchmark("reader/new_words", bm_new_words);
  for (const Pattern& pattern : patterns) {
    auto* b = benchmark::RegisterBenchmark((std::string("reader/") + pattern.name).c_str(),
                                           bm_reader, pattern);
    for (long length : line_lengths) b->Arg(length);
  }
  for (const Pattern& pattern : patterns) {
    auto* b = benchmark::RegisterBenchmark((std::string("converter/") + pattern.name).c_str(),
                                           bm_converter, pattern);
    for (long length : line_lengths) b->Arg(length);
  }
}

// Registered before benchmark_main runs them.
[[maybe_unused]] const bool registered = (register_benchmarks(), true);

}  // namespace

// Fuzz target: the syllable reader alone, at every position of each line,
// checked against a plain recursive reading by the same rules. The reader
// works each word out from its end and remembers every position's outcome;
// the plain reading does neither, so any difference is a fault of one of
// those shortcuts. The spelling tries are checked against their records,
// and the automaton of the reader's tables against the tries.
//
// Input layout:
//   byte 0  1 capon, 2 seox, 4 delim = byte 1 (else "-"), 8 nath = byte 2
//           (else "*"), 16 debug5 (the traces are compared too),
//           32 capon and seox flip from each line to the next; bits 6-7:
//           the remaining count handed over: the true count, more than it,
//           less than it (at least 1), the true count
//   byte 1  the delim character
//   byte 2  the nath character
//   byte 3  how much more or less the remaining count is
//   rest    lines, split at line feeds; a line ends at its first NUL
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "io/io.h"
#include "reader/reader.h"
#include "reader/spelling_tables.h"
#include "settings/settings.h"
#include "text/text.h"

namespace {

constexpr std::size_t header_size = 4;
// Plain recursion takes exponentially many calls on some words, and each
// call traces the rest of the line. The comparison is skipped for a read
// that would take more than its budget of calls, and once the input's
// budget of calls or of traced bytes is spent; so are the checks of the
// tries past their budget of positions. The reader itself reads every
// position of every line.
constexpr long calls_per_read = 200;
constexpr long calls_per_input = 1000;
constexpr std::size_t traced_bytes_per_input = 1 << 14;
constexpr int trie_checks_per_input = 8;
constexpr std::size_t longest_spelling = 8;

const yv::Spelling_table* const all_tables[] = {
    &yv::initial_table,    &yv::seox_initial_table, &yv::vowel_table,
    &yv::seox_vowel_table, &yv::plain_final_table,  &yv::compound_final_table,
    &yv::seox_final_table, &yv::nath_table,         &yv::seox_nath_table,
};

// The checking code needs no coverage of its own to guide the fuzzer;
// without it the target runs about twice as fast.
#define NO_COVERAGE __attribute__((no_sanitize("coverage")))

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "reader_fuzz: %s\n", what);
  std::abort();
}

struct Plain_reading {
  std::string spelling;
  long consumed = 0;
  friend bool operator==(const Plain_reading&, const Plain_reading&) = default;
};

// The reading rules as plain recursion: every look-ahead is a nested call,
// nothing is remembered. Spellings are matched with match_spelling, whose
// tries are checked against the records on their own. A read gives up past
// its budget of calls; its trace, past its room.
class Plain_reader {
 public:
  Plain_reader(const yv::Settings& settings, long budget, std::string* trace,
               std::size_t trace_room)
      : s_(settings), budget_(budget), trace_(trace), trace_room_(trace_room) {}

  bool exhausted() const { return calls_ > budget_; }
  long calls() const { return calls_; }
  // Whether the whole trace fit its room.
  bool traced() const { return trace_ != nullptr; }

  // syllable -> [initial] vowel [final]
  NO_COVERAGE std::optional<Plain_reading> read(const char* p, long r, bool initial_required) {
    if (++calls_ > budget_) return std::nullopt;
    if (trace_ != nullptr) {
      const std::size_t entry = std::strlen(p) + 14;  // yvsyllable("...")
      if (trace_->size() + entry > trace_room_) {
        trace_ = nullptr;
      } else {
        *trace_ += "yvsyllable(\"";
        *trace_ += p;
        *trace_ += "\")";
      }
    }
    Plain_reading got;
    auto take = [&](const yv::Spelling_match& m) {
      got.spelling += m.canonical;
      got.consumed += static_cast<long>(m.length);
      p += m.length;
      r -= static_cast<long>(m.length);
    };

    yv::Spelling_match initial;
    if (s_.seox) initial = match(p, yv::seox_initial_table);
    if (initial.canonical == nullptr) initial = match(p, yv::initial_table);
    if (initial.canonical != nullptr) {
      take(initial);
      if (r <= 0 || yv::is_boundary(s_, p, s_.capon, true)) return std::nullopt;
    } else if (initial_required) {
      return std::nullopt;
    }

    yv::Spelling_match vowel;
    if (s_.seox) vowel = match(p, yv::seox_vowel_table);
    if (vowel.canonical == nullptr) vowel = match(p, yv::vowel_table);
    if (vowel.canonical == nullptr) return std::nullopt;
    take(vowel);
    if (r <= 0 || yv::is_boundary(s_, p, s_.capon, true) || read(p, r, false)) return got;

    const yv::Spelling_table* finals[] = {s_.seox ? &yv::seox_final_table : nullptr,
                                          &yv::plain_final_table, &yv::compound_final_table};
    for (const yv::Spelling_table* table : finals) {
      if (table == nullptr) continue;
      const yv::Spelling_match final = match(p, *table);
      if (final.canonical == nullptr) continue;
      const long n = static_cast<long>(final.length);
      if (r - n <= 0 || yv::is_boundary(s_, p + n, s_.capon, false) || read(p + n, r - n, true)) {
        take(final);
        return got;
      }
    }
    return std::nullopt;
  }

  NO_COVERAGE yv::Spelling_match match(const char* p, const yv::Spelling_table& table) const {
    return yv::match_spelling(p, table, s_.capon);
  }

 private:
  const yv::Settings& s_;
  long budget_;
  long calls_ = 0;
  std::string* trace_;
  std::size_t trace_room_;
};

// The first record of the table with a spelling (canonical, then the
// alternatives) that the text begins with, found record by record.
NO_COVERAGE yv::Spelling_match record_match(const char* p, const yv::Spelling_table& table,
                                            bool keep_case) {
  for (const yv::Spelling* record = table.records; record->canonical != nullptr; ++record) {
    std::size_t n = yv::match_keyword(record->canonical, p, keep_case);
    for (const char* also : record->also)
      if (n == 0 && also != nullptr) n = yv::match_keyword(also, p, keep_case);
    if (n > 0) return {record->canonical, n};
  }
  return {};
}

bool same_text(const char* a, const char* b) {
  return a == nullptr || b == nullptr ? a == b : std::strcmp(a, b) == 0;
}

bool same_match(const yv::Part_match& m, const yv::Spelling_match& want) {
  if (m.part == 0) return want.canonical == nullptr;
  return same_text(yv::part_automaton.spellings[m.part].text.data(), want.canonical) &&
         m.length == want.length;
}

// The first of the tables that matches, as the reader tries them.
NO_COVERAGE yv::Spelling_match first_match(const char* p, const yv::Spelling_table* first,
                                           const yv::Spelling_table& then, bool keep_case) {
  yv::Spelling_match m;
  if (first != nullptr) m = yv::match_spelling(p, *first, keep_case);
  if (m.canonical == nullptr) m = yv::match_spelling(p, then, keep_case);
  return m;
}

// The automaton's walk gives what the tables give one at a time.
NO_COVERAGE bool automaton_agrees(const char* p, bool keep_case, bool seox) {
  const yv::Syllable_parts& parts =
      yv::part_automaton.parts[seox][yv::walk_part_automaton(p, keep_case)];
  if (!same_match(parts.initial, first_match(p, seox ? &yv::seox_initial_table : nullptr,
                                             yv::initial_table, keep_case)) ||
      !same_match(parts.vowel, first_match(p, seox ? &yv::seox_vowel_table : nullptr,
                                           yv::vowel_table, keep_case)))
    return false;
  int n = 0;
  for (const yv::Spelling_table* table : {seox ? &yv::seox_final_table : nullptr,
                                          &yv::plain_final_table, &yv::compound_final_table}) {
    if (table == nullptr) continue;
    const yv::Spelling_match m = yv::match_spelling(p, *table, keep_case);
    if (m.canonical == nullptr) continue;
    if (n >= parts.final_count || !same_match(parts.finals[n], m)) return false;
    ++n;
  }
  return n == parts.final_count;
}

bool is_spelling(std::string_view s, std::string_view alphabet) {
  return !s.empty() && s.size() <= longest_spelling &&
         std::all_of(s.begin(), s.end(), [alphabet](char c) {
           return (c >= 'a' && c <= 'z') || alphabet.find(c) != std::string_view::npos;
         });
}

// What one input checks, and what it may still spend on the slow checks.
struct Fuzz_run {
  yv::Settings settings;
  yv::Sink err;
  yv::Reader reader{settings, err};
  long calls_left = calls_per_input;
  std::size_t trace_left = 0;
  int trie_checks_left = trie_checks_per_input;

  // The syllable read at p, r characters allowed (left up to the line's
  // end), with and without a required initial, against plain recursion.
  void check_syllable(const char* p, long r, long left) {
    std::optional<Plain_reading> got[2];
    for (bool required : {false, true}) {
      std::string trace;
      Plain_reader plain(settings, std::min(calls_per_read, calls_left),
                         trace_left > 0 ? &trace : nullptr, trace_left);
      const std::optional<Plain_reading> want =
          calls_left > 0 ? plain.read(p, r, required) : std::nullopt;
      const bool compare = calls_left > 0 && !plain.exhausted();
      calls_left -= plain.calls();
      // The reader traces only the reads whose plain trace is known whole.
      settings.debug5 = compare && plain.traced() && trace_left > 0;
      if (settings.debug5) trace_left -= trace.size();

      const std::size_t trace_start = err.text().size();
      const yv::Reading reading = reader.read_syllable(p, r, required);
      if (reading.spelling != nullptr) {
        const std::string_view spelling(reading.spelling, reading.length);
        check(std::strlen(reading.spelling) == reading.length, "the length is the spelling's");
        check(is_spelling(spelling, "@"), "a syllable is 1 to 8 small letters or @");
        check(reading.consumed >= 1 && reading.consumed <= longest_spelling,
              "a syllable takes 1 to 8 characters");
        check(static_cast<long>(reading.consumed) <= left, "a syllable ends within the line");
        check(reading.drawable, "a syllable is drawable");
        got[required] = Plain_reading{std::string(spelling), static_cast<long>(reading.consumed)};
      }
      if (compare) check(got[required] == want, "the reader reads as plain recursion does");
      if (settings.debug5)
        check(err.text().substr(trace_start) == trace, "the trace shows every plain call");
    }
    if (got[true]) check(got[false] == got[true], "a required initial only narrows the read");
  }

  void check_nath(const char* p, long left) const {
    const yv::Reading nath = yv::read_nath(settings, p);
    if (nath.spelling == nullptr) return;
    check(*p == settings.nath, "an escaped letter starts at the nath character");
    check(is_spelling(std::string_view(nath.spelling, nath.length), "@_0"),
          "an escaped letter is spelled from the letter tables");
    check(nath.consumed >= 2 && static_cast<long>(nath.consumed) <= left,
          "an escaped letter ends within the line");
    check(!nath.drawable, "an escaped letter is not drawable");
  }

  // The tables' tries and the automaton, against the records, a few times
  // an input.
  void check_tries(const char* p) {
    if (trie_checks_left <= 0 || !yv::is_letter(*p)) return;
    --trie_checks_left;
    for (const yv::Spelling_table* table : all_tables) {
      const yv::Spelling_match m = yv::match_spelling(p, *table, settings.capon);
      const yv::Spelling_match want = record_match(p, *table, settings.capon);
      check(same_text(m.canonical, want.canonical) && m.length == want.length,
            "a table's trie matches as its records do");
    }
    for (bool seox : {false, true})
      check(automaton_agrees(p, settings.capon, seox),
            "the spelling automaton matches as the tables do");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz_input<header_size> input(data, size);
  const auto& h = input.header;
  std::string_view& rest = input.rest;

  Fuzz_run run;
  yv::Settings& settings = run.settings;
  settings.capon = h[0] & 1;
  settings.seox = h[0] & 2;
  if (h[0] & 4) settings.delim = static_cast<char>(h[1]);
  if (h[0] & 8) settings.nath = static_cast<char>(h[2]);
  const bool flip = h[0] & 32;
  const int count_mode = h[0] >> 6;
  run.trace_left = (h[0] & 16) ? traced_bytes_per_input : 0;

  for (bool first = true; first || !rest.empty(); first = false) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    line = line.substr(0, line.find('\0'));
    if (flip && !first) {
      settings.capon = !settings.capon;
      settings.seox = !settings.seox;
    }

    // An exact copy, so that reading past its NUL is caught.
    const std::size_t n = line.size();
    const auto text = std::make_unique<char[]>(n + 1);
    std::memcpy(text.get(), line.data(), n);
    text[n] = '\0';
    run.reader.start_line(text.get(), n);

    for (std::size_t x = 0; x < n; ++x) {
      const char* p = text.get() + x;
      const long left = static_cast<long>(n - x);
      const long r = count_mode == 1 ? left + 1 + h[3] : count_mode == 2 ? 1 + h[3] % left : left;
      run.check_syllable(p, r, left);
      run.check_nath(p, left);
      run.check_tries(p);
      // Checked where a run may begin, so that long runs cost no more than once.
      if (x == 0 || yv::is_boundary(settings, p - 1, false, false))
        check(yv::letter_run_length(settings, p) <= static_cast<std::size_t>(left),
              "a letter run ends within the line");
    }
  }
  return 0;
}

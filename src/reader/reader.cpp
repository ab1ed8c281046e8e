#include "reader/reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "reader/spelling_tables.h"
#include "text/text.h"

namespace yv {

namespace {

// Characters that spellings of initials, vowels and finals are made of: a
// read never looks past the first other one.
bool in_word(char c) { return is_letter(c) || c == '@'; }

// How deep look-ahead nests before the rest of a word is worked out from
// its end instead.
constexpr int max_depth = 32;

}  // namespace

Reader::Reader(const Settings& settings, Sink& err) : settings_(settings), err_(err) {}

void Reader::start_line(const char* text, std::size_t length) {
  line_ = text;
  length_ = length;
  if (memo_.size() < length + 1) memo_.resize(length + 1);
  forget(static_cast<long>(length));
  traced_ = 0;
  trace_cut_ = false;
}

void Reader::forget(long limit) {
  if (++stamp_ == 0) {  // the stamps wrapped: clear them all
    for (Outcome& o : memo_) o.stamp = 0;
    stamp_ = 1;
  }
  memo_limit_ = limit;
}

// One read at x, step by step:
//   syllable -> [initial] vowel [final]
// The initial is required only with initial_required; after it the text
// must go on. The syllable has no final when the text ends, a boundary
// follows or a syllable (initial optional) reads right after the vowel;
// otherwise each final table in turn may give a final, kept when the text
// ends after it, a boundary follows, or a syllable with an initial reads
// there. lookahead(y, required) answers for a nested read at y.
template <typename Lookahead>
void Reader::read_steps(std::size_t x, bool initial_required, long limit, Outcome& o,
                        Lookahead&& lookahead) const {
  const Settings& s = settings_;
  const char* t = line_;
  std::size_t p = x;
  auto ends = [limit](std::size_t at) { return limit - static_cast<long>(at) <= 0; };

  Spelling_match initial;
  if (s.seox) initial = match_spelling(t + p, seox_initial_table, s.capon);
  if (initial.canonical == nullptr) initial = match_spelling(t + p, initial_table, s.capon);
  if (initial.canonical != nullptr) {
    o.has_initial = true;
    o.parts[0] = initial.canonical;
    p += initial.length;
    if (ends(p) || is_boundary(s, t + p, s.capon, true)) return;
  } else if (initial_required) {
    return;
  }

  Spelling_match vowel;
  if (s.seox) vowel = match_spelling(t + p, seox_vowel_table, s.capon);
  if (vowel.canonical == nullptr) vowel = match_spelling(t + p, vowel_table, s.capon);
  if (vowel.canonical == nullptr) return;
  o.parts[1] = vowel.canonical;
  p += vowel.length;

  if (ends(p) || is_boundary(s, t + p, s.capon, true) || lookahead(p, false)) {
    o.reads = true;
    o.consumed = static_cast<std::uint8_t>(p - x);
    return;
  }

  const Spelling_table* final_tables[] = {s.seox ? &seox_final_table : nullptr, &plain_final_table,
                                          &compound_final_table};
  for (const Spelling_table* table : final_tables) {
    if (table == nullptr) continue;
    const Spelling_match final = match_spelling(t + p, *table, s.capon);
    if (final.canonical == nullptr) continue;
    const std::size_t q = p + final.length;
    if (ends(q) || is_boundary(s, t + q, s.capon, false) || lookahead(q, true)) {
      o.parts[2] = final.canonical;
      o.reads = true;
      o.consumed = static_cast<std::uint8_t>(q - x);
      return;
    }
  }
  return;
}

// The outcome at x (a position before limit, in a word), worked out the
// first time it is asked for.
const Reader::Outcome& Reader::outcome(std::size_t x, long limit, int depth) {
  if (memo_[x].stamp == stamp_) return memo_[x];
  if (depth == max_depth) {
    fill(x, limit);
    return memo_[x];
  }
  // Written in place: look-ahead only ever fills the outcomes of later positions.
  Outcome& o = memo_[x];
  o = Outcome{};
  read_steps(x, false, limit, o, [this, limit, depth](std::size_t y, bool required) {
    const Outcome& at = outcome(y, limit, depth + 1);
    return at.reads && (at.has_initial || !required);
  });
  o.stamp = stamp_;
  return o;
}

bool Reader::reads_at(std::size_t x, bool initial_required) const {
  const Outcome& o = memo_[x];
  return o.reads && (o.has_initial || !initial_required);
}

// Works out the outcome at x and at every position after it in its word,
// from the last one back, so that each look-ahead finds its answer ready.
void Reader::fill(std::size_t x, long limit) {
  std::size_t top = x;
  while (static_cast<long>(top) < limit && in_word(line_[top])) ++top;
  auto lookahead = [this](std::size_t y, bool required) { return reads_at(y, required); };
  for (std::size_t y = top; y-- > x;) {
    Outcome& o = memo_[y];
    if (o.stamp == stamp_) continue;
    o = Outcome{};
    read_steps(y, false, limit, o, lookahead);
    o.stamp = stamp_;
  }
}

void Reader::write_trace(std::string_view bytes) {
  if (trace_cut_) return;
  if (bytes.size() <= trace_limit - traced_) {
    trace_buffer_.append(bytes);
    traced_ += bytes.size();
  } else {
    trace_buffer_.append(bytes.substr(0, trace_limit - traced_));
    trace_buffer_.append("\nyvts: the -debug5 trace of this line was cut after 16 MiB\n");
    trace_cut_ = true;
  }
  // Standard error is unbuffered: hand it large pieces.
  if (trace_buffer_.size() >= 1 << 16 || trace_cut_) {
    err_.write(trace_buffer_);
    trace_buffer_.clear();
  }
}

// Writes the entry of every call that reading at x by plain recursion would
// make, in the order it would make them: each call's own entry, then those
// of its look-ahead calls in turn.
void Reader::trace(std::size_t x, bool initial_required, long limit) {
  std::vector<std::pair<std::size_t, bool>> pending = {{x, initial_required}};
  std::vector<std::pair<std::size_t, bool>> calls;
  while (!pending.empty() && !trace_cut_) {
    const auto [y, required] = pending.back();
    pending.pop_back();
    write_trace("yvsyllable(\"");
    write_trace(line_ + y);
    write_trace("\")");
    calls.clear();
    Outcome scratch;
    read_steps(y, required, limit, scratch, [this, &calls](std::size_t z, bool r) {
      calls.emplace_back(z, r);
      return reads_at(z, r);
    });
    pending.insert(pending.end(), calls.rbegin(), calls.rend());
  }
  err_.write(trace_buffer_);
  trace_buffer_.clear();
}

Reading Reader::read_syllable(const char* position, long remaining, bool initial_required) {
  const std::size_t x = static_cast<std::size_t>(position - line_);
  const long limit = std::min(static_cast<long>(x) + remaining, static_cast<long>(length_));
  if (limit != memo_limit_) forget(limit);
  Outcome o;
  if (!in_word(line_[x])) {
    // No spelling begins here: the read fails at once.
  } else if (static_cast<long>(x) < limit) {
    o = outcome(x, limit, 0);
  } else {
    // Nothing after x can be read: no look-ahead is made.
    read_steps(x, false, limit, o, [](std::size_t, bool) { return false; });
  }
  if (settings_.debug5) trace(x, initial_required, limit);
  if (!o.reads || (initial_required && !o.has_initial)) return {};
  std::size_t n = 0;
  for (const char* part : o.parts)
    for (; part != nullptr && *part != '\0'; ++part) syllable_[n++] = *part;
  syllable_[n] = '\0';
  return {syllable_, o.consumed, 1, n};
}

Reading read_nath(const Settings& settings, const char* position) {
  if (*position != settings.nath) return {};
  Spelling_match m;
  if (settings.seox) m = match_spelling(position + 1, seox_nath_table, settings.capon);
  if (m.canonical == nullptr) m = match_spelling(position + 1, nath_table, settings.capon);
  if (m.canonical == nullptr) return {};
  return {m.canonical, m.length + 1, 0, std::strlen(m.canonical)};
}

bool is_boundary(const Settings& settings, const char* position, bool capitals_end,
                 bool at_continues) {
  const char c = *position;
  if (at_continues && c == '@') return false;
  if (!is_letter(c)) return true;
  if (c == settings.delim) return true;
  return capitals_end && is_upper(c);
}

std::size_t letter_run_length(const Settings& settings, const char* position) {
  std::size_t n = 0;
  while (!is_boundary(settings, position + n, false, false)) ++n;
  return n;
}

std::size_t count_capitals(const char* position) {
  std::size_t n = 0;
  while (is_upper(position[n])) ++n;
  return n;
}

}  // namespace yv

#include "reader/reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "data/catalogue.h"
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
  keep_case_ = settings_.capon;
  parts_ = part_automaton.parts[settings_.seox].data();
  if (const Reading_key& key = reading_key(settings_);
      !byte_classes_made_ || key != byte_class_key_) {
    byte_class_key_ = key;
    byte_classes_made_ = true;
    for (std::size_t b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      byte_class_[b] = static_cast<std::uint8_t>(
          (is_boundary(settings_, &c, settings_.capon, true) ? ends_after_vowel : 0) |
          (is_boundary(settings_, &c, settings_.capon, false) ? ends_after_final : 0) |
          (in_word(c) ? word_letter : 0));
    }
  }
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

Reader::Line_view Reader::view(long limit) const {
  return {line_, byte_class_.data(), parts_, limit};
}

// What is known at x, the automaton walked from there the first time.
[[gnu::always_inline]] inline Reader::Outcome& Reader::at(std::size_t x) {
  Outcome& o = memo_[x];
  if (o.stamp != stamp_) o = {walk_part_automaton(line_ + x, keep_case_), 0, stamp_};
  return o;
}

// One read at x, step by step:
//   syllable -> [initial] vowel [final]
// The initial is required only with initial_required; after it the text
// must go on. The syllable has no final when the text ends, a boundary
// follows or a syllable (initial optional) reads right after the vowel;
// otherwise each final table in turn may give a final, kept when the text
// ends after it, a boundary follows, or a syllable with an initial reads
// there. state is the automaton's state at x, state_at(y) gives it at a
// later place, lookahead(y, required) answers for a nested read at y.
// Returns the read's flags.
template <typename State_at, typename Lookahead>
std::uint8_t Reader::read_steps(const Line_view& line, std::size_t x, std::uint8_t state,
                                bool initial_required, State_at&& state_at, Lookahead&& lookahead) {
  auto ends = [&line](std::size_t at, std::uint8_t boundary) {
    return line.limit - static_cast<long>(at) <= 0 ||
           (line.classes[static_cast<unsigned char>(line.text[at])] & boundary) != 0;
  };
  const Syllable_parts* const parts = line.parts;
  std::uint8_t read = 0;
  Part_match vowel = parts[state].vowel;
  std::size_t p = x;
  if (const Part_match initial = parts[state].initial; initial.part != 0) {
    read = has_initial;
    p += initial.length;
    if (ends(p, ends_after_vowel)) return read;
    vowel = parts[state_at(p)].vowel;
  } else if (initial_required) {
    return read;
  }

  if (vowel.part == 0) return read;
  p += vowel.length;
  if (ends(p, ends_after_vowel) || lookahead(p, false)) return read | reads;

  // The look-ahead at p has walked the automaton there.
  const Syllable_parts& after = parts[state_at(p)];
  for (std::uint8_t i = 0; i < after.final_count; ++i) {
    const std::size_t q = p + after.finals[i].length;
    if (ends(q, ends_after_final) || lookahead(q, true))
      return static_cast<std::uint8_t>(read | reads | (i + 1) << final_shift);
  }
  return read;
}

bool Reader::reads_at(std::size_t x, bool initial_required) const {
  const std::uint8_t read = memo_[x].read;
  return (read & reads) != 0 && ((read & has_initial) != 0 || !initial_required);
}

// The flags of a read at x (a position before limit, in a word), worked
// out the first time they are asked for.
std::uint8_t Reader::outcome(std::size_t x, long limit, int depth) {
  Outcome& o = at(x);
  if ((o.read & worked_out) != 0) return o.read;
  if (depth == max_depth) {
    fill(x, limit);
    return memo_[x].read;
  }
  // Look-ahead only ever works out later positions: o stays where it is.
  const std::uint8_t read = read_steps(
      view(limit), x, o.state, false, [this](std::size_t y) { return at(y).state; },
      [this, limit, depth](std::size_t y, bool required) {
        // A known outcome is taken without a call.
        const Outcome& known = memo_[y];
        const std::uint8_t next = known.stamp == stamp_ && (known.read & worked_out) != 0
                                      ? known.read
                                      : outcome(y, limit, depth + 1);
        return (next & reads) != 0 && ((next & has_initial) != 0 || !required);
      });
  o.read = read | worked_out;
  return o.read;
}

// Works out the outcome at x and at every position after it in its word,
// from the last one back, so that each look-ahead finds its answer ready.
void Reader::fill(std::size_t x, long limit) {
  std::size_t top = x;
  while (static_cast<long>(top) < limit && in_word(line_[top])) ++top;
  const Line_view line = view(limit);
  for (std::size_t y = top; y-- > x;) {
    Outcome& o = at(y);
    if ((o.read & worked_out) != 0) continue;
    o.read = read_steps(
                 line, y, o.state, false, [this](std::size_t z) { return at(z).state; },
                 [this](std::size_t z, bool required) { return reads_at(z, required); }) |
             worked_out;
  }
}

[[gnu::always_inline]] inline Reader::Parts Reader::parts_of(std::size_t x, Outcome o) const {
  const Syllable_parts* const parts = parts_;
  const Part_match initial = parts[o.state].initial;
  const std::size_t v = x + initial.length;
  const Part_match vowel = parts[v == x ? o.state : memo_[v].state].vowel;
  const std::size_t f = v + vowel.length;
  const std::size_t final = (o.read >> final_shift) & 3;
  const Part_match last = final == 0 ? Part_match{} : parts[memo_[f].state].finals[final - 1];
  return {{initial, vowel, last}, f - x + last.length};
}

[[gnu::always_inline]] inline std::size_t Reader::spell(const Parts& parts) {
  // Each part is copied whole with the NULs after it; the next overwrites them.
  std::size_t n = 0;
  for (const Part_match part : parts.part) {
    const Part_spelling& spelling = part_automaton.spellings[part.part];
    std::memcpy(syllable_ + n, spelling.text.data(), spelling.text.size());
    n += spelling.length;
  }
  syllable_[n] = '\0';
  return n;
}

int Reader::index_of(const Parts& parts) {
  const std::uint32_t key = std::uint32_t{parts.part[0].part} |
                            std::uint32_t{parts.part[1].part} << 8 |
                            std::uint32_t{parts.part[2].part} << 16;
  Known_syllable& known = known_syllables_[(key * 0x9E3779B1u) >> 22];
  if (known.parts != key) known = {key, find_syllable(std::string_view(syllable_, spell(parts)))};
  return known.index;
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
    read_steps(
        view(limit), y, walk_part_automaton(line_ + y, keep_case_), required,
        [this](std::size_t z) { return at(z).state; },
        [this, &calls](std::size_t z, bool r) {
          calls.emplace_back(z, r);
          return reads_at(z, r);
        });
    pending.insert(pending.end(), calls.rbegin(), calls.rend());
  }
  err_.write(trace_buffer_);
  trace_buffer_.clear();
}

// The outcome at x when it is not known yet. Kept out of read_syllable, so
// that reading a known outcome needs none of the registers this does.
[[gnu::noinline]] Reader::Outcome Reader::work_out(std::size_t x, long limit) {
  if ((byte_class_[static_cast<unsigned char>(line_[x])] & word_letter) == 0) {
    return {};  // no spelling begins here: the read fails at once
  }
  if (static_cast<long>(x) < limit) {
    outcome(x, limit, 0);
    return memo_[x];
  }
  // Nothing after x can be read: what reads is a vowel alone.
  Outcome o;
  o.state = walk_part_automaton(line_ + x, keep_case_);
  o.read = read_steps(
      view(limit), x, o.state, false, [](std::size_t) -> std::uint8_t { return 0; },
      [](std::size_t, bool) { return false; });
  return o;
}

[[gnu::always_inline]] inline Reader::Outcome Reader::read_at(std::size_t x, long remaining,
                                                              bool initial_required) {
  const long limit = std::min(static_cast<long>(x) + remaining, static_cast<long>(length_));
  if (limit != memo_limit_) forget(limit);
  const Outcome& known = memo_[x];
  const Outcome o =
      static_cast<long>(x) < limit && known.stamp == stamp_ && (known.read & worked_out) != 0
          ? known
          : work_out(x, limit);
  if (settings_.debug5) trace(x, initial_required, limit);
  return o;
}

Reading Reader::read_syllable(const char* position, long remaining, bool initial_required) {
  const std::size_t x = static_cast<std::size_t>(position - line_);
  const Outcome o = read_at(x, remaining, initial_required);
  if ((o.read & reads) == 0 || (initial_required && (o.read & has_initial) == 0)) return {};
  const Parts parts = parts_of(x, o);
  return {syllable_, parts.consumed, true, spell(parts)};
}

Indexed_reading Reader::read_index(const char* position, long remaining) {
  const std::size_t x = static_cast<std::size_t>(position - line_);
  const Outcome o = read_at(x, remaining, false);
  if ((o.read & reads) == 0) return {};
  const Parts parts = parts_of(x, o);
  return {parts.consumed, index_of(parts)};
}

Reading read_nath(const Settings& settings, const char* position) {
  if (*position != settings.nath) return {};
  Spelling_match m;
  if (settings.seox) m = match_spelling(position + 1, seox_nath_table, settings.capon);
  if (m.canonical == nullptr) m = match_spelling(position + 1, nath_table, settings.capon);
  if (m.canonical == nullptr) return {};
  return {m.canonical, m.length + 1, false, std::strlen(m.canonical)};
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

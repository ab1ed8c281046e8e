// Latin words among romanized Korean: whether a run of letters is an
// English word that reads better as English than as Korean, so that it
// passes through as text (download, update, I love you) while the runs
// around it are drawn (download wallyo: download, 완료). The English words
// are Debian's wamerican list (english_words.h); the Korean side is the
// syllable model's cost of the run's best reading, as the reading modes
// give it; the hand-made list of conventional spellings (rr.h) wins over
// both.
#ifndef YVTS_LATIN_LATIN_H_
#define YVTS_LATIN_LATIN_H_

#include <optional>
#include <string_view>

namespace yv {

// Whether run (ASCII letters, any case) is a word of the English list, as a
// spell checker takes case: a word listed in small letters matches the run
// in small letters, with a capital first or in all capitals (love, Love,
// LOVE); a word listed with capitals matches itself and itself in all
// capitals (Kim, KIM; OK; GitHub, GITHUB). A run written in parts that
// each begin with a capital after a small letter (YouTube, PowerPoint)
// matches when every part does.
bool is_english_word(std::string_view run);

// Whether run is a word of two to four capitals that the hand-made list of
// -rr does not hold (OK, PC, USB, not JEJU): an abbreviation, text.
bool is_unlisted_capitals(std::string_view run);

// Whether the run, a whole run of letters, reads better as English than
// as Korean, given the Korean model's cost of its best reading (as
// Rr_reader::read or Natural_reader::split give it, in the model's units),
// or that no Korean reading covers it (nullopt). A spelling of the
// hand-made list is never English; a word of two to four capitals that the
// list does not hold always is. The answer depends on the run's
// letters and the cost alone, so a caller may keep it with the word.
// REQUIRES: run holds ASCII letters only.
bool reads_as_english(std::string_view run, std::optional<int> korean_cost);

// Whether run, which reads_as_english keeps as Korean at this cost, is an
// English word all the same, short and cheap as Korean (go, do, i, an,
// but): a word the runs beside it decide. Never a spelling of the
// hand-made list. REQUIRES: run holds ASCII letters only.
bool is_english_and_korean(std::string_view run, std::optional<int> korean_cost);

}  // namespace yv

#endif  // YVTS_LATIN_LATIN_H_

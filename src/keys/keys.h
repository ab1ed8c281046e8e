// Korean typed by the keys of the standard Korean 2-set (dubeolsik)
// keyboard: gksrmf for 한글, as it arrives from a keyboard with no Korean
// input method behind it. The keys of a run are composed into Hangul
// syllables as a Korean input method composes them.
#ifndef YVTS_KEYS_KEYS_H_
#define YVTS_KEYS_KEYS_H_

#include <cstdint>
#include <string_view>
#include <vector>

namespace yv {

// A piece of a run of keys: a composed Hangul syllable (U+AC00..U+D7A3),
// or 0 for keys that compose no syllable (a lone consonant or vowel), which
// pass as the letters typed; letters: the keys it takes (their sum is the
// run's length). Keys that compose no syllable in a row make one piece (of
// at most 255 keys).
struct Keys_piece {
  char32_t syllable;
  std::uint8_t letters;
};

// Replaces out with the pieces of run, its keys composed as the common
// 2-set input methods compose them: a consonant after a vowel is its final
// if it can be one, a second consonant joins it where the pair is a compound
// final, a vowel after a final takes the final (or the compound's last
// consonant) as its initial, a vowel after a vowel joins it where the pair
// is a compound vowel; a capital with no shifted jamo types its small
// letter. A vowel with no consonant before it is a lone vowel; a repeated
// consonant is never its tense form. Any syllable of the 11172 may result.
// Linear in the run.
// REQUIRES: run holds ASCII letters only, of either case.
void read_keys(std::string_view run, std::vector<Keys_piece>& out);

}  // namespace yv

#endif  // YVTS_KEYS_KEYS_H_

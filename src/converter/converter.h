// The line converter: cuts a line into pieces (syllables, Shift-JIS
// characters, KS escapes, letter runs, single characters), switches the
// romanized mode at the mode strings, and hands every piece to the band
// writer.
#ifndef YVTS_CONVERTER_CONVERTER_H_
#define YVTS_CONVERTER_CONVERTER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "band/band.h"
#include "io/io.h"
#include "settings/settings.h"
#include "reader/reader.h"

namespace yv {

// The pieces a run of letters was cut into, kept to convert it again.
struct Word_piece {
  std::uint8_t offset = 0;  // of a letter run in the word
  std::uint8_t length = 0;  // of the letter run or the spelling
  bool syllable = false;
  bool drawable = false;
  std::int16_t index = -1;  // of the syllable in the catalogue
  std::array<char, 8> spelling{};
};

struct Cached_word {
  static constexpr std::size_t max_letters = 24;
  static constexpr int max_pieces = 12;
  std::uint8_t length = 0;    // 0: no word
  std::uint8_t settings = 0;  // capon and seox, which the pieces depend on
  std::uint8_t piece_count = 0;
  bool ends_with_syllable = false;
  std::array<char, max_letters> letters{};
  std::array<Word_piece, max_pieces> pieces{};
};

// Everything a yvts run works on.
struct Converter {
  static constexpr std::size_t word_slots = 4096;

  Converter(Sink& out, Sink& err) : err(err), band(out), reader(settings, err) {}

  Settings settings;
  Sink& err;
  Band band;
  Reader reader;
  // Whether a capitalised run reads as syllables from each position of the
  // line (-1 not known yet; empty until a line needs it), so that checking a
  // run at every position of it costs no more than reading it once.
  std::vector<signed char> capital_run_reads;
  // The words converted last, by a hash of their letters (empty until used);
  // use_word_cache false reads every word afresh.
  std::vector<Cached_word> words;
  bool use_word_cache = true;
};

// Converts one line: text without its line feed, length bytes, a NUL after
// them. With translate false the line is written unchanged. No text is the
// end of input: whatever the band holds is written.
void convert_line(Converter& c, const char* text, std::size_t length, bool translate);

// Hands one piece to the band writer (when the output switch is on) and
// echoes it to err under debug2. no_text is the end of input.
void emit(Converter& c, std::string_view text, bool is_syllable, bool drawable, bool translate);

// emit for a syllable whose catalogue index (or -1) is known already.
void emit_syllable(Converter& c, std::string_view spelling, int index, bool drawable);

}  // namespace yv

#endif  // YVTS_CONVERTER_CONVERTER_H_

// The line converter: cuts a line into pieces (syllables, Shift-JIS
// characters, KS escapes, letter runs, single characters), switches the
// romanized mode at the mode strings, and hands every piece to the band
// writer.
#ifndef YVTS_CONVERTER_CONVERTER_H_
#define YVTS_CONVERTER_CONVERTER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "band/band.h"
#include "converter/fast_path.h"
#include "io/io.h"
#include "keys/keys.h"
#include "latin/text_spans.h"
#include "natural/natural.h"
#include "reader/reader.h"
#include "rr/rr.h"
#include "settings/settings.h"

namespace yv {

// What a run of letters read as a whole is to -latin by itself, for the
// runs beside it: Korean; English (text); both an English word and Korean
// that reads cheaply enough (go, do, i), which its neighbours decide; or
// none of these (a hyphenated word, a run the rule does not weigh).
enum class Run_kind : std::uint8_t { korean, english, ambiguous, other };

// Everything a yvts run works on.
struct Converter {
  Converter(Sink& out, Sink& err);

  Settings settings;
  Sink& err;
  Band band;
  Reader reader;
  // The reader and the answers below are started on a line when it first
  // needs them: lines of words seen before need neither.
  bool line_started = false;
  // Whether a capitalised run reads as syllables from each position of the
  // line (-1 not known yet), so that checking a run at every position of
  // it costs no more than reading it once.
  std::vector<signed char> capital_run_reads;
  // Where -latin is on: the spans of the line that stay text (web and
  // e-mail addresses, handles, paths), found before the line is converted.
  std::vector<Text_span> text_spans;
  // The cache of the converter's answers for runs of letters.
  Fast_path fast;
  // The natural reading mode's splitter and the last run's syllables.
  Natural_reader natural;
  std::vector<Natural_syllable> natural_syllables;
  // The readings of whole runs, the Revised Romanization and the keys of a
  // Korean keyboard, and the last run's pieces.
  Rr_reader rr;
  std::vector<Rr_syllable> rr_syllables;
  std::vector<Keys_piece> keys_pieces;
  // The letters of a hyphenated word, without its hyphens, and the
  // syllables its parts read as.
  std::string joined;
  std::vector<Rr_syllable> joined_syllables;
  // The kind of the last run read as a whole; and whether runs are read
  // as by themselves, their neighbours unseen (the fast path learning a
  // word, which it keeps for wherever the word comes again).
  Run_kind run_kind = Run_kind::other;
  bool context_free = false;
  // Text in the input's encoding as the output writes it.
  std::string recoded;
  // When a document is written: the text as read, each piece as it is
  // handed to the band, a syllable in Hangul and text as it stands.
  std::string* text_as_read = nullptr;
  // A line passed unconverted keeps its bytes, whatever the output's
  // encoding: it was found to be UTF-8, where no word named the input's
  // encoding.
  bool unconverted_as_read = false;
};

// Converts one line: text without its line feed, length bytes, a NUL after
// them. With translate false the line is written unchanged.
void convert_line(Converter& c, const char* text, std::size_t length, bool translate);

// The end of input: whatever the band holds is written.
void end_input(Converter& c);

// The text of the input as the output writes it: the same bytes when both
// have one encoding, else by the CP932 mapping (a character Shift-JIS lacks
// as 〓). Valid until the next call.
std::string_view as_output(Converter& c, std::string_view text);

// Notes a syllable piece in the text as read (when it is noted): in
// Hangul when it is drawn as a syllable, else as its spelling.
void note_syllable_as_read(Converter& c, std::string_view spelling, int index, bool drawable);

// Hands one piece to the band writer (when the output switch is on) and
// echoes it to err under debug2, an unconverted one excepted.
void emit(Converter& c, std::string_view text, Piece kind);

// emit for a piece a reading gives with its index: a syllable of
// composed_index is drawn by the composition rule.
void emit_read(Converter& c, std::string_view text, Piece kind, int index);

}  // namespace yv

#endif  // YVTS_CONVERTER_CONVERTER_H_

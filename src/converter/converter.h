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
#include "converter/word_table.h"
#include "io/io.h"
#include "natural/natural.h"
#include "reader/reader.h"
#include "settings/settings.h"

namespace yv {

// A piece of a line as the fast path cuts it, before it is placed: a run
// of letters and the text after it, or text alone.
struct Fast_token {
  enum Kind : std::uint8_t {
    word,  // a run of letters, and the text run after it (maybe none)
    text,  // a text run
    lead,  // a Shift-JIS lead byte and the byte after it (if any)
    tab,   // a tab, or a lead byte and a tab
  } kind;
  // A delim character begins the text run: it is skipped when the word
  // before it ends with a syllable.
  bool delim_first;
  std::uint8_t bytes;  // of a lead byte's character or a tab
  std::uint32_t at;    // where the token starts in the line
  std::uint32_t letters;
  // The text run: bytes that are each one piece of text, every blank two
  // columns wide and every other byte one; and its blanks.
  std::uint32_t run_at;
  std::uint32_t run_bytes;
  std::uint32_t run_blanks;
  Word_table::Key key;        // of a word short enough to keep
  const Word_table::Word* w;  // the word's entry in the word table, when kept
};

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
  // Words converted before, laid out for the band; and the band they are
  // laid out in, which is never written.
  Word_table words;
  Sink scratch_out;
  Band scratch;
  std::array<char, laid_room> scratch_storage;
  // Room for the cuts of a word laid out or placed in parts: kept here, as
  // zeroing it on the stack each time shows in the time a word takes.
  std::array<Laid_cut, Word_table::max_pieces> cut_room;
  // The pieces of the line the fast path cuts: room for one a byte of the
  // longest line so far.
  std::unique_ptr<Fast_token[]> tokens;
  std::size_t token_room = 0;
  // The fast path's classes of bytes, and the settings they are made for.
  std::array<std::array<std::uint8_t, 256>, 4> byte_classes{};
  std::uint32_t byte_classes_key = 0;
  // false: every line goes the reference way, piece by piece.
  bool use_fast_path = true;
  // The natural reading mode's splitter and the last run's syllables.
  Natural_reader natural;
  std::vector<Natural_syllable> natural_syllables;
};

// Converts one line: text without its line feed, length bytes, a NUL after
// them. With translate false the line is written unchanged. No text is the
// end of input: whatever the band holds is written.
void convert_line(Converter& c, const char* text, std::size_t length, bool translate);

// Hands one piece to the band writer (when the output switch is on) and
// echoes it to err under debug2. no_text is the end of input.
void emit(Converter& c, std::string_view text, bool is_syllable, bool drawable, bool translate);

// What follows is for the fast path, which converts lines the same way.

// Converts the translated line from byte start, piece by piece, to its end
// (the line end is not part of it), or with to_blank only to the first
// blank that begins a piece after start, where the fast path may take
// over. Returns where it stopped.
std::size_t convert_from(Converter& c, const char* line, std::size_t length, std::size_t start,
                         bool to_blank = false);

// How a run of letters was placed: its pieces and whether the last is a
// syllable; when cuts were asked for, the cut after each piece but the
// last (as many as a kept word may have), which pieces are glyphs, and
// whether every cut fit.
struct Run_placed {
  int pieces = 0;
  bool ends_with_syllable = false;
  bool cuts_fit = true;
  std::uint32_t glyphs = 0;
  std::array<Laid_cut, Word_table::max_pieces> cut{};
};

// Reads the run of letters at line[start], letters long, up to a non-letter
// that is not "@" (the delim and nath characters and the start of the
// yvoff string being no letters), and places its pieces into band as emit
// does with the output on and no echo. cuts: record the cuts, for a
// scratch band only.
Run_placed place_letter_run(Converter& c, Band& band, const char* line, std::size_t length,
                            std::size_t start, std::size_t letters, bool cuts = false);

// The pieces of the run of letters that place_letter_run would place, when
// each is a catalogue syllable drawn as its glyph: their syllable indices
// in glyphs, and how many there are. -1 when a piece is not, or there are
// more than glyphs holds.
int letter_run_glyphs(Converter& c, const char* line, std::size_t length, std::size_t start,
                      std::size_t letters, std::span<std::int16_t, Word_table::max_pieces> glyphs);

// Places a syllable piece into band as emit does with the output on.
void place_syllable(Band& band, std::string_view spelling, int index, bool drawable);

// Whether the delim character stands at p, with left bytes there.
bool delim_at(const Settings& s, const char* p, std::size_t left);

// Whether a KS escape stands at p: "<ks:" and two hex numbers as scanf
// reads them; the closing ">" is not required.
bool is_ks_escape(const char* p);

}  // namespace yv

#endif  // YVTS_CONVERTER_CONVERTER_H_

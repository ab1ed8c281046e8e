// The piece-by-piece converter: a line cut into pieces (syllables,
// Shift-JIS characters, KS escapes, letter runs, single characters) handed
// to emit, and the steps of it that the fast path takes too: the fast path
// keeps their answers for runs of letters, and hands them what it does not
// cut itself, so both give the same bytes.
#ifndef YVTS_CONVERTER_PIECES_H_
#define YVTS_CONVERTER_PIECES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "band/band.h"
#include "band/laid_run.h"
#include "converter/word_table.h"
#include "settings/settings.h"

namespace yv {

struct Converter;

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

// The index a reading gives a syllable outside the catalogue that it
// draws by the composition rule, in Shift-JIS as in UTF-8.
inline constexpr int composed_index = -2;

// Places a syllable piece into band as emit does with the output on; a
// drawable one of composed_index by the composition rule.
void place_syllable(Band& band, std::string_view spelling, int index, bool drawable);

// Whether runs of letters joined by the delim character make one word,
// which -latin decides whole (sa-rang, Wi-Fi): under the readings of whole
// runs with -latin on (and letters read, not -hangul's text), when the
// delim character is no letter, blank or
// byte of a longer character. At most max_joined_parts runs make one word;
// the converter reads a longer chain run by run.
bool delim_joins_words(const Settings& s);
inline constexpr std::size_t max_joined_parts = 8;

// Whether a run that is both an English word and Korean (go, do, i) is
// decided by the runs beside it, one blank apart: where hyphenated words
// are decided whole (delim_joins_words). The neighbourhood reaches the run
// on each side and past those that are both too, up to neighbour_reach
// runs a side.
bool neighbours_count(const Settings& s);
inline constexpr int neighbour_reach = 3;

// Whether the delim character stands at p, with left bytes there.
bool delim_at(const Settings& s, const char* p, std::size_t left);

// Whether a KS escape stands at p, as sscanf's "<ks:%02x%02x>" finds one:
//   escape:  "<ks:" number number        (the closing ">" is not required)
//   number:  space* field
//   field:   one or two bytes read as a hexadecimal number: one or two hex
//            digits, a sign and a digit ("+1", "-a"), or "0x" (zero)
//   space:   " ", "\t", "\n", "\v", "\f" or "\r"
// The numbers are not used: the escape passes through as its 9 bytes.
bool is_ks_escape(const char* p);

}  // namespace yv

#endif  // YVTS_CONVERTER_PIECES_H_

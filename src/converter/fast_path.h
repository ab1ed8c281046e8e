// The fast path: converts a line as the piece-by-piece converter does, in one
// pass, without reading words it has seen before. It is a cache of the
// piece-by-piece converter's answers, which stays the reference: the output
// is the same byte for byte.
//
// Most of a text is words seen before, blanks and punctuation. The fast
// path cuts the line once, with a table of byte classes. A run of letters
// converts the same wherever it stands under the same reading key
// (settings.h), so each run is read and laid out for the band once, kept
// in the word table under the key's number, and placed in one step when it
// comes again (in parts, cut where its pieces end, when the band is
// written inside it); blanks and other single characters are placed
// directly, a blank after a word with the word.
// The mode strings switch the classes. Whatever else the line holds (a KS
// escape, an escaped letter, "@", a line feed, a UTF-8 character) hands
// the line up to the next blank to the piece-by-piece converter.
#ifndef YVTS_CONVERTER_FAST_PATH_H_
#define YVTS_CONVERTER_FAST_PATH_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "band/band.h"
#include "band/laid_run.h"
#include "converter/word_table.h"
#include "io/io.h"
#include "settings/settings.h"

namespace yv {

struct Converter;

class Fast_path {
 public:
  Fast_path();
  ~Fast_path();
  Fast_path(const Fast_path&) = delete;
  Fast_path& operator=(const Fast_path&) = delete;

  // Whether a line may go the fast way under these settings: when every run
  // of letters converts alike wherever it stands (neither the delim nor the
  // nath character nor the start of the yvoff string a letter, and no mode
  // string empty unless both are) and pieces need not be echoed or traced
  // (no debug2, no debug5, the output on).
  static bool takes(const Settings& s);

  // Converts the translated line text (length bytes, a NUL after them),
  // but not its line end. REQUIRES: takes(c.settings).
  void convert_line(Converter& c, const char* text, std::size_t length);

  // false: every line goes the piece-by-piece way.
  bool enabled = true;
  // Lines converted this way: tests check that the fast way is taken.
  std::size_t lines() const { return lines_; }

 private:
  struct Token;
  struct Byte_classes;
  enum class Words_cut;

  // Numbers the reading key of the settings (the number is a kept word's
  // key), and makes the byte classes for it.
  void note_reading_key(const Settings& s);
  Byte_classes byte_classes() const;
  Token& start_token(std::size_t& count, int kind, std::size_t at);
  const Word_table::Word* learn_word(Converter& c, const char* line, std::size_t length,
                                     std::size_t start, const Word_table::Key& key);
  std::size_t cut_line(Converter& c, const Byte_classes& classes, const char* text,
                       std::size_t length, std::size_t p, std::size_t& count, bool& stopped,
                       bool& full);
  Words_cut cut_words(const Settings& s, const std::uint8_t* romanized, const char* text,
                      std::size_t length, std::size_t& p, std::size_t& count, Token*& run);
  static bool goes_whole(const Converter& c);
  void look_up_words(std::size_t count);
  // Inlined into place_tokens, which calls it for every word.
  [[gnu::always_inline]] inline const Word_table::Word* word_of(Converter& c, Token& t,
                                                                const char* text,
                                                                std::size_t length,
                                                                std::uint32_t generation);
  std::uint8_t neighbour_kind(Converter& c, std::size_t i, std::size_t count, const char* text,
                              std::size_t length, bool left, std::uint32_t generation);
  int decided_by_neighbours(Converter& c, std::size_t i, std::size_t count, const char* text,
                            std::size_t length, std::uint32_t generation);
  bool place_tokens(Converter& c, std::size_t count, const char* text, std::size_t length,
                    bool& handed_over);

  // Words converted before, laid out for the band; and the band they are
  // laid out in, which is never written.
  Word_table words_;
  Sink scratch_out_;
  Band scratch_;
  std::array<char, laid_room> scratch_storage_;
  // Room for the cuts of a word laid out or placed in parts: kept here, as
  // zeroing it on the stack each time shows in the time a word takes.
  std::array<Laid_cut, Word_table::max_pieces> cut_room_;
  // The pieces of the line being cut: room for one a byte of the longest
  // line so far, up to max_tokens; a cut stops at token_limit_ of them.
  static constexpr std::size_t max_tokens = 4096;
  std::unique_ptr<Token[]> tokens_;
  std::size_t token_room_ = 0;
  std::size_t token_limit_ = 0;
  // The reading keys met, numbered by their place (below 32, as a kept
  // word stores the number in 5 bits); the current one's number; and the
  // classes of bytes made for it: of romanized mode and outside it, and
  // what each byte is when it begins no mode string.
  static constexpr std::size_t max_reading_keys = 32;
  std::vector<Reading_key> reading_keys_;
  std::uint8_t reading_ = 0;
  // Whether runs joined by the delim character make one word under it, and
  // whether the runs beside a word may decide it.
  bool joins_ = false;
  bool neighbours_ = false;
  std::array<std::array<std::uint8_t, 256>, 4> classes_{};
  std::size_t lines_ = 0;
};

}  // namespace yv

#endif  // YVTS_CONVERTER_FAST_PATH_H_

// The word table: the runs of letters a run of yvts has converted, each kept
// laid out for the band, so that a word seen again is placed in one step
// instead of being read and placed piece by piece.
#ifndef YVTS_CONVERTER_WORD_TABLE_H_
#define YVTS_CONVERTER_WORD_TABLE_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string_view>

#include "band/band.h"
#include "band/laid_run.h"

namespace yv {

class Word_table {
 public:
  static constexpr std::size_t max_letters = 24;
  // A word has a piece for each letter at most.
  static constexpr int max_pieces = static_cast<int>(max_letters);

  // A word's letters in three 8-byte chunks, the number of the reading key
  // it is read under (below 32), and their hash.
  struct Key {
    std::uint64_t chunk[3];
    std::uint32_t hash;
    std::uint8_t length;
    std::uint8_t reading;
  };

  // A word as kept, in 8-byte units of a block:
  //
  //   bytes              what
  //   24                 the Word below: its layout, its length, and the
  //                      number of its reading key, its kind and
  //                      ends_with_syllable_bit
  //   8 * chunk_count()  its key's chunks, its letters with zeros after them
  //   storage_bytes()    its laid rows' bytes, one row after another
  //   4                  glyphs(): a bit for each piece that is a glyph
  //   1                  the number of cuts, with columns_only_bit when every
  //                      offset of every cut is its column (as for glyphs in
  //                      Shift-JIS)
  //   7 or 1 a cut       the cuts after its pieces but the last, or their
  //                      columns alone
  //   0 to 7             padding to the next word; at least 16 bytes follow
  //                      the Word, as its second chunk's place is read for
  //                      every word
  //
  // Only the first three are read for a word that the band is not written
  // inside. write() puts a word down, bytes_for() says how much it takes,
  // and the readers below take it apart.
  struct alignas(8) Word {
    Laid_run run;
    std::uint8_t length;
    // The number of the reading key the word was read under, in the two
    // bits above it the word's kind (what its neighbours may make of it:
    // a number the converter gives), and in the top bit whether it ends
    // with a syllable.
    std::uint8_t read;
    static constexpr std::uint8_t reading_mask = 0x1F;
    static constexpr int kind_shift = 5;
    static constexpr std::uint8_t ends_with_syllable_bit = 0x80;

    bool ends_with_syllable() const { return (read & ends_with_syllable_bit) != 0; }
    std::uint8_t reading() const { return read & reading_mask; }
    std::uint8_t kind() const { return (read >> kind_shift) & 3; }
    const std::uint64_t* chunks() const { return reinterpret_cast<const std::uint64_t*>(this + 1); }
    const char* storage() const { return reinterpret_cast<const char*>(chunks() + chunk_count()); }
    std::size_t storage_bytes() const {
      std::size_t n = 0;
      for (std::uint8_t l : run.length) n += l;
      return n;
    }
    std::uint32_t glyphs() const {
      std::uint32_t g;
      std::memcpy(&g, storage() + storage_bytes(), sizeof g);
      return g;
    }
    // The cuts, in room.
    std::span<const Laid_cut> cuts(std::array<Laid_cut, max_pieces>& room) const {
      const char* at = storage() + storage_bytes() + sizeof(std::uint32_t);
      const auto count = static_cast<std::uint8_t>(*at);
      const std::size_t n = count & ~columns_only_bit;
      if ((count & columns_only_bit) == 0) {
        std::memcpy(room.data(), at + 1, n * sizeof(Laid_cut));
      } else {
        for (std::size_t i = 0; i < n; ++i) {
          room[i].column = static_cast<std::uint8_t>(at[1 + i]);
          room[i].offset.fill(room[i].column);
        }
      }
      return {room.data(), n};
    }
    static constexpr std::uint8_t columns_only_bit = 0x80;
    std::size_t chunk_count() const { return chunks_for(length); }
    static std::size_t chunks_for(std::size_t length) { return (length + 7) / 8; }

    // Whether a word's cuts are kept as their columns alone.
    static bool columns_only(std::span<const Laid_cut> cuts) {
      for (const Laid_cut& cut : cuts)
        for (std::uint8_t offset : cut.offset)
          if (offset != cut.column) return false;
      return true;
    }
    // The bytes a word takes, padding included; columns: columns_only(cuts).
    static std::size_t bytes_for(std::size_t length, std::size_t storage,
                                 std::span<const Laid_cut> cuts, bool columns) {
      const std::size_t tail =
          sizeof(std::uint32_t) + 1 + cuts.size() * (columns ? 1 : sizeof(Laid_cut));
      const std::size_t after = std::max<std::size_t>(8 * chunks_for(length) + storage + tail, 16);
      return (sizeof(Word) + after + 7) & ~std::size_t{7};
    }
    // Puts a word down at at, bytes_for() bytes.
    static Word* write(char* at, const Key& key, bool ends_with_syllable, const Laid_run& run,
                       std::string_view storage, std::span<const Laid_cut> cuts, bool columns,
                       std::uint32_t glyphs, std::uint8_t kind) {
      auto* w = new (at)
          Word{run, key.length,
               static_cast<std::uint8_t>(key.reading | kind << kind_shift |
                                         (ends_with_syllable ? ends_with_syllable_bit : 0))};
      char* to = at + sizeof(Word);
      const std::size_t chunks = chunks_for(key.length);
      std::memset(to, 0, 16);
      std::memcpy(to, key.chunk, 8 * chunks);
      to += 8 * chunks;
      if (!storage.empty()) std::memcpy(to, storage.data(), storage.size());
      to += storage.size();
      std::memcpy(to, &glyphs, sizeof glyphs);
      to += sizeof glyphs;
      *to++ = static_cast<char>(cuts.size() | (columns ? columns_only_bit : 0));
      if (columns) {
        for (const Laid_cut& cut : cuts) *to++ = static_cast<char>(cut.column);
      } else if (!cuts.empty()) {
        std::memcpy(to, cuts.data(), cuts.size() * sizeof(Laid_cut));
      }
      return w;
    }
  };
  static_assert(sizeof(Word) == 24);

  Word_table() = default;
  Word_table(const Word_table&) = delete;
  Word_table& operator=(const Word_table&) = delete;

  // The key of the word of length letters; before bytes before letters and
  // after bytes from letters on may be read.
  // REQUIRES: 1 <= length <= max_letters, length <= after.
  static Key make_key(const char* letters, std::size_t length, std::size_t before,
                      std::size_t after, std::uint8_t reading);

  // The hash of a key's chunks, length and reading key's number.
  static std::uint32_t hash_of(const std::uint64_t (&chunk)[3], std::size_t length,
                               std::uint8_t reading);

  // The word with this key, or null.
  const Word* find(const Key& key) const;

  // The lookup in steps, so that the lookups of a line's words wait on
  // memory together: prefetch asks for the key's slot, candidate reads it
  // and names the word it points to (which may be another with the same
  // hash), and is_word tells.
  void prefetch(const Key& key) const {
    if (slots_) __builtin_prefetch(&slots_[key.hash & (slot_count_ - 1)]);
  }
  const Word* candidate(const Key& key) const;
  static bool is_word(const Word& w, const Key& key);

  // Counts the times the table dropped its words: a word it gave before
  // is gone once this changes.
  std::uint32_t generation() const { return generation_; }

  // Keeps a word: its layout, the bytes of its laid rows, the cuts after
  // its pieces but the last, which pieces are glyphs, and its kind (0 to 3).
  // When the table is full every word is dropped first, so it never holds
  // more than a few megabytes, however many words the input has.
  const Word* add(const Key& key, bool ends_with_syllable, const Laid_run& run,
                  std::string_view storage, std::span<const Laid_cut> cuts, std::uint32_t glyphs,
                  std::uint8_t kind = 0);

  // Drops every word.
  void clear();

 private:
  // The slots start as many as a long document needs, and double as words
  // come (before three in four are taken), up to max_slot_count; the words
  // go into blocks taken one at a time, up to max_blocks. Once either is
  // full every word is dropped. A word never moves while it is kept. Slots
  // are taken zeroed, which at this size the allocator leaves to the
  // system: only the pages that words fall on are ever touched.
  static constexpr std::size_t first_slot_count = std::size_t{1} << 15;
  static constexpr std::size_t max_slot_count = std::size_t{1} << 16;
  static constexpr int block_bits = 16;
  static constexpr std::size_t block_bytes = std::size_t{1} << block_bits;
  static constexpr std::size_t max_blocks = 64;  // 4 MiB

  struct Free {
    void operator()(void* p) const { std::free(p); }
  };

  // Makes room for a word of bytes: more slots, another block, or none.
  void make_room(std::size_t bytes);
  void place_in_slot(std::uint32_t hash, std::size_t place);
  // The first slot from s on that holds the hash's tag or is empty.
  std::size_t probe(std::uint32_t hash, std::size_t s) const;
  const Word* word_at(std::uint32_t slot) const {
    const std::size_t place = 8 * ((slot & place_mask) - 1);
    return reinterpret_cast<const Word*>(blocks_[place >> block_bits].get() +
                                         (place & (block_bytes - 1)));
  }

  // A slot: the top bits of the hash (its tag), then the word's place in
  // 8-byte units plus 1 (the block's number, then where in it); 0 when
  // empty. Four bytes, so that the slots of a long document stay in a
  // core's cache beside the words.
  static constexpr int place_bits = 20;
  static constexpr std::uint32_t place_mask = (std::uint32_t{1} << place_bits) - 1;
  static constexpr std::uint32_t tag_mask = ~place_mask;
  static_assert(max_blocks * block_bytes / 8 < place_mask);
  // A slot's number takes low bits of the hash, its tag the others.
  static_assert(max_slot_count <= (std::size_t{1} << place_bits));
  std::unique_ptr<std::uint32_t[], Free> slots_;
  std::size_t slot_count_ = 0;
  std::array<std::unique_ptr<char[], Free>, max_blocks> blocks_;
  std::size_t block_count_ = 0;
  std::size_t block_used_ = block_bytes;  // of the last block
  std::size_t words_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace yv

#endif  // YVTS_CONVERTER_WORD_TABLE_H_

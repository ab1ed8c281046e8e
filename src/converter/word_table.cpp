#include "converter/word_table.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace yv {

namespace {

std::uint64_t load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

}  // namespace

// The chunks hold the word's letters from the first, eight a chunk, and
// zeros after them. Where 16 bytes can be read from the word on, or up to
// its end, the first two chunks come from one window of 16 bytes, with no
// branch on the length.
Word_table::Key Word_table::make_key(const char* letters, std::size_t length, std::size_t before,
                                     std::size_t after, std::uint8_t reading) {
  __extension__ using Window = unsigned __int128;
  Key k{};
  k.length = static_cast<std::uint8_t>(length);
  k.reading = reading;
  const std::size_t first_two = std::min<std::size_t>(length, 16);
  Window window;
  if (after >= 16) {
    std::memcpy(&window, letters, 16);
    // Only the word's bytes: the top 16 - first_two are dropped.
    window = first_two == 16 ? window : window & ((Window{1} << (8 * first_two)) - 1);
  } else if (before + first_two >= 16) {
    std::memcpy(&window, letters + first_two - 16, 16);
    window >>= 8 * (16 - first_two);
  } else {
    char bytes[16] = {};
    std::memcpy(bytes, letters, first_two);
    std::memcpy(&window, bytes, 16);
  }
  k.chunk[0] = static_cast<std::uint64_t>(window);
  k.chunk[1] = static_cast<std::uint64_t>(window >> 64);
  if (length > 16) {
    char bytes[8] = {};
    std::memcpy(bytes, letters + 16, std::min<std::size_t>(length - 16, 8));
    k.chunk[2] = load8(bytes);
  }
  k.hash = hash_of(k.chunk, length, reading);
  return k;
}

std::uint32_t Word_table::hash_of(const std::uint64_t (&chunk)[3], std::size_t length,
                                  std::uint8_t reading) {
  std::uint64_t h = (length | std::uint64_t{reading} << 8) * 0x9E3779B97F4A7C15u;
  h ^= chunk[0] * 0xC2B2AE3D27D4EB4Fu;
  h ^= chunk[1] * 0x165667B19E3779F9u;
  h ^= chunk[2] * 0x27D4EB2F165667C5u;
  h ^= h >> 29;
  h *= 0x94D049BB133111EBu;
  return static_cast<std::uint32_t>(h >> 32);
}

// The second chunk is compared whatever the length, and left out by a mask
// where the word has none: its place then holds the word's first row bytes.
bool Word_table::is_word(const Word& w, const Key& key) {
  const std::uint64_t* chunk = w.chunks();
  const std::uint64_t second = key.length > 8 ? ~std::uint64_t{0} : 0;
  const bool same = (w.length == key.length) & (w.reading() == key.reading) &
                    (((chunk[0] ^ key.chunk[0]) | ((chunk[1] ^ key.chunk[1]) & second)) == 0);
  return same && (key.length <= 16 || chunk[2] == key.chunk[2]);
}

std::size_t Word_table::probe(std::uint32_t hash, std::size_t s) const {
  const std::uint32_t tag = hash & tag_mask;
  for (;; s = (s + 1) & (slot_count_ - 1)) {
    const std::uint32_t slot = slots_[s];
    if (slot == 0 || (slot & tag_mask) == tag) return s;
  }
}

const Word_table::Word* Word_table::candidate(const Key& key) const {
  if (!slots_) return nullptr;
  const std::uint32_t slot = slots_[probe(key.hash, key.hash & (slot_count_ - 1))];
  return slot != 0 ? word_at(slot) : nullptr;
}

const Word_table::Word* Word_table::find(const Key& key) const {
  if (!slots_) return nullptr;
  for (std::size_t s = probe(key.hash, key.hash & (slot_count_ - 1)); slots_[s] != 0;
       s = probe(key.hash, (s + 1) & (slot_count_ - 1))) {
    const Word* w = word_at(slots_[s]);
    if (is_word(*w, key)) return w;
  }
  return nullptr;
}

void Word_table::clear() {
  if (slot_count_ > 0) std::memset(slots_.get(), 0, slot_count_ * sizeof slots_[0]);
  // The blocks stay, to be filled again from the first.
  block_count_ = std::min<std::size_t>(block_count_, 1);
  block_used_ = 0;
  words_ = 0;
  ++generation_;
}

void Word_table::place_in_slot(std::uint32_t hash, std::size_t place) {
  std::size_t s = hash & (slot_count_ - 1);
  while (slots_[s] != 0) s = (s + 1) & (slot_count_ - 1);
  slots_[s] = (hash & tag_mask) | static_cast<std::uint32_t>(place / 8 + 1);
}

void Word_table::make_room(std::size_t bytes) {
  if (!slots_) {
    slots_.reset(static_cast<std::uint32_t*>(std::calloc(first_slot_count, sizeof(std::uint32_t))));
    if (!slots_) throw std::bad_alloc();
    slot_count_ = first_slot_count;
  }
  if (4 * (words_ + 1) > 3 * slot_count_) {
    if (slot_count_ == max_slot_count) {
      clear();
    } else {
      // Twice the slots, and every word put into them from its hash, which
      // its key gives again: a slot keeps only the hash's tag.
      std::unique_ptr<std::uint32_t[], Free> old = std::move(slots_);
      const std::size_t old_count = slot_count_;
      slot_count_ *= 2;
      slots_.reset(static_cast<std::uint32_t*>(std::calloc(slot_count_, sizeof(std::uint32_t))));
      if (!slots_) throw std::bad_alloc();
      for (std::size_t s = 0; s < old_count; ++s) {
        if (old[s] == 0) continue;
        const Word* w = word_at(old[s]);
        std::uint64_t chunk[3] = {};
        std::memcpy(chunk, w->chunks(), 8 * w->chunk_count());
        place_in_slot(hash_of(chunk, w->length, w->reading()), 8 * ((old[s] & place_mask) - 1));
      }
    }
  }
  if (block_used_ + bytes <= block_bytes) return;
  if (block_count_ == max_blocks) clear();
  if (block_used_ + bytes > block_bytes || block_count_ == 0) {
    // The next block, taken when first needed and kept from then on.
    std::unique_ptr<char[], Free>& block = blocks_[block_count_];
    // A laid run's last piece may be read past the last word's end.
    if (!block) block.reset(static_cast<char*>(std::malloc(block_bytes + Laid_run::copy_unit)));
    if (!block) throw std::bad_alloc();
    ++block_count_;
    block_used_ = 0;
  }
}

const Word_table::Word* Word_table::add(const Key& key, bool ends_with_syllable,
                                        const Laid_run& run, std::string_view storage,
                                        std::span<const Laid_cut> cuts, std::uint32_t glyphs,
                                        std::uint8_t kind) {
  static_assert(alignof(Laid_cut) == 1);
  const bool columns = Word::columns_only(cuts);
  const std::size_t bytes = Word::bytes_for(key.length, storage.size(), cuts, columns);
  if (bytes > block_bytes || cuts.size() > max_pieces || key.reading > Word::reading_mask ||
      kind > 3)
    return nullptr;
  make_room(bytes);
  char* at = blocks_[block_count_ - 1].get() + block_used_;
  const Word* w =
      Word::write(at, key, ends_with_syllable, run, storage, cuts, columns, glyphs, kind);
  place_in_slot(key.hash, ((block_count_ - 1) << block_bits) + block_used_);
  block_used_ += bytes;
  ++words_;
  return w;
}

}  // namespace yv

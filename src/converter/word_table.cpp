#include "converter/word_table.h"

#include <cstring>
#include <new>

namespace yv {

namespace {

std::uint64_t load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

std::uint64_t load4(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

constexpr std::size_t align8(std::size_t n) { return (n + 7) & ~std::size_t{7}; }

}  // namespace

// The chunks read only bytes of the word: a short word is packed from
// loads that overlap, a long one ends with the 8 bytes before its end.
// Given the length, the chunks still tell every word from every other.
Word_table::Key Word_table::make_key(const char* letters, std::size_t length,
                                     std::uint8_t settings) {
  Key k{};
  k.length = static_cast<std::uint8_t>(length);
  k.settings = settings;
  const char* p = letters;
  if (length >= 8) {
    k.chunk[0] = load8(p);
    if (length > 8) k.chunk[1] = load8(p + (length > 16 ? 16 : length) - 8);
    if (length > 16) k.chunk[2] = load8(p + length - 8);
  } else if (length >= 4) {
    k.chunk[0] = load4(p) | load4(p + length - 4) << 32;
  } else {
    k.chunk[0] = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[length / 2]) << 8 |
                 static_cast<unsigned char>(p[length - 1]) << 16;
  }
  std::uint64_t h = (length | std::uint64_t{settings} << 8) * 0x9E3779B97F4A7C15u;
  h ^= k.chunk[0] * 0xC2B2AE3D27D4EB4Fu;
  h ^= k.chunk[1] * 0x165667B19E3779F9u;
  h ^= k.chunk[2] * 0x27D4EB2F165667C5u;
  h ^= h >> 29;
  h *= 0x94D049BB133111EBu;
  k.hash = static_cast<std::uint32_t>(h >> 32);
  return k;
}

bool Word_table::is_word(const Word& w, const Key& key) {
  if (w.length != key.length || w.settings != key.settings) return false;
  const std::uint64_t* chunk = w.chunks();
  bool same = chunk[0] == key.chunk[0];
  if (key.length > 8) same = same && chunk[1] == key.chunk[1];
  if (key.length > 16) same = same && chunk[2] == key.chunk[2];
  return same;
}

const Word_table::Word* Word_table::candidate(const Key& key) const {
  if (!slots_) return nullptr;
  const std::uint64_t tag = std::uint64_t{key.hash} << 32;
  for (std::size_t s = key.hash & (slot_count_ - 1);; s = (s + 1) & (slot_count_ - 1)) {
    const std::uint64_t slot = slots_[s];
    if (slot == 0) return nullptr;
    if ((slot & 0xFFFFFFFF00000000u) == tag)
      return reinterpret_cast<const Word*>(arena_.get() + 8 * ((slot & 0xFFFFFFFFu) - 1));
  }
}

const Word_table::Word* Word_table::find(const Key& key) const {
  if (!slots_) return nullptr;
  const std::uint64_t tag = std::uint64_t{key.hash} << 32;
  for (std::size_t s = key.hash & (slot_count_ - 1);; s = (s + 1) & (slot_count_ - 1)) {
    const std::uint64_t slot = slots_[s];
    if (slot == 0) return nullptr;
    if ((slot & 0xFFFFFFFF00000000u) != tag) continue;
    const auto* w = reinterpret_cast<const Word*>(arena_.get() + 8 * ((slot & 0xFFFFFFFFu) - 1));
    if (is_word(*w, key)) return w;
  }
}

void Word_table::clear() {
  std::memset(slots_.get(), 0, slot_count_ * sizeof slots_[0]);
  arena_used_ = 0;
  words_ = 0;
  ++generation_;
}

void Word_table::place_in_slot(std::uint32_t hash, std::size_t offset) {
  std::size_t s = hash & (slot_count_ - 1);
  while (slots_[s] != 0) s = (s + 1) & (slot_count_ - 1);
  slots_[s] = std::uint64_t{hash} << 32 | (offset / 8 + 1);
}

void Word_table::make_room(std::size_t bytes) {
  if (!slots_) {
    slots_.reset(static_cast<std::uint64_t*>(std::calloc(first_slot_count, sizeof(std::uint64_t))));
    arena_.reset(static_cast<char*>(std::malloc(first_arena_bytes)));
    if (!slots_ || !arena_) throw std::bad_alloc();
    slot_count_ = first_slot_count;
    arena_bytes_ = first_arena_bytes;
  }
  const bool full = 2 * (words_ + 1) > slot_count_ || arena_used_ + bytes > arena_bytes_;
  if (!full) return;
  if (slot_count_ == max_slot_count && arena_bytes_ == max_arena_bytes) {
    clear();
    return;
  }
  // Grow both: the arena is copied, and the words are put into the new
  // slots from their hashes.
  ++generation_;
  if (arena_used_ + bytes > arena_bytes_ && arena_bytes_ < max_arena_bytes) {
    const std::size_t size = std::min(2 * arena_bytes_, max_arena_bytes);
    std::unique_ptr<char[], Free> arena(static_cast<char*>(std::malloc(size)));
    if (!arena) throw std::bad_alloc();
    std::memcpy(arena.get(), arena_.get(), arena_used_);
    arena_ = std::move(arena);
    arena_bytes_ = size;
  }
  if (2 * (words_ + 1) > slot_count_ && slot_count_ < max_slot_count) {
    std::unique_ptr<std::uint64_t[], Free> old = std::move(slots_);
    const std::size_t old_count = slot_count_;
    slot_count_ *= 2;
    slots_.reset(static_cast<std::uint64_t*>(std::calloc(slot_count_, sizeof(std::uint64_t))));
    if (!slots_) throw std::bad_alloc();
    for (std::size_t s = 0; s < old_count; ++s)
      if (old[s] != 0)
        place_in_slot(static_cast<std::uint32_t>(old[s] >> 32), 8 * ((old[s] & 0xFFFFFFFFu) - 1));
  }
  // One of them may have stopped at its largest size first.
  if (2 * (words_ + 1) > slot_count_ || arena_used_ + bytes > arena_bytes_) clear();
}

const Word_table::Word* Word_table::add(const Key& key, bool ends_with_syllable,
                                        const Laid_run& run, std::string_view storage,
                                        std::span<const Piece> pieces) {
  const std::size_t chunks = (key.length + 7) / 8;
  const std::size_t bytes =
      align8(sizeof(Word) + 8 * chunks + storage.size() + pieces.size() * sizeof(Piece));
  if (bytes > first_arena_bytes || storage.size() > 0xFFFF) return nullptr;
  make_room(bytes);
  char* at = arena_.get() + arena_used_;
  auto* w = new (at) Word{run,
                          key.length,
                          key.settings,
                          ends_with_syllable,
                          static_cast<std::uint8_t>(pieces.size()),
                          static_cast<std::uint16_t>(storage.size())};
  std::memcpy(at + sizeof(Word), key.chunk, 8 * chunks);
  std::memcpy(at + sizeof(Word) + 8 * chunks, storage.data(), storage.size());
  std::memcpy(at + sizeof(Word) + 8 * chunks + storage.size(), pieces.data(),
              pieces.size() * sizeof(Piece));
  place_in_slot(key.hash, arena_used_);
  arena_used_ += bytes;
  ++words_;
  return w;
}

}  // namespace yv

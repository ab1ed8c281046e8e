#include "converter/word_table.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace yv {
namespace {

// A word of letters made from n, of 1 to 24 letters.
std::string word_of(unsigned n) {
  std::string w;
  for (unsigned k = n; w.size() < 1 + n % 24; k = k / 26 + 7 * w.size() + 3)
    w.push_back(static_cast<char>('a' + k % 26));
  return w;
}

Word_table::Key key_of(const std::string& w, std::uint8_t reading = 0) {
  return Word_table::make_key(w.data(), w.size(), 0, w.size(), reading);
}

// A cut whose offsets are its column for some n, as in Shift-JIS, and
// differ from it for others, as in UTF-8.
Laid_cut cut_of(unsigned n) {
  Laid_cut cut;
  cut.column = static_cast<std::uint8_t>(n % 200);
  cut.offset.fill(cut.column);
  if (n % 5 == 0) cut.offset[n % band_rows] = static_cast<std::uint8_t>(cut.column + 1 + n % 50);
  return cut;
}

// The reading key a word is kept under: some words under each of two.
std::uint8_t reading_of(const std::string& w) { return w.size() % 3 == 0 ? 4 : 0; }

// Words keep their layout, storage, cuts and pieces, as the table grows
// from its first size to its last.
TEST(WordTable, KeepsWordsAsItGrows) {
  Word_table table;
  std::vector<std::string> words;
  std::map<std::string, unsigned> n_of;
  const auto key_of_word = [](const std::string& w) { return key_of(w, reading_of(w)); };
  for (unsigned n = 0; n < 40000; ++n) {
    const std::string w = word_of(n);
    if (table.find(key_of_word(w)) != nullptr) continue;  // made twice
    Laid_run run;
    run.width = static_cast<std::uint8_t>(w.size());
    run.length[1] = 16;  // row 1 gets the storage's bytes
    const std::string storage(16, w[0]);
    const Laid_cut cut = cut_of(n);
    ASSERT_NE(table.add(key_of_word(w), n % 2 == 0, run, storage, {&cut, 1}, n % 3), nullptr);
    words.push_back(w);
    n_of[w] = n;
  }
  // More than three in four of the first slots: they have doubled.
  ASSERT_GT(words.size(), 30000u);
  for (const std::string& w : words) {
    const Word_table::Word* found = table.find(key_of_word(w));
    ASSERT_NE(found, nullptr) << w;
    EXPECT_EQ(found->run.width, w.size());
    EXPECT_EQ(std::string(found->storage(), found->storage_bytes()), std::string(16, w[0]));
    EXPECT_EQ(found->ends_with_syllable(), n_of.at(w) % 2 == 0);
    std::array<Laid_cut, Word_table::max_pieces> room;
    const std::span<const Laid_cut> cuts = found->cuts(room);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].column, n_of.at(w) % 200);
    EXPECT_EQ(cuts[0].offset, cut_of(n_of.at(w)).offset);
    EXPECT_EQ(found->glyphs(), n_of.at(w) % 3);
    // The candidate is the word, or another with the same hash that is_word
    // tells apart.
    const Word_table::Word* candidate = table.candidate(key_of_word(w));
    ASSERT_NE(candidate, nullptr) << w;
    EXPECT_TRUE(candidate == found || !Word_table::is_word(*candidate, key_of_word(w))) << w;
    EXPECT_EQ(table.find(key_of(w, 1)), nullptr) << "other reading key: " << w;
  }
}

// Words of the same letters under other reading keys, and words that differ
// only where short keys are packed from overlapping loads, are kept apart.
TEST(WordTable, TellsWordsApart) {
  const std::vector<std::string> words = {"a",
                                          "aa",
                                          "aaa",
                                          "ab",
                                          "ba",
                                          "abc",
                                          "acb",
                                          "abcd",
                                          "abdc",
                                          "abcde",
                                          "abcdf",
                                          "abcdefgh",
                                          "abcdefgi",
                                          "abcdefghi",
                                          "abcdefgha",
                                          "abcdefghijklmnop",
                                          "abcdefghijklmnoq",
                                          "abcdefghijklmnopq",
                                          "abcdefghijklmnopqrstuvwx",
                                          "bbcdefghijklmnopqrstuvwx"};
  Word_table table;
  for (std::uint8_t reading : {0, 1, 4}) {
    for (const std::string& w : words) {
      Laid_run run;
      run.width = static_cast<std::uint8_t>(w.size() + reading);
      ASSERT_NE(table.add(key_of(w, reading), false, run, "", {}, 0), nullptr);
    }
  }
  for (std::uint8_t reading : {0, 1, 4})
    for (const std::string& w : words)
      EXPECT_EQ(table.find(key_of(w, reading))->run.width, w.size() + reading) << w;
}

// A word's key is the same wherever it stands in the line: with bytes
// before it or none, after it or none, many or few.
TEST(WordTable, KeyIgnoresWhereTheWordStands) {
  const std::string letters = "abcdefghijklmnopqrstuvwx";
  for (std::size_t length = 1; length <= Word_table::max_letters; ++length) {
    const std::string word = letters.substr(0, length);
    const Word_table::Key alone = Word_table::make_key(word.data(), length, 0, length, 4);
    for (std::size_t before : {0, 3, 20}) {
      for (std::size_t after : {0, 2, 20}) {
        const std::string line = std::string(before, 'Q') + word + std::string(after, 'Z');
        const Word_table::Key key =
            Word_table::make_key(line.data() + before, length, before, length + after, 4);
        const std::string where = word + ", " + std::to_string(before) + " bytes before, " +
                                  std::to_string(after) + " after";
        EXPECT_EQ(key.hash, alone.hash) << where;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(key.chunk[i], alone.chunk[i]) << where << " chunk " << i;
      }
    }
  }
}

// Past its largest size the table drops every word and says so; memory
// stays bounded however many words come.
TEST(WordTable, DropsEverythingWhenFull) {
  Word_table table;
  const std::string first = word_of(0) + "q";
  Laid_run run;
  table.add(key_of(first), false, run, "", {}, 0);
  std::uint32_t generation = table.generation();
  bool dropped = false;
  for (unsigned n = 1; n < 200000 && !dropped; ++n) {
    table.add(key_of(word_of(n).substr(0, Word_table::max_letters - 1) + "q"), false, run,
              std::string(64, ' '), {}, 0);
    if (table.generation() != generation) {
      generation = table.generation();
      dropped = table.find(key_of(first)) == nullptr;
    }
  }
  EXPECT_TRUE(dropped);
}

}  // namespace
}  // namespace yv

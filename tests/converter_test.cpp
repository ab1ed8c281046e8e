#include "converter/converter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "io/io.h"

namespace yv {
namespace {

struct Converted {
  std::string out;
  std::string err;
};

// Converts the lines, switching capon and seox every few lines as directive
// lines may, so words come back under other settings.
Converted convert(const std::vector<std::string>& lines, bool cache) {
  Sink out, err;
  Converter c(out, err);
  c.settings.debug2 = true;
  c.use_word_cache = cache;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    c.settings.capon = (i / 3) % 2 == 0;
    c.settings.seox = (i / 5) % 2 == 1;
    convert_line(c, lines[i].c_str(), lines[i].size(), true);
  }
  convert_line(c, nullptr, 0, false);
  return {out.text(), err.text()};
}

// Lines of words that come back often, with capitals, delims, "@", the nath
// character and letters that read as no syllable between them.
std::vector<std::string> generated_lines() {
  std::mt19937 random(7);
  const std::vector<std::string> words = {
      "hangeul", "han-geul", "Seoul", "SEOUL", "AI", "KOREA", "kkochi", "kkoch-i", "dalkgogi",
      "xyz", "halt", "ka@", "han@geul", "*ng", "psal", "hangnal", "AIAIAI", "HanGeul",
      "kangkangkangkangkangkangkang", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "euiyo", "Mal", "mAl"};
  std::vector<std::string> lines;
  for (int i = 0; i < 400; ++i) {
    std::string line;
    const int n = 1 + static_cast<int>(random() % 12);
    for (int k = 0; k < n; ++k) {
      line += words[random() % words.size()];
      line += " -,*@1"[random() % 6];
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(ConverterTest, WordsSeenAgainConvertAsTheFirstTime) {
  const std::vector<std::string> lines = generated_lines();
  const Converted cached = convert(lines, true);
  const Converted afresh = convert(lines, false);
  EXPECT_EQ(cached.out, afresh.out);
  EXPECT_EQ(cached.err, afresh.err);
}

}  // namespace
}  // namespace yv

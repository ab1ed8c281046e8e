/*
 * Checks the band writer by feeding it short lists of pieces and comparing the bytes that reach a
 * Sink with expected rows. Expected rows are spelled in UTF-8 and turned into Shift-JIS before the
 * comparison, since a Band writes Shift-JIS unless its utf8 flag is set. The first tests state the
 * output outright: plain bands, wrapped and aligned bands, labelled blocks. The two tests of
 * laid-out words instead build the same word a second way, piece by piece, and require both ways
 * to agree. The last two cover the helpers that find trailing blanks and pad a row.
 */
#include "band/band.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "band/laid_run.h"
#include "data/catalogue.h"
#include "io/io.h"
#include "sjis.h"

namespace yv {
namespace {

using test::from_sjis;
using test::sjis;

// One call of band_put.
struct Call {
  Piece kind;
  // Empty optional means end of input, which is not the same as an empty string: put() turns the
  // first into a flush and passes the second to band_put as a piece.
  std::optional<std::string> text;
  // Catalogue index of the glyph to draw, or -1 where no glyph belongs to the piece.
  int index;
};

using Pieces = std::vector<Call>;

// A syllable in the catalogue, drawn as its glyph.
Call syllable(const char* roman) { return {Piece::syllable, roman, find_syllable(roman)}; }
// A syllable spelling that is not drawn.
Call spelling(const char* text) { return {Piece::syllable, text, -1}; }
Call text(std::string t) { return {Piece::text, std::move(t), -1}; }
Call line_end() { return text("\n"); }
Call unchanged(std::string t) { return {Piece::unconverted, std::move(t), -1}; }
Call end_of_input() { return {Piece::text, std::nullopt, -1}; }

Pieces repeat(int n, const Call& p) { return Pieces(n, p); }
// Takes the left list by value, so a chain such as before + word + after leaves its operands
// unchanged and they can be used again on the next pass.
Pieces operator+(Pieces a, const Pieces& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Adds no flush of its own at the end: whatever the band still holds after the last piece stays in
// the band and does not show in the sink.
void put(Band& band, const Pieces& pieces) {
  for (const Call& p : pieces)
    if (p.text) {
      band_put(band, p.kind, *p.text, p.index);
    } else {
      band_flush(band, false);
    }
}

// Returns only what reached the sink. A list without a line end or an end of input therefore shows
// what the band wrote by itself, and an empty result means that everything is still held. The text
// is copied out because the sink ends with this function.
std::string run(const Pieces& pieces) {
  Sink sink;
  Band band(sink);
  put(band, pieces);
  return std::string(sink.text());
}

std::string repeat_text(int n, std::string_view s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// n copies of s separated by one blank.
std::string joined(int n, std::string_view s) {
  // The first copy goes in ahead of the loop, so no blank leads or trails; the result holds one
  // copy even for n of 0.
  std::string out(s);
  for (int i = 1; i < n; ++i) out += " " + std::string(s);
  return out;
}

struct Case {
  const char* name;
  Pieces pieces;
  std::string expected;  // UTF-8; compared in Shift-JIS
};

TEST(BandPut, WritesPiecesAsBands) {
  const std::string a60(60, 'a'), b100(100, 'b'), c300(300, 'c');
  // 35 pairs make 70 columns, exactly the widest text band that is still held.
  std::string ab35;
  for (int i = 0; i < 35; ++i) ab35 += "ab";
  // Widths behind the threshold cases: "ka" takes 4 columns and a blank, so 14 of them make 70 and
  // are held, while the fifteenth makes 75 and forces the band out. A space counts as two columns,
  // so 36 spaces make 72 and pass. "x" and a tab reach the next stop, 8 columns a pair: eight
  // pairs make 64 and are held, nine make 72. A written glyph band ends with an empty line, a text
  // band does not; this is why the long run in a glyph band, followed by a line end on the now
  // empty band, gives three line feeds.
  const Case cases[] = {
      {"a glyph, a space and a digit",
       {syllable("ka"), text(" "), text("1"), line_end()},
       "フト   1\n\n"},
      {"two glyphs", {syllable("han"), syllable("keul"), line_end()}, "ニ\n○ト ユ\n Ｌ  己\n\n"},
      {"empty line", {line_end()}, "\n"},
      {"plain text: spaces doubled, trailing blanks removed",
       {text("a"), text(" "), text("b"), text(" "), text("\t"), text(" "), line_end()},
       "a  b\n"},
      {"blank line", {text(" "), text("\t"), line_end()}, "\n"},
      {"an empty piece adds nothing", {text("a"), text(""), text("b"), line_end()}, "ab\n"},
      {"a piece that begins with a space is two spaces",
       {text(" ab"), text("c"), line_end()},
       "  c\n"},
      {"line feeds at the front of a piece end lines",
       {text("x"), text("\n\nab"), line_end()},
       "x\n\nab\n"},
      {"glyph band at a line end or at the end of input alike",
       {syllable("ka"), end_of_input()},
       "フト\n\n"},
      {"text before the first glyph goes in glyph form",
       {text("ab"), syllable("ka"), line_end()},
       "abフト\n\n"},
      {"a spelling that is not drawn is text without a gap", {spelling("kx"), line_end()}, "kx\n"},
      {"a spelling between glyphs",
       {syllable("ka"), spelling("kx"), syllable("ka"), line_end()},
       "フト kxフト\n\n"},
      {"unchanged text after a text band", {text("ab"), unchanged("zz\n")}, "abzz\n"},
      {"unchanged text after a glyph band", {syllable("ka"), unchanged("zz")}, "フト\n\nzz"},
      {"unchanged text on an empty band", {unchanged("zz")}, "zz"},
      {"end of input on an empty band", {end_of_input()}, ""},
      {"end of input after text", {text("ab"), end_of_input()}, "ab"},

      // glyph bands and the 70-column threshold
      {"band at exactly 70 columns is held", repeat(14, syllable("ka")), ""},
      {"band at exactly 70 columns written by a flush",
       repeat(14, syllable("ka")) + Pieces{end_of_input()}, joined(14, "フト") + "\n\n"},
      {"the fifteenth 5-wide glyph passes 70", repeat(15, syllable("ka")),
       joined(15, "フト") + "\n\n"},
      {"the next glyph starts a new band", repeat(16, syllable("ka")) + Pieces{line_end()},
       joined(15, "フト") + "\n\n" + "フト\n\n"},

      // text bands and the threshold: the line goes on, nothing is lost
      {"text band at exactly 70 columns is held", repeat(35, text("ab")), ""},
      {"text band passing 70 keeps its trailing blanks", repeat(35, text("ab")) + Pieces{text(" ")},
       ab35 + "  "},
      {"text band passing 70, then the line goes on",
       repeat(35, text("ab")) + Pieces{text(" "), text("cd"), line_end()}, ab35 + "  cd\n"},
      {"blanks only, written whole", repeat(36, text(" ")), std::string(72, ' ')},
      {"blanks only, then the line goes on", repeat(36, text(" ")) + Pieces{text("x"), line_end()},
       std::string(72, ' ') + "x\n"},

      // a text piece wider than the rows have room for is written whole
      {"a long run after text", {text(a60), text(b100)}, a60 + b100},
      {"a long run after text, then the line goes on",
       {text(a60), text(b100), text("x"), line_end()},
       a60 + b100 + "x\n"},
      {"a long run first", {text(c300), line_end()}, c300 + "\n"},
      {"a long run in a glyph band",
       {syllable("ka"), text(b100), line_end()},
       "フト " + b100 + "\n\n\n"},
      {"a glyph band after a long run starts its own line",
       {text(c300), syllable("ka"), syllable("ka"), line_end()},
       c300 + "\nフト フト\n\n"},

      // a glyph band never starts inside a line
      {"a glyph after text written at 70 columns",
       repeat(36, text("ab")) + Pieces{syllable("han"), line_end()}, ab35 + "ab\nニ\n○ト\n Ｌ\n\n"},
      {"a glyph after unchanged text without a line end",
       {unchanged("zz"), syllable("ka"), line_end()},
       "zz\nフト\n\n"},
      {"text bands still continue one another",
       repeat(36, text("ab")) + Pieces{text("cd"), line_end()}, ab35 + "abcd\n"},

      // tabs reach the next multiple of 8 columns from the band's start
      {"a tab between glyphs is written as blanks",
       {syllable("han"), text("\t"), syllable("keul"), line_end()},
       "ニ\n○ト    ユ\n Ｌ     己\n\n"},
      {"a tab in text before a glyph",
       {text("a\tb"), syllable("ka"), line_end()},
       "a       bフト\n\n"},
      {"a tab in a text band is written as it is",
       {text("a"), text("\t"), text("b"), line_end()},
       "a\tb\n"},
      {"tabs count to their stops towards 70 columns", repeat(9, text("x\t")),
       repeat_text(9, "x\t")},
      {"eight tabs are 64 columns and are held", repeat(8, text("x\t")), ""},
  };
  for (const Case& c : cases) {
    const std::string out = run(c.pieces);
    // The comparison is on Shift-JIS bytes; the output is turned back into UTF-8 only to make the
    // failure message readable.
    EXPECT_EQ(out, sjis(c.expected)) << c.name << "\ngot: \"" << from_sjis(out) << '"';
  }
}

// Bands laid out for an output 20 columns wide: broken between words, each
// ending by column 18, or shifted right. "ka" is a glyph 4 columns wide
// and a blank column after it.
TEST(BandSetLayout, WrapsAndAligns) {
  struct Layout_case {
    const char* name;
    bool wrap;
    Align align;
    Pieces pieces;
    std::string expected;  // UTF-8; compared in Shift-JIS
  };
  // The blank is a space piece and so two columns wide, on top of the one blank column that
  // follows a glyph.
  const Call ka = syllable("ka"), blank = text(" ");
  // Left margins for a band 4 columns wide in an output of 20: (20 - 4) / 2 = 8 in the middle, 20
  // - 4 = 16 at the right. The blank column after the last glyph does not count towards the width.
  const std::string b8(8, ' '), b16(16, ' ');
  // Wrapping measures against column 18, shifting against the full 20. Three "ka" take 15 columns
  // and a space makes 17, so another glyph would end at 21 and moves to the next band; after two
  // "ka" and a space it starts at 12, ends at 16 and stays. With no blank to break at, the fourth
  // "ka" of a word would run from 15 to 19, so the word is cut before it. At the right, "abcdefgh"
  // is shifted by 20 - 8 = 12 and two glyphs, 9 columns wide, by 11.
  const Layout_case cases[] = {
      {"a word that would end past column 18 starts the next band", true, Align::left,
       repeat(3, ka) + Pieces{blank} + repeat(2, ka) + Pieces{line_end()},
       "フト フト フト\n\nフト フト\n\n"},
      {"a word that ends by column 18 stays", true, Align::left,
       repeat(2, ka) + Pieces{blank, ka, line_end()}, "フト フト   フト\n\n"},
      {"blanks at the end of a line past column 18 add no line", true, Align::left,
       repeat(3, ka) + repeat(4, blank) + Pieces{line_end()}, "フト フト フト\n\n"},
      {"the blanks before a word that moves go", true, Align::left,
       repeat(3, ka) + Pieces{blank, blank, blank, ka, line_end()}, "フト フト フト\n\nフト\n\n"},
      {"a tab is a blank", true, Align::left, repeat(3, ka) + Pieces{text("\t"), ka, line_end()},
       "フト フト フト\n\nフト\n\n"},
      {"a word wider than a band is cut before the piece that would pass", true, Align::left,
       repeat(5, ka) + Pieces{line_end()}, "フト フト フト\n\nフト フト\n\n"},
      {"text ahead of a word with a glyph is a line of its own",
       true,
       Align::left,
       {text("abcdefgh"), blank, ka, ka, line_end()},
       "abcdefgh\nフト フト\n\n"},
      {"a band of text alone is written at the threshold as ever", true, Align::left,
       repeat(6, text("ab")) + Pieces{blank, text("cd"), line_end()}, "abababababab  cd\n"},
      {"a band in the middle", false, Align::center, {ka, line_end()}, b8 + "フト\n\n"},
      {"every row of a band moves together",
       false,
       Align::right,
       {syllable("han"), line_end()},
       b16 + "ニ\n" + b16 + "○ト\n" + b16 + " Ｌ\n\n"},
      {"a line of text written whole",
       false,
       Align::right,
       {text("ab"), line_end()},
       std::string(18, ' ') + "ab\n"},
      {"a line of text written in parts is not moved", false, Align::right,
       repeat(6, text("ab")) + Pieces{line_end()}, "abababababab\n"},
      {"text ahead of a word, moved as a band of its own",
       true,
       Align::right,
       {text("abcdefgh"), blank, ka, ka, line_end()},
       std::string(12, ' ') + "abcdefgh\n" + std::string(11, ' ') + "フト フト\n\n"},
  };
  for (const Layout_case& c : cases) {
    Sink sink;
    Band band(sink);
    // The layout is set before the first piece, so it holds for the whole of the case's output.
    band_set_layout(band, 20, c.wrap, c.align);
    put(band, c.pieces);
    EXPECT_EQ(sink.text(), sjis(c.expected))
        << c.name << "\ngot: \"" << from_sjis(sink.text()) << '"';
  }
}

// Shift-JIS rows of a block given in UTF-8.
struct Block {
  // Two loops on purpose: the views are taken only once bytes has its final size. A push_back that
  // reallocates moves the strings, and the characters of a short string can lie inside the string
  // object itself, so views taken earlier would dangle.
  explicit Block(std::vector<std::string_view> utf8_rows) {
    for (std::string_view r : utf8_rows) bytes.push_back(sjis(r));
    for (const std::string& r : bytes) rows.push_back(r);
  }
  std::vector<std::string> bytes;
  // Views into bytes, so they are valid only as long as this block; a copy of the block would
  // still point into the block it was copied from.
  std::vector<std::string_view> rows;
};

// Labels stand on a line above the rows, and the wider of label and rows decides where the next
// block starts: "kkwaeng" is 7 columns over rows of 4, so "ka" begins at column 8. Row 0 is left
// out of the output where it is empty in both blocks, and written where "kolh" fills it.
TEST(BandPutGlyph, LabelledBlocks) {
  struct Labelled {
    const char* label;
    std::vector<std::string_view> rows;
  };
  struct Case {
    const char* name;
    std::vector<Labelled> blocks;
    std::string expected;
  };
  const Case cases[] = {
      {"a label wider than the rows sets the width",
       {{"kkwaeng", {"", "フフ", " 亠ト", "  ○"}}, {"ka", {"", "フト"}}},
       "kkwaeng ka\nフフ    フト\n 亠ト\n  ○\n\n"},
      {"a five-row glyph reaches the last band row",
       {{"kolh", {" ＿", "  丿", " 亠", "己ニ", "  ○"}}, {"a", {"", "○ト"}}},
       "kolh a\n ＿\n  丿 ○ト\n 亠\n己ニ\n  ○\n\n"},
  };
  for (const Case& c : cases) {
    Sink sink;
    Band band(sink);
    // The temporary Block lives until the end of this call, while the band is written only by the
    // flush after the loop. The test thus relies on band_put_glyph keeping no view of the rows.
    for (const Labelled& b : c.blocks) band_put_glyph(band, Block(b.rows).rows, b.label, true, 1);
    band_flush(band, false);
    EXPECT_EQ(sink.text(), sjis(c.expected))
        << c.name << "\ngot: \"" << from_sjis(sink.text()) << '"';
  }
}

// A word laid out ahead and placed in parts writes what its pieces placed
// one by one write, wherever the band stands when it comes: the band is
// written inside it once, twice, or not at all, in glyph and text form,
// in Shift-JIS and UTF-8.
TEST(BandPutLaidPieces, PlacesAsPieceByPiece) {
  const std::vector<std::pair<const char*, Pieces>> words = {
      {"glyphs of other heights", {syllable("han"), syllable("kwael"), syllable("ip")}},
      {"text between glyphs", {syllable("kolh"), text("x"), syllable("a")}},
      {"a spelling not drawn", {spelling("tto"), syllable("kyeo")}},
      {"text only", {text("q"), text("z"), text("x")}},
      {"text after a glyph", {syllable("han"), text("q"), text("z"), text("x")}},
      {"wider than a band", repeat(20, syllable("a")) + Pieces{syllable("kolh")}},
  };
  // Pieces placed after the word bring out state that the sink alone would not show: text that
  // continues the band, the line end that writes it, then a fresh glyph band and its flush.
  const Pieces after = {text("!"), line_end(), syllable("ma"), end_of_input()};
  for (const bool utf8 : {false, true}) {
    for (const auto& [name, word] : words) {
      // The word laid out in a scratch band, with its cuts and glyphs.
      Sink scratch_sink;
      Band scratch(scratch_sink);
      scratch.utf8 = utf8;
      // Far above the width of these words, so that the scratch band is not written to its sink
      // halfway and the whole word is still in it for lay_out.
      scratch.threshold = 1 << 20;
      std::vector<Laid_cut> cuts;
      // Bit i is set if piece i placed a glyph. With 32 bits a word can have at most 32 pieces;
      // the longest one here has 21.
      std::uint32_t glyphs = 0;
      for (std::size_t i = 0; i < word.size(); ++i) {
        const Call& p = word[i];
        // Cleared before each piece so that the flag afterwards speaks for this piece alone, not
        // for a glyph placed earlier in the word.
        scratch.band_has_glyph = false;
        band_put(scratch, p.kind, *p.text, p.index);
        if (scratch.band_has_glyph) glyphs |= 1u << i;
        // Cuts lie between pieces, so a word of n pieces has n - 1 of them and none is taken after
        // the last.
        if (i + 1 < word.size()) {
          ASSERT_TRUE(laid_cut(scratch, cuts.emplace_back())) << name << ", piece " << i;
        }
      }
      // The loop left the flag as the last piece set it; lay_out needs it for the whole word. In
      // "text after a glyph" the last piece is text, yet bit 0 of glyphs is set, so the flag must
      // be true again.
      scratch.band_has_glyph = glyphs != 0;
      Laid_run laid;
      std::array<char, laid_room> storage;
      std::size_t bytes = 0;
      ASSERT_TRUE(lay_out(scratch, laid, storage.data(), bytes)) << name;
      // A start of 0 gives an empty band and 1 to 3 give text alone; from 4 on a glyph leads. The
      // word thus meets the band in both text and glyph form.
      for (int start = 0; start <= 72; ++start) {
        // The band stands at start: a glyph, then text up to there.
        Pieces before;
        if (start >= 4) before.push_back(syllable("ka"));
        while (before.size() < static_cast<std::size_t>(start)) before.push_back(text("y"));
        Sink expected_sink, sink;
        Band expected(expected_sink), band(sink);
        expected.utf8 = band.utf8 = utf8;
        // The reference: the same pieces put through band_put one at a time, in a band of their
        // own with the same encoding.
        put(expected, before + word + after);
        put(band, before);
        // Takes the place of the word's separate pieces; the pieces before and after it are the
        // same as in the reference.
        band_put_laid_pieces(band, laid, storage.data(), cuts, glyphs);
        put(band, after);
        ASSERT_EQ(sink.text(), expected_sink.text())
            << name << (utf8 ? ", UTF-8" : "") << ", from column " << start;
      }
    }
  }
}

// Glyphs laid out directly give the run, the rows' bytes and the cuts that
// placing them one by one in a scratch band gives, or fail where that
// would not fit a run; the scratch band is left empty either way.
TEST(LayOutGlyphs, AsPlacedOneByOne) {
  const std::vector<std::pair<const char*, std::vector<const char*>>> words = {
      {"one glyph", {"han"}},
      {"heights that differ", {"han", "kolh", "ka", "kok"}},
      {"a tall glyph last", {"ka", "kolh"}},
      {"short rows between tall", {"kolh", "ka", "kah", "ka", "kyop"}},
      {"24 low glyphs", std::vector<const char*>(24, "ka")},
      // Too long a row in UTF-8.
      {"24 tall glyphs", std::vector<const char*>(24, "kolh")},
  };
  for (const bool utf8 : {false, true}) {
    for (const auto& [name, romans] : words) {
      const std::string where = std::string(name) + (utf8 ? ", UTF-8" : "");
      std::vector<std::int16_t> glyphs;
      for (const char* roman : romans) {
        // A name missing from the catalogue would give a negative index, which is no glyph to lay
        // out, so the test stops here.
        ASSERT_GE(find_syllable(roman), 0) << roman;
        glyphs.push_back(static_cast<std::int16_t>(find_syllable(roman)));
      }
      Sink sink;
      Band scratch(sink);
      scratch.utf8 = utf8;
      scratch.threshold = 1 << 20;
      std::vector<Laid_cut> expected_cuts;
      bool fits = true;
      // Builds the reference the slow way. The cut is taken before every glyph but the first,
      // which puts it at the same place as one after every glyph but the last.
      for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The &= always evaluates its right side, unlike &&, so after a cut that does not fit the
        // remaining cuts are still taken and the list keeps one entry for each gap.
        if (i > 0) fits &= laid_cut(scratch, expected_cuts.emplace_back());
        band_put(scratch, Piece::syllable, romans[i], glyphs[i]);
      }
      Laid_run expected;
      std::array<char, laid_room> expected_storage, storage;
      std::size_t expected_bytes = 0, bytes = 0;
      fits &= lay_out(scratch, expected, expected_storage.data(), expected_bytes);
      // Set by hand for the comparison: the column of the last cut, which is where the last
      // glyph's part of the run begins. A single glyph has no cut, so its lead is 0.
      expected.lead_width = expected_cuts.empty() ? 0 : expected_cuts.back().column;
      // The same scratch band is handed to lay_out_glyphs next, and the glyphs just placed must be
      // gone from it first.
      band_clear(scratch);

      Laid_run run;
      // One entry more than there are cuts; the last is not compared below.
      std::vector<Laid_cut> cuts(glyphs.size());
      // The result must match in both directions: success where the slow way fits, failure where
      // it does not.
      ASSERT_EQ(lay_out_glyphs(scratch, glyphs, run, storage.data(), bytes, cuts.data()), fits)
          << where;
      // Checked before the failing words are skipped, since the band must be empty after a failure
      // too. The whole capacity is compared with blanks, because a row end of 0 would not reveal
      // bytes left behind it.
      for (std::size_t r = 0; r < band_rows; ++r) {
        ASSERT_EQ(scratch.row_end[r], 0u) << where;
        ASSERT_EQ(std::string_view(scratch.row(r), scratch.row_capacity),
                  std::string(scratch.row_capacity, ' '))
            << where << ", row " << r;
      }
      // After a failure there is no reference to compare the run, the bytes and the cuts with.
      if (!fits) continue;
      EXPECT_EQ(run.width, expected.width) << where;
      EXPECT_EQ(run.lead_width, expected.lead_width) << where;
      EXPECT_EQ(run.has_glyph, expected.has_glyph) << where;
      EXPECT_EQ(run.rows, expected.rows) << where;
      EXPECT_EQ(run.length, expected.length) << where;
      EXPECT_EQ(run.columns, expected.columns) << where;
      EXPECT_EQ(run.shown, expected.shown) << where;
      // The storage arrays are not initialised, so only the bytes counted as written can be
      // compared.
      EXPECT_EQ(std::string_view(storage.data(), bytes),
                std::string_view(expected_storage.data(), expected_bytes))
          << where;
      // Written as i + 1 < size rather than i < size - 1, which would wrap round for an empty list
      // of unsigned size.
      for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) {
        EXPECT_EQ(cuts[i].column, expected_cuts[i].column) << where << ", cut " << i;
        EXPECT_EQ(cuts[i].offset, expected_cuts[i].offset) << where << ", cut " << i;
      }
    }
  }
}

TEST(FindTrailingBlanks, Cases) {
  struct Case {
    std::string_view text;
    // Byte offset of the first blank in the run that ends the text. No value means that the text
    // does not end in a blank; 0 is a real position, given for a text of blanks only.
    std::optional<std::size_t> position;
  };
  // Blanks inside the text do not count: in "a  b  " the run at 1 is passed over and the one at 4
  // found. Positions are in bytes, so after a two-byte character the blank is at 2.
  const Case cases[] = {
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"a b", std::nullopt},
      {" a", std::nullopt},
      {"abc ", 3},
      {"abc \t ", 3},
      {"a  b  ", 4},
      {"a\tb\t", 3},
      {"   ", 0},
      {"\t", 0},
      {"\x83\x74 ", 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(find_trailing_blanks(c.text), c.position) << '"' << c.text << '"';
}

TEST(PadRow, Cases) {
  struct Case {
    int column;
    std::string expected;  // row 1 afterwards
  };
  // The row starts at 3 columns. Padding only lengthens: to 5 it adds two blanks, to 200 it adds
  // 197, and a column at or before the row's end changes nothing.
  const Case cases[] = {
      {5, "abc  "},
      {3, "abc"},
      {2, "abc"},
      {0, "abc"},
      {200, "abc" + std::string(197, ' ')},  // past the room the row started with
  };
  for (const Case& c : cases) {
    Sink sink;
    Band band(sink);
    // Row 0 is empty and row 1 holds "abc", so the row under test has an end of its own, different
    // from that of row 0.
    const std::array<std::string_view, 2> text_block = {"", "abc"};
    band_put_glyph(band, text_block, "", false, 0);
    pad_row(band, 1, c.column);
    // The row's address is asked for after the padding, since making room for 200 columns may move
    // the rows.
    EXPECT_EQ(std::string_view(band.row(1), band.row_end[1]), c.expected) << "column " << c.column;
  }
}

}  // namespace
}  // namespace yv

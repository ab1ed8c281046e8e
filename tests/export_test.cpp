// The SVG and HTML documents: where the writers put each character of a
// picture, what they escape, the title made of the text as read; and the
// words -svg and -html of both programs: refused where -sjis has the last
// word of the output's encoding, nothing on
// standard output after -silent or an error, one document at the end of
// the input. documents_test.py reads whole documents of real pictures.
#include "export/export.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "program_case.h"
#include "run_program.h"

namespace yv {
namespace {

// A whole run shrinks to one blank, and runs at either end vanish: 01, 7F and the space in the
// fifth case leave "a b". A byte that is not UTF-8 becomes U+FFFD. Signs such as < and & pass
// unchanged, since escaping is left to the document writers.
TEST(TitleOf, BlanksLineEndsAndControlsBecomeOneBlank) {
  const struct {
    std::string_view text, title;
  } cases[] = {
      {"", ""},
      {"\n", ""},
      {"한글\n", "한글"},
      {"  한글 \n\n han\tgeul  \n", "한글 han geul"},
      {"a\x01\x7f b", "a b"},
      {"a\xff", "a\uFFFD"},
      {"<ks:b0a1> & \"x\"", "<ks:b0a1> & \"x\""},
  };
  for (const auto& c : cases) EXPECT_EQ(title_of(c.text), c.title) << c.text;
}

// The <text> elements of an SVG document, one a line.
std::vector<std::string> texts_of(const std::string& svg) {
  std::vector<std::string> texts;
  // Stepping one past each match lets the next search move on. An element is cut at its line feed,
  // so this relies on the writer putting each on a line of its own.
  for (std::size_t at = 0; (at = svg.find("<text ", at)) != std::string::npos; ++at)
    texts.push_back(svg.substr(at, svg.find('\n', at) - at));
  return texts;
}

// Columns are 10 pixels, rows 23, the baseline 19 below a row's top.
TEST(SvgDocument, EachCharacterIsCentredOnItsCells) {
  // In "ユ x" the wide character fills columns 0 and 1, so its centre is 10; the blank takes column
  // 2 without an element, and x in column 3 is centred at 30 + 5 = 35. After "a" a tab leads to
  // column 8, so b stands at 85; from column 9 two tabs lead to 24, so c stands at 245. In "rows"
  // the x is in the third row, at 2 * 23 + 19 = 65. A final line feed ends its row and opens no
  // new one, but an empty line before it counts towards the height.
  const struct {
    const char* name;
    std::string_view picture;
    std::vector<std::string> texts;
    std::string size;  // width="..." height="..."
  } cases[] = {
      {"narrow", "ab\n", {R"(<text x="5" y="19">a</text>)", R"(<text x="15" y="19">b</text>)"},
       R"(width="20" height="23")"},
      {"wide", "ユ x\n", {R"(<text x="10" y="19">ユ</text>)", R"(<text x="35" y="19">x</text>)"},
       R"(width="40" height="23")"},
      {"tab to the next multiple of 8", "a\tb\t\tc\n",
       {R"(<text x="5" y="19">a</text>)", R"(<text x="85" y="19">b</text>)",
        R"(<text x="245" y="19">c</text>)"},
       R"(width="250" height="23")"},
      {"rows", "\n\n x\n",
       {R"(<text x="15" y="65">x</text>)"}, R"(width="20" height="69")"},
      {"the widest row", "a\nbcd\n\n",
       {R"(<text x="5" y="19">a</text>)", R"(<text x="5" y="42">b</text>)",
        R"(<text x="15" y="42">c</text>)", R"(<text x="25" y="42">d</text>)"},
       R"(width="30" height="69")"},
      {"last line without its line feed", "ab",
       {R"(<text x="5" y="19">a</text>)", R"(<text x="15" y="19">b</text>)"},
       R"(width="20" height="23")"},
      {"an emoji sequence is one character", "\U0001F468\u200D\U0001F469\u200D\U0001F467x\n",
       {"<text x=\"10\" y=\"19\">\U0001F468\u200D\U0001F469\u200D\U0001F467</text>",
        R"(<text x="25" y="19">x</text>)"},
       R"(width="30" height="23")"},
      {"a mark stays with its character", "e\u0301x\n",
       {"<text x=\"5\" y=\"19\">e\u0301</text>", R"(<text x="15" y="19">x</text>)"},
       R"(width="20" height="23")"},
      {"a control character takes its column, drawn as nothing", "a\x01" "b\n",
       {R"(<text x="5" y="19">a</text>)", R"(<text x="25" y="19">b</text>)"},
       R"(width="30" height="23")"},
      {"signs escaped", "<&>\"\n",
       {R"(<text x="5" y="19">&lt;</text>)", R"(<text x="15" y="19">&amp;</text>)",
        R"(<text x="25" y="19">&gt;</text>)", R"(<text x="35" y="19">"</text>)"},
       R"(width="40" height="23")"},
      {"nothing", "", {}, R"(width="0" height="0")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string svg = svg_document(c.picture, "t");
    EXPECT_EQ(texts_of(svg), c.texts);
    EXPECT_NE(svg.find(c.size), std::string::npos) << svg;
    // XML 1.0 does not allow U+0001, not even as a character reference, so the raw byte must not
    // reach the document.
    EXPECT_EQ(svg.find('\x01'), std::string::npos);
  }
}

TEST(SvgDocument, StatesItsCellAndItsName) {
  const std::string svg = svg_document("ka\n", "가 \"<&>\"");
  // An XML declaration is valid only at the very start of the document, hence the check of the
  // beginning rather than a search.
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_NE(svg.find(R"(data-cell-width="10" data-cell-height="23")"), std::string::npos);
  // Inside the attribute the quotes must be escaped too, as a bare one would end it; in the title
  // element below they stay as they are.
  EXPECT_NE(svg.find(R"(role="img" aria-label="가 &quot;&lt;&amp;&gt;&quot;")"), std::string::npos);
  EXPECT_NE(svg.find("<title>가 \"&lt;&amp;&gt;\"</title>"), std::string::npos);
  EXPECT_NE(svg.find(R"(<rect width="100%" height="100%" fill="#fff"/>)"), std::string::npos);
  EXPECT_NE(svg.find(R"(xml:lang="ko")"), std::string::npos);
  // The picture is the same as above and just the name differs, so the language mark follows from
  // the Hangul in the name. Searching for "lang=" covers xml:lang as well.
  EXPECT_EQ(svg_document("ka\n", "KOREA").find("lang="), std::string::npos);
}

// What lies between <pre ...> and </pre>.
std::string pre_of(const std::string& page) {
  // The first > after "<pre " closes the tag because the label's own > is written as &gt;. The
  // text is returned as it stands in the page, with its escapes.
  const std::size_t start = page.find('>', page.find("<pre ")) + 1;
  return page.substr(start, page.find("</pre>") - start);
}

// Blanks, tabs, quotes and empty lines must come through unchanged; <, > and & are escaped.
TEST(HtmlDocument, ThePreIsThePictureEscaped) {
  const struct {
    std::string_view picture;
    std::string pre;
  } cases[] = {
      {"ニ\n〇ト\n\n", "ニ\n〇ト\n\n"},
      {"a<b>&c \"d\"\t'e'\n", "a&lt;b&gt;&amp;c \"d\"\t'e'\n"},
      // A line feed right after <pre> is not its text: the picture's first
      // empty line has another before it.
      {"\nka\n", "\n\nka\n"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pre_of(html_document(c.picture, "t")), c.pre) << c.picture;
  const std::string page = html_document("ka\n", "가 \"<&>\"");
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"utf-8\">\n"));
  EXPECT_NE(page.find("<title>가 \"&lt;&amp;&gt;\"</title>"), std::string::npos);
  EXPECT_NE(page.find(R"(<pre role="img" aria-label="가 &quot;&lt;&amp;&gt;&quot;">)"),
            std::string::npos);
}

// A run of a program and what it must give: standard output beginning so
// and holding so many documents (each one <svg or <html), standard error,
// status.
struct Document_run {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  std::string name;
  std::string program;
  std::vector<std::string> args;
  std::string in;
  // Empty means that standard output must be empty, not that any beginning will do.
  std::string out_begins;
  int documents;
  // Compared whole, line feed included; the defaults of this field and the next describe a run
  // that succeeds quietly.
  std::string err = "";
  int status = 0;
};

// GoogleTest finds this by the argument's namespace and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Document_run& r, std::ostream* os) { *os << r.name; }

int documents_in(const std::string& out) {
  int n = 0;
  // The line feed in each tag ties it to the start of a line, after the XML declaration or the
  // doctype, so a tag name within a line of text is not counted.
  for (std::string_view tag : {"\n<svg ", "\n<html"})
    for (std::size_t at = 0; (at = out.find(tag, at)) != std::string::npos; ++at) ++n;
  return n;
}

const std::string refused_svg =
    "-svg writes a UTF-8 document: it cannot be given with -sjis (-sjisin reads Shift-JIS)\n";
const std::string refused_html =
    "-html writes a UTF-8 document: it cannot be given with -sjis (-sjisin reads Shift-JIS)\n";
// The chart program's message lacks the hint about -sjisin, so it needs a constant of its own.
const std::string chart_refused = "-svg writes a UTF-8 document: it cannot be given with -sjis\n";
const std::string svg_start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ";

// Order decides between rival words: the later of -svg and -html wins, and so does the later of
// -sjis and -utf8. The refusal therefore depends on the final encoding: "-svg -sjis" is refused
// though -sjis comes second, while "-sjis -utf8 -svg" is accepted.
std::vector<Document_run> document_runs() {
  return {
      {"svg_of_words", YVTS, {"-svg", "han-geul"}, "", svg_start, 1},
      {"one_document_at_the_end_of_the_input", YVTS, {"-svg"}, "ka\n\nna\nda\n", svg_start, 1},
      {"of_svg_and_html_the_last_wins", YVTS, {"-svg", "-html", "ka"}, "", "<!DOCTYPE html>\n", 1},
      {"of_html_and_svg_the_last_wins", YVTS, {"-html", "//svg", "ka"}, "", svg_start, 1},
      {"after_double_dash_the_word_is_text", YVTS, {"--", "-svg"}, "", "-svg\n", 0},
      {"a_directive_line_is_no_document_word", YVTS, {}, "//svg\nka\n", "\x83\x74\x83\x67\n\n", 0},
      {"refused_after_sjis", YVTS, {"-sjis", "-svg", "ka"}, "", "", 0, refused_svg, 1},
      {"refused_before_sjis", YVTS, {"-svg", "-sjis", "ka"}, "", "", 0, refused_svg, 1},
      {"utf8_after_sjis", YVTS, {"-sjis", "-utf8", "-svg", "ka"}, "", svg_start, 1},
      {"html_refused_with_sjis", YVTS, {"-html", "-utf8", "-sjis"}, "ka\n", "", 0, refused_html, 1},
      {"silent", YVTS, {"-svg", "-silent"}, "han-geul\n", "", 0},
      {"silent_echo_still_on_standard_error", YVTS, {"-html", "-silent", "-debug2", "ka"}, "", "",
       0, "<ka>\n"},
      {"bad_word", YVTS, {"-svg", "han-geul", "-bogus"}, "", "", 0,
       "unknown or illegal option \"bogus\"\n", 1},
      {"fatal_error_after_lines_converted", YVTS, {"-html"},
       "han\n//yvon abcdefghijklmnopqrst\ngeul\n", "", 0,
       "line #00002, parameter too long: \"//opt yvon abcdefghijklmnopqrst.. \"\n", 1},
      {"help_as_ever", YVTS, {"-svg", "--help"}, "", "Usage: yvts ", 0},
      {"chart_svg", GLYPHCHART, {"-svg"}, "", svg_start, 1},
      {"chart_html", GLYPHCHART, {"-sjis", "-utf8", "-html"}, "", "<!DOCTYPE html>\n", 1},
      {"chart_refused_after_sjis", GLYPHCHART, {"-sjis", "-svg"}, "", "", 0, chart_refused, 1},
      {"chart_refused_before_sjis", GLYPHCHART, {"-svg", "//sjis"}, "", "", 0, chart_refused, 1},
      {"chart_help_as_ever", GLYPHCHART, {"-svg", "--help"}, "", "Usage: glyphchart ", 0},
  };
}

class Documents : public testing::TestWithParam<Document_run> {};

TEST_P(Documents, Run) {
  const Document_run& r = GetParam();
  const test::Program_result got = test::run(r.program, r.args, r.in);
  EXPECT_TRUE(got.out.starts_with(r.out_begins)) << got.out.substr(0, 200);
  // Each string starts with the empty one, so the check above proves nothing for these runs and
  // emptiness is tested apart.
  if (r.out_begins.empty()) {
    EXPECT_EQ(got.out, "");
  }
  EXPECT_EQ(documents_in(got.out), r.documents);
  EXPECT_EQ(got.err, r.err);
  EXPECT_EQ(got.status, r.status);
  // Zero means that the program ended by itself; a crash shows here apart from the exit status.
  EXPECT_EQ(got.signal, 0);
}

// Replaces GoogleTest's running number, so a failure reads Words/Documents.Run/silent.
std::string run_name(const testing::TestParamInfo<Document_run>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Words, Documents, testing::ValuesIn(document_runs()), run_name);

// Every input line is in the one document, which names them all.
TEST(DocumentRun, StandardInputIsOneDocumentOfEveryLine) {
  const test::Program_result svg = test::run(YVTS, {"-svg"}, "an-nyeong\n\nha-se-yo\n");
  // The line end, the empty line and the next line's start fold into one blank in the name.
  EXPECT_NE(svg.out.find("aria-label=\"안녕 하세요\""), std::string::npos) << svg.out;
  const test::Program_result page = test::run(YVTS, {"-html"}, "an-nyeong\n\nha-se-yo\n");
  const test::Program_result picture = test::run(YVTS, {"-utf8"}, "an-nyeong\n\nha-se-yo\n");
  // pre_of undoes neither escapes nor the extra first line feed, so this equality needs a picture
  // that has no signs to escape and does not begin with an empty line.
  EXPECT_EQ(pre_of(page.out), picture.out);
}

}  // namespace
}  // namespace yv

"""The documents of yvts and glyphchart, read as their readers read them:
the SVG by an XML parser, each character of the -utf8 picture on its cell,
the size of the picture, and drawn by rsvg-convert (where it is installed)
at that size; the HTML by an HTML parser, its <pre> the -utf8 picture; both
named by the text as read.

    python3 tests/documents_test.py YVTS GLYPHCHART
"""

import html.parser
import shutil
import struct
import subprocess
import sys
import unicodedata
import unittest
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
YVTS = GLYPHCHART = ""


def run(program, words, text=b""):
    r = subprocess.run([program, *words], input=text, capture_output=True, check=False)
    return r.stdout, r.stderr, r.returncode


def width(character):
    """Columns a terminal gives the character, for the characters the cases
    use: two for East Asian Wide and Fullwidth, none for marks, else one."""
    if unicodedata.combining(character):
        return 0
    return 2 if unicodedata.east_asian_width(character) in "WF" else 1


def cells(picture):
    """The characters of the picture that are drawn, each (row, column,
    columns, character); tabs reach the next multiple of 8. And the
    columns of the widest line and the number of lines."""
    found, widest = [], 0
    lines = picture.split("\n")
    if lines[-1] == "":
        lines.pop()
    for row, line in enumerate(lines):
        column = 0
        for character in line:
            if character == "\t":
                column += 8 - column % 8
                continue
            if character != " ":
                found.append((row, column, width(character), character))
            column += width(character)
        widest = max(widest, column)
    return found, widest, len(lines)


class Page(html.parser.HTMLParser):
    """The title, and the attributes and text of the <pre>."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.title, self.pre, self.pre_attributes, self.inside = "", "", None, None

    def handle_starttag(self, tag, attrs):
        if tag == "pre":
            self.pre_attributes = dict(attrs)
        self.inside = tag

    def handle_endtag(self, tag):
        self.inside = None

    def handle_data(self, data):
        if self.inside == "title":
            self.title += data
        elif self.inside == "pre":
            self.pre += data


# name, words, standard input, the text as read.
CASES = [
    ("YV-Roman", ["an-nyeong-ha-se-yo", "han-geul"], b"", "안녕하세요 한글"),
    ("typed Hangul beside text", ["안녕하세요", "han-geul", "KOREA", "<ks:b0a1>"], b"",
     "안녕하세요 한글 KOREA <ks:b0a1>"),
    ("Revised Romanization", ["-rr", "gamsahamnida", "Seoul"], b"", "감사합니다 서울"),
    ("outside the catalogue, and an escaped letter", ["ttom", "*ng"], b"", "똠 ng"),
    ("lines of standard input, a tab and signs to escape", [],
     "han-geul\n\nphyo-si-doen-da [a\tb & <c> \"d\"]\n[text\talone]\n".encode(),
     "한글 표시된다 a b & <c> \"d\" text alone"),
    ("Shift-JIS input", ["-sjisin"], "ka 「ナ」 na\n".encode("cp932"), "가 「ナ」 나"),
    ("directives passed and lines unconverted", ["-notrans"], b"//optthru\nka\n",
     "//optthru ka"),
    ("a narrow width", ["-width=20", "han-geul", "phyo-si-doen-da"], b"", "한글 표시된다"),
]


class Documents(unittest.TestCase):
    def picture(self, program, words, text):
        out, err, status = run(program, ["-utf8", *words], text)
        self.assertEqual(status, 0, err)
        return out.decode()

    def check_svg(self, document, picture, title):
        root = ET.fromstring(document)
        self.assertEqual(root.tag, SVG + "svg")
        self.assertEqual(root.get("role"), "img")
        self.assertEqual(root.get("aria-label"), title)
        self.assertEqual(root.find(SVG + "title").text or "", title)
        cell_width = int(root.get("data-cell-width"))
        cell_height = int(root.get("data-cell-height"))
        expected, widest, rows = cells(picture)
        self.assertEqual(int(root.get("width")), widest * cell_width)
        self.assertEqual(int(root.get("height")), rows * cell_height)
        drawn = []
        for text in root.iter(SVG + "text"):
            x, y = int(text.get("x")), int(text.get("y"))
            self.assertTrue(0 < y % cell_height, text.text)
            drawn.append((y // cell_height, x, text.text))
        centred = [(row, column * cell_width + columns * cell_width // 2, character)
                   for row, column, columns, character in expected]
        self.assertEqual(drawn, centred)
        return root

    def check_html(self, document, picture, title):
        page = Page()
        page.feed(document.decode())
        page.close()
        self.assertEqual(page.title, title)
        self.assertEqual(page.pre_attributes, {"role": "img", "aria-label": title})
        # A line feed right after <pre> is not part of its text.
        self.assertEqual(page.pre.removeprefix("\n"), picture)
        self.assertTrue(document.decode().startswith("<!DOCTYPE html>\n"))

    def test_yvts(self):
        for name, words, text, title in CASES:
            with self.subTest(name):
                picture = self.picture(YVTS, words, text)
                svg, err, status = run(YVTS, ["-svg", *words], text)
                self.assertEqual((err, status), (b"", 0))
                self.check_svg(svg, picture, title)
                page, err, status = run(YVTS, ["-html", *words], text)
                self.assertEqual((err, status), (b"", 0))
                self.check_html(page, picture, title)
                render(self, svg)

    def test_picture_that_begins_with_an_empty_line(self):
        picture = self.picture(YVTS, [], b"\nka\n")
        self.assertTrue(picture.startswith("\n"))
        page, _, _ = run(YVTS, ["-html"], b"\nka\n")
        self.check_html(page, picture, "가")

    def test_glyphchart(self):
        picture = self.picture(GLYPHCHART, [], b"")
        svg, err, status = run(GLYPHCHART, ["-svg"])
        self.assertEqual((err, status), (b"", 0))
        title = ET.fromstring(svg).get("aria-label")
        self.assertTrue(title.startswith("가 각 간 "), title[:20])
        self.assertTrue(title.endswith(" 힝 total 2350/2350"), title[-20:])
        self.assertEqual(len(title.split()), 2352)
        self.check_svg(svg, picture, title)
        page, err, status = run(GLYPHCHART, ["-html", "-width=200"])
        self.assertEqual((err, status), (b"", 0))
        self.check_html(page, self.picture(GLYPHCHART, ["-width=200"], b""), title)


def render(test, svg):
    """rsvg-convert draws the image as large as it says it is."""
    if shutil.which("rsvg-convert") is None:
        return
    root = ET.fromstring(svg)
    png = subprocess.run(["rsvg-convert"], input=svg, capture_output=True, check=True).stdout
    test.assertEqual(png[1:4], b"PNG")
    test.assertEqual(struct.unpack(">II", png[16:24]), (int(root.get("width")), int(root.get("height"))))


if __name__ == "__main__":
    YVTS, GLYPHCHART = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])

#!/usr/bin/env python3
"""Writes the stored answers of yvts' readings on real text, and says how
well they read it.

usage: tests/data/make_stored_answers.py YVTS

The text is the Debian FAQ slice beside this script (debian_faq_ko.txt:
its lines of Korean), written as people write Korean in Latin letters by
bench/real_text.py:

  debian_faq_ko.yv.txt  each syllable in the catalogue's spelling, without
                        delimiters (hangukeun), for -natural;
  debian_faq_ko.rr.txt  each word in the Revised Romanization as it sounds
                        (bench/rr_romanize.py: hangugeun), for -rr.

For each, the stored answer is what the yvts given writes on it:

  debian_faq_ko.natural.out, .natural.echo  yvts -utf8 -natural, and the
      -debug2 echo of its syllables (yvts -utf8 -natural -debug2 -silent);
  debian_faq_ko.rr.out, .rr.echo            the same with -rr.

tests/stored_answers_test.cpp holds yvts to them. A change to a reading, its
model or its costs that changes them writes them again by this script in
the same commit, with the change it prints in the commit message: the share
of the text's Hangul syllables (and lines) that each reading reads as
written, as bench/natural_eval.py counts them, before and after. Python 3,
standard library only.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "bench"))
sys.dont_write_bytecode = True  # no __pycache__ in bench/
import natural_eval  # noqa: E402

SOURCE = os.path.join(HERE, "debian_faq_ko.txt")
READINGS = [
    # name, the romanized text, real_text.py's words, yvts' words
    ("natural", "debian_faq_ko.yv.txt", [], ["-utf8", "-natural"]),
    ("rr", "debian_faq_ko.rr.txt", ["--rr"], ["-utf8", "-rr"]),
]


def hangul_lines():
    """The lines of the slice that hold Hangul: those that real_text.py
    writes, one for one (the English notice above them holds none)."""
    with open(SOURCE, encoding="utf-8") as f:
        return [" ".join(line.split()) for line in f
                if any(natural_eval.is_hangul(c) for c in line)]


def share(lines, echo):
    syllables, lines_right, total = natural_eval.score(lines, echo.split("\n"))
    return f"{100 * syllables:.2f} % of {total} syllables, {100 * lines_right:.1f} % of lines"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.split("\n\n")[1])
    yvts = sys.argv[1]
    lines = hangul_lines()
    for name, roman, romanize_words, words in READINGS:
        roman_path = os.path.join(HERE, roman)
        subprocess.run([sys.executable, os.path.join(ROOT, "bench", "real_text.py")] +
                       romanize_words + [roman_path, SOURCE], check=True, stdout=subprocess.DEVNULL)
        with open(roman_path, "rb") as f:
            text = f.read()
        count = text.count(b"\n")
        assert count == len(lines), f"{roman}: {count} lines for {len(lines)} of Hangul"
        out = subprocess.run([yvts] + words, input=text, capture_output=True, check=True).stdout
        echo = subprocess.run([yvts] + words + ["-debug2", "-silent"], input=text,
                              capture_output=True, check=True).stderr
        base = os.path.join(HERE, "debian_faq_ko." + name)
        before = None
        if os.path.exists(base + ".echo"):
            with open(base + ".echo", encoding="utf-8") as f:
                before = f.read()
        with open(base + ".out", "wb") as f:
            f.write(out)
        with open(base + ".echo", "wb") as f:
            f.write(echo)
        after = echo.decode("utf-8")
        print(f"-{name}: {share(lines, after)}", end="")
        if before is not None and before != after:
            print(f"; before, {share(lines, before)}", end="")
        elif before is not None:
            print("; as before", end="")
        print()


if __name__ == "__main__":
    main()

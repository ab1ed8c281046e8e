#!/usr/bin/env python3
"""Writes real Korean text in YV-Roman, for timing yvts.

usage: real_text.py [--rr] OUTPUT [SOURCE...]

The sources are gettext catalogues (.mo) or UTF-8 text files; by default
the Korean catalogues installed under /usr/share/locale/ko. Every Hangul
syllable is written in the catalogue's romanization (initial, vowel and
final joined: 한국은 -> hangukeun), without delimiters, as people type it;
printable ASCII stays; other characters become a blank. One message or
line of the source is one line of the output, and lines are at most 200
bytes, cut at blanks. With --rr each word of Hangul is written in the
Revised Romanization as it sounds instead (rr_romanize.py), as people write
it, for timing yvts -rr. Prints the number of bytes written.
"""

import glob
import os
import struct
import sys

INITIALS = ["k", "kk", "n", "t", "tt", "r", "m", "p", "pp", "s", "ss", "", "j", "jj",
            "ch", "kh", "th", "ph", "h"]
VOWELS = ["a", "ae", "ya", "yae", "eo", "e", "yeo", "ye", "o", "wa", "wae", "oe", "yo",
          "u", "wo", "we", "wi", "yu", "eu", "eui", "i"]
FINALS = ["", "k", "kk", "ks", "n", "nj", "nh", "t", "l", "lk", "lm", "lp", "ls", "lth",
          "lph", "lh", "m", "p", "ps", "s", "ss", "ng", "j", "ch", "kh", "th", "ph", "h"]


def romanize(text):
    out = []
    for ch in text:
        c = ord(ch)
        if 0xAC00 <= c <= 0xD7A3:
            s = c - 0xAC00
            out.append(INITIALS[s // 588] + VOWELS[s // 28 % 21] + FINALS[s % 28])
        elif 0x20 <= c < 0x7F:
            out.append(ch)
        else:
            out.append(" ")
    return "".join(out)


def mo_messages(path):
    """The translated strings of a .mo catalogue."""
    data = open(path, "rb").read()
    order = "<" if data[:4] == b"\xde\x12\x04\x95" else ">"
    count, _, table = struct.unpack(order + "3I", data[8:20])
    for i in range(count):
        length, offset = struct.unpack(order + "2I", data[table + 8 * i:table + 8 * i + 8])
        for message in data[offset:offset + length].split(b"\0"):
            yield message.decode("utf-8", "replace")


def lines_of(path):
    if path.endswith(".mo"):
        for message in mo_messages(path):
            yield from message.splitlines()
    else:
        with open(path, encoding="utf-8", errors="replace") as f:
            yield from f


def cut(line, longest=200):
    while len(line) > longest:
        at = line.rfind(" ", 0, longest)
        if at <= 0:
            at = longest
        yield line[:at]
        line = line[at:].lstrip()
    if line:
        yield line


def main():
    args = sys.argv[1:]
    to_roman = romanize
    if args and args[0] == "--rr":
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import rr_romanize  # noqa: E402
        to_roman = lambda text: romanize(rr_romanize.romanize(text))  # noqa: E731
        args = args[1:]
    output = args[0]
    sources = args[1:] or sorted(glob.glob("/usr/share/locale/ko/LC_MESSAGES/*.mo"))
    written = 0
    with open(output, "w", encoding="ascii", newline="\n") as out:
        for path in sources:
            for line in lines_of(path):
                if not any(0xAC00 <= ord(ch) <= 0xD7A3 for ch in line):
                    continue
                for part in cut(" ".join(to_roman(line).split())):
                    out.write(part + "\n")
                    written += len(part) + 1
    print(written)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Japanese text in Shift-JIS reads as Shift-JIS where no word names the
input's encoding: every line of the Japanese message catalogues and manual
pages installed on this machine (Debian's manpages-ja and the ja catalogues
of /usr/share/locale), written through iconv -t CP932, is no valid UTF-8
with a byte above 127, and yvts writes for all of it exactly what it writes
with -sjis, converted and under -notrans.

Usage: japanese_sjis_test.py YVTS. Exits 77 (skipped) where fewer than
1000 such lines are installed.
"""
import glob
import gzip
import struct
import subprocess
import sys


def catalogue_strings(path):
    """The translated strings of a GNU .mo catalogue."""
    data = open(path, "rb").read()
    magic = struct.unpack("<I", data[:4])[0]
    order = "<" if magic == 0x950412DE else ">"
    count, _, translations = struct.unpack(order + "3I", data[8:20])
    for i in range(count):
        length, offset = struct.unpack(order + "2I", data[translations + 8 * i:translations + 8 * i + 8])
        yield data[offset:offset + length].replace(b"\0", b"\n")


def japanese_utf8():
    for path in sorted(glob.glob("/usr/share/locale/ja/LC_MESSAGES/*.mo")):
        yield from catalogue_strings(path)
    for path in sorted(glob.glob("/usr/share/man/ja/**/*.gz", recursive=True)):
        with gzip.open(path) as page:
            yield page.read()


def to_cp932(text):
    # -c: a character CP932 lacks is left out, the rest of its line kept.
    run = subprocess.run(["iconv", "-c", "-f", "UTF-8", "-t", "CP932"], input=text,
                         capture_output=True)
    return run.stdout


def is_utf8_beyond_ascii(line):
    try:
        line.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return any(b > 127 for b in line)


def yvts(program, words, data):
    run = subprocess.run([program] + words, input=data, capture_output=True)
    return run.stdout, run.stderr, run.returncode


def main():
    program = sys.argv[1]
    lines = []
    for line in to_cp932(b"\n".join(japanese_utf8())).split(b"\n"):
        # yvts reads a line to its first NUL, and Shift-JIS lines up to
        # 7998 bytes.
        if any(b > 127 for b in line) and b"\0" not in line and len(line) < 7990:
            lines.append(line)
    if len(lines) < 1000:
        print(f"only {len(lines)} lines of Japanese text installed (manpages-ja)")
        return 77
    as_utf8 = [line for line in lines if is_utf8_beyond_ascii(line)]
    for line in as_utf8[:10]:
        print("valid UTF-8:", line)
    data = b"\n".join(lines) + b"\n"
    failures = len(as_utf8)
    for words in ([], ["-notrans"]):
        if yvts(program, words, data) != yvts(program, ["-sjis"] + words, data):
            print("yvts", *words, "writes other bytes than with -sjis")
            failures += 1
    print(f"{len(lines)} lines of Japanese text in Shift-JIS, {len(as_utf8)} valid UTF-8")
    return 1 if failures else 0


sys.exit(main())

#!/usr/bin/env python3
"""Measures yvts' natural reading mode on real Korean text.

usage: natural_eval.py [--yvts PATH] [--set dev|faq|test|all] [--doc-mb N]
                       [--stream-mb N] [--cases N]

Takes Korean text from Debian documentation packages, which the model was
not built from (install them first; CI does not):

    apt-get install gimp-help-ko debian-faq-ko libreoffice-help-ko

  dev:  the GIMP manual (gimp-help-ko, HTML with the markup stripped): the
        text the mode's settings and hand-made lists were tuned on;
  faq:  the Debian FAQ (debian-faq-ko, its plain text): held out for the
        first version, then looked at, and since a second development set;
  test: the LibreOffice help (libreoffice-help-ko, HTML with the markup
        stripped), every 8th page in the order of their paths: held out,
        measured once the method was settled.

Each Hangul syllable is romanized with the catalogue's spelling (initial,
vowel and final romanizations, from the Unicode jamo formula), written
without delimiters; everything else stays. Each line goes through the real
yvts (-utf8 -debug2 -silent, with and without -natural; the delim, nath and
mode strings are set to bytes the text lacks, so that only the reading
differs), and the -debug2 echo, which shows every syllable read as
<spelling>, is compared with the syllables written. Reported: the share of
Hangul syllables read exactly as written (aligned with difflib) and the
share of lines whose Hangul syllables are all read so, with and without
-natural; the words -natural most often misreads; and the throughput of
yvts -natural next to the default, measured in the same run (best of 3),
on documents read once (the whole LibreOffice help, 1.6 MB of romanized
text, and each set measured; mostly words not seen before, the hard case,
since the converter keeps the splits of runs it has seen), each cut to N
MB, and on a stream of the first repeated to N MB. Python 3, standard library only.
"""

import argparse
import collections
import difflib
import glob
import gzip
import html
import os
import re
import subprocess
import sys
import tempfile
import time
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

INITIAL = ["k", "kk", "n", "t", "tt", "r", "m", "p", "pp", "s", "ss", "", "j", "jj", "ch", "kh",
           "th", "ph", "h"]
VOWEL = ["a", "ae", "ya", "yae", "eo", "e", "yeo", "ye", "o", "wa", "wae", "oe", "yo", "u", "wo",
         "we", "wi", "yu", "eu", "eui", "i"]
FINAL = ["", "k", "kk", "ks", "n", "nj", "nh", "t", "l", "lk", "lm", "lp", "ls", "lth", "lph",
         "lh", "m", "p", "ps", "s", "ss", "ng", "j", "ch", "kh", "th", "ph", "h"]

# Settings that keep the text's own characters from acting as delim, nath
# or mode strings.
QUIET = ["-utf8", "-debug2", "-silent", "-delim=\x1f", "-nath=\x1e", "-yvoff=\x1d\x1d",
         "-yvon=\x1c\x1c"]


def is_hangul(c):
    return 0xAC00 <= ord(c) <= 0xD7A3


def roman(c):
    s = ord(c) - 0xAC00
    return INITIAL[s // 588] + VOWEL[s // 28 % 21] + FINAL[s % 28]


def romanize(line):
    return "".join(roman(c) if is_hangul(c) else c for c in line)


def clean(text):
    text = unicodedata.normalize("NFC", text)
    text = re.sub(r"[<>\x00-\x1f]", " ", text)  # "<" would read like the echo of a syllable
    return re.sub(r"\s+", " ", text).strip()


def keep(lines):
    seen = set()
    for line in lines:
        line = clean(line)
        if line.startswith("//") or not any(is_hangul(c) for c in line) or line in seen:
            continue
        seen.add(line)
        yield line


def html_lines(paths):
    lines = []
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            s = f.read()
        s = re.sub(r"(?is)<(script|style)[^>]*>.*?</\1>", " ", s)
        s = re.sub(r"(?i)<(br|p|div|li|tr|h[1-6]|pre|dt|dd|title)\b[^>]*>", "\n", s)
        s = html.unescape(re.sub(r"<[^>]*>", "", s))
        lines.extend(s.split("\n"))
    return list(keep(lines))


def gimp_lines():
    paths = sorted(glob.glob("/usr/share/gimp/2.0/help/ko/**/*.html", recursive=True))
    if not paths:
        sys.exit("gimp-help-ko is not installed: apt-get install gimp-help-ko")
    return html_lines(paths)


def libreoffice_lines():
    paths = sorted(glob.glob("/usr/share/libreoffice/help/ko/**/*.html", recursive=True))
    if not paths:
        sys.exit("libreoffice-help-ko is not installed: apt-get install libreoffice-help-ko")
    return html_lines(paths[::8])


def faq_lines():
    path = "/usr/share/doc/debian/FAQ/debian-faq.ko.txt.gz"
    if not os.path.exists(path):
        sys.exit("debian-faq-ko is not installed: apt-get install debian-faq-ko")
    with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
        return list(keep(f.read().split("\n")))


def expected_tokens(line):
    return [("s", roman(c)) if is_hangul(c) else ("t", c) for c in line]


ECHO_SYLLABLE = re.compile(r"<[#*]?([a-z@_0]+)>")


def echo_tokens(echo):
    tokens = []
    at = 0
    for m in ECHO_SYLLABLE.finditer(echo):
        tokens.extend(("t", c) for c in echo[at:m.start()])
        tokens.append(("s", m.group(1)))
        at = m.end()
    tokens.extend(("t", c) for c in echo[at:])
    return tokens


def run_yvts(yvts, words, text):
    r = subprocess.run([yvts] + QUIET + words, input=text.encode("utf-8"), capture_output=True,
                       check=True)
    return r.stderr.decode("utf-8").split("\n")


def score(lines, echoes):
    """Shares of syllables and of lines read as written. A line counts as
    right when each of its Hangul syllables is; the other text of a line
    (English words, which yvts reads as syllables where they spell some)
    does not count either way."""
    total = right = lines_right = 0
    for line, echo in zip(lines, echoes):
        want = expected_tokens(line)
        got = echo_tokens(echo)
        syllables = sum(1 for kind, _ in want if kind == "s")
        total += syllables
        matched = 0
        if want == got:
            matched = syllables
        else:
            matcher = difflib.SequenceMatcher(None, want, got, autojunk=False)
            for block in matcher.get_matching_blocks():
                matched += sum(1 for kind, _ in want[block.a:block.a + block.size] if kind == "s")
        right += matched
        lines_right += matched == syllables
    return right / total, lines_right / len(lines), total


def hard_cases(yvts, lines, count):
    """The Hangul words that -natural reads otherwise than written, each
    word alone on a line, most frequent first: (word, read as, times)."""
    words = collections.Counter(w for line in lines for w in re.findall("[가-힣]+", line))
    order = list(words)
    echoes = run_yvts(yvts, ["-natural"], "".join(romanize(w) + "\n" for w in order))
    wrong = []
    for word, echo in zip(order, echoes):
        got = [t for kind, t in echo_tokens(echo) if kind == "s"]
        if got != [roman(c) for c in word]:
            wrong.append((word, hangul_of(got) or echo, words[word]))
    wrong.sort(key=lambda w: -w[2])
    return wrong[:count]


def hangul_of(spellings):
    """The syllables that catalogue spellings stand for ("" if one is none)."""
    by_spelling = {}
    for s in range(11172):
        by_spelling.setdefault(roman(chr(0xAC00 + s)), chr(0xAC00 + s))
    out = []
    for sp in spellings:
        if sp not in by_spelling:
            return ""
        out.append(by_spelling[sp])
    return "".join(out)


def throughput(yvts, documents, doc_mb, stream_mb):
    """MB/s and seconds of the default and of -natural on each document
    (its romanized lines, cut to doc_mb) and on a stream of the first
    repeated to stream_mb: [(label, size, {mode: (rate, seconds)})]."""
    texts = []
    for label, lines in documents:
        text = "".join(romanize(line) + "\n" for line in lines).encode("utf-8")
        if len(text) > doc_mb << 20:
            text = text[:text.rindex(b"\n", 0, doc_mb << 20) + 1]
        texts.append((label, text))
    label, text = texts[0]
    texts.append((f"stream: {label}, repeated", text * max(1, (stream_mb << 20) // len(text))))
    results = []
    for label, data in texts:
        rates = {}
        with tempfile.NamedTemporaryFile(prefix="yvts-natural-") as f:
            f.write(data)
            f.flush()
            for name, words in (("default", []), ("natural", ["-natural"])):
                best = None
                for _ in range(3):
                    with open(f.name, "rb") as stdin:
                        start = time.perf_counter()
                        subprocess.run([yvts, "-utf8"] + words, stdin=stdin,
                                       stdout=subprocess.DEVNULL, check=True)
                        elapsed = time.perf_counter() - start
                    best = elapsed if best is None else min(best, elapsed)
                rates[name] = (len(data) / (1 << 20) / best, best)
        results.append((label, len(data), rates))
    return results


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--yvts", default=os.path.join(ROOT, "build", "release", "yvts"))
    ap.add_argument("--set", default="all", choices=["dev", "faq", "test", "all"])
    ap.add_argument("--doc-mb", type=int, default=2, help="size of the document timed (MB)")
    ap.add_argument("--stream-mb", type=int, default=64, help="size of the stream timed (MB)")
    ap.add_argument("--cases", type=int, default=20, help="hard cases to list")
    args = ap.parse_args()

    sets = []
    if args.set in ("dev", "all"):
        sets.append(("dev: GIMP manual (gimp-help-ko)", gimp_lines()))
    if args.set in ("faq", "all"):
        sets.append(("dev 2: Debian FAQ (debian-faq-ko)", faq_lines()))
    if args.set in ("test", "all"):
        sets.append(("test: LibreOffice help, every 8th page (libreoffice-help-ko)",
                     libreoffice_lines()))

    print("| Text | Lines | Syllables | Syllables right, default | with -natural "
          "| Lines right, default | with -natural |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, lines in sets:
        text = "".join(romanize(line) + "\n" for line in lines)
        plain = score(lines, run_yvts(args.yvts, [], text))
        natural = score(lines, run_yvts(args.yvts, ["-natural"], text))
        print(f"| {name} | {len(lines)} | {plain[2]} | {100 * plain[0]:.1f} % "
              f"| {100 * natural[0]:.1f} % | {100 * plain[1]:.1f} % | {100 * natural[1]:.1f} % |")

    for name, lines in sets:
        if args.cases <= 0:
            break
        print(f"\nWords -natural reads otherwise, {name} (each word alone):\n")
        print("| Written | Romanized | Read as | Times |")
        print("|---|---|---|---:|")
        for word, got, times in hard_cases(args.yvts, lines, args.cases):
            print(f"| {word} | `{romanize(word)}` | {got} | {times} |")

    documents = []
    if glob.glob("/usr/share/libreoffice/help/ko/**/*.html", recursive=True):
        paths = sorted(glob.glob("/usr/share/libreoffice/help/ko/**/*.html", recursive=True))
        documents.append(("LibreOffice help, all pages", html_lines(paths)))
    documents.extend((name, lines) for name, lines in sets)
    print("\nThroughput (-utf8, output to /dev/null, best of 3):\n")
    print("| Text | MB | Default, MB/s | -natural, MB/s | -natural / default time |")
    print("|---|---:|---:|---:|---:|")
    for label, size, rates in throughput(args.yvts, documents, args.doc_mb, args.stream_mb):
        d, n = rates["default"], rates["natural"]
        print(f"| {label} | {size / (1 << 20):.1f} | {d[0]:.1f} | {n[0]:.1f} | {n[1] / d[1]:.2f}× |")


if __name__ == "__main__":
    main()

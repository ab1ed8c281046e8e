#!/usr/bin/env python3
"""Measures yvts' reading of the Revised Romanization (-rr) on real Korean
text.

usage: rr_eval.py [--yvts PATH] [--reader PATH] [--set dev|faq|test|all]
                  [--romanizer ours|aromanize|both] [--cases N] [--doc-mb N]
                  [--no-speed]

Takes Korean text from Debian documentation packages, which the model was
not built from (install them first; CI does not):

    apt-get install gimp-help-ko debian-faq-ko libreoffice-help-ko
    (cd bench/rr && npm ci)                     # aromanize, pinned

  dev:  the GIMP manual (gimp-help-ko, HTML with the markup stripped): the
        text the reading's costs, variants and hand-made list were tuned on;
  faq:  the Debian FAQ (debian-faq-ko, its plain text): tuned on too;
  test: the LibreOffice help (libreoffice-help-ko, HTML with the markup
        stripped), every 8th page from the 5th on, in the order of their
        paths (pages 4, 12, 20 ...; natural_eval.py's set is the one from
        the 1st on): held out, chosen before the reading was written and
        measured once the method was settled.

Each line is written in the Revised Romanization as it is heard by two
romanizers: ours (rr_romanize.py, written from the published rules) and
aromanize's romanize() (the npm package, pinned in bench/rr/package-lock.json),
which reads the rules its own way. The romanized lines go through the
-rr reading (the real yvts once it has -rr, else the bench driver
rr_read, which prints what yvts -rr -utf8 -debug2 -silent prints), and
through today's yvts -natural for comparison; the -debug2 echo, which
shows every syllable read as <spelling>, is compared with the syllables
written. Reported: the share of Hangul syllables read exactly as written
(aligned with difflib) and the share of lines whose Hangul syllables are
all read so; the words -rr most often misreads; and the reading's
throughput on a document of new words next to the default yvts, in the
same run (best of 3). Python 3, standard library only.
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

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import rr_romanize  # noqa: E402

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


def spelling(c):
    """The catalogue's spelling of a syllable, as the echo shows it."""
    s = ord(c) - 0xAC00
    return INITIAL[s // 588] + VOWEL[s // 28 % 21] + FINAL[s % 28]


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


def libreoffice_paths():
    return sorted(glob.glob("/usr/share/libreoffice/help/ko/**/*.html", recursive=True))


def gimp_lines():
    paths = sorted(glob.glob("/usr/share/gimp/2.0/help/ko/**/*.html", recursive=True))
    if not paths:
        sys.exit("gimp-help-ko is not installed: apt-get install gimp-help-ko")
    return html_lines(paths)


def faq_lines():
    path = "/usr/share/doc/debian/FAQ/debian-faq.ko.txt.gz"
    if not os.path.exists(path):
        sys.exit("debian-faq-ko is not installed: apt-get install debian-faq-ko")
    with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
        return list(keep(f.read().split("\n")))


def test_lines():
    paths = libreoffice_paths()
    if not paths:
        sys.exit("libreoffice-help-ko is not installed: apt-get install libreoffice-help-ko")
    return html_lines(paths[4::8])


def romanize_ours(lines):
    return [rr_romanize.romanize(line) for line in lines]


def romanize_aromanize(lines):
    script = os.path.join(HERE, "rr", "aromanize.js")
    if not os.path.isdir(os.path.join(HERE, "rr", "node_modules", "aromanize")):
        sys.exit("aromanize is not installed: (cd bench/rr && npm ci)")
    r = subprocess.run(["node", script], input="".join(line + "\n" for line in lines).encode(),
                       capture_output=True, check=True)
    out = r.stdout.decode("utf-8").split("\n")[:len(lines)]
    assert len(out) == len(lines)
    return out


ROMANIZERS = {"ours": romanize_ours, "aromanize": romanize_aromanize}


def expected_tokens(line):
    return [("s", spelling(c)) if is_hangul(c) else ("t", c) for c in line]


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


def run(program, words, lines):
    text = "".join(line + "\n" for line in lines)
    r = subprocess.run([program] + QUIET + words, input=text.encode("utf-8"), capture_output=True,
                       check=True)
    return r.stderr.decode("utf-8").split("\n")


def score(lines, echoes):
    """Shares of syllables and of lines read as written. A line counts as
    right when each of its Hangul syllables is; the other text of a line
    (English words, which are read as syllables where they spell some)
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


def hangul_of(spellings):
    """The syllables that catalogue spellings stand for ("" if one is none)."""
    by_spelling = {}
    for s in range(11172):
        by_spelling.setdefault(spelling(chr(0xAC00 + s)), chr(0xAC00 + s))
    out = []
    for sp in spellings:
        if sp not in by_spelling:
            return ""
        out.append(by_spelling[sp])
    return "".join(out)


def hard_cases(reader, romanizer, lines, count):
    """The Hangul words that -rr reads otherwise than written, each word
    alone on a line, most frequent first: (word, romanized, read as, times)."""
    words = collections.Counter(w for line in lines for w in re.findall("[가-힣]+", line))
    order = list(words)
    romanized = romanizer(order)
    echoes = run(reader, ["-rr"], romanized)
    wrong = []
    for word, roman, echo in zip(order, romanized, echoes):
        got = [t for kind, t in echo_tokens(echo) if kind == "s"]
        if got != [spelling(c) for c in word]:
            wrong.append((word, roman, hangul_of(got) or echo, words[word]))
    wrong.sort(key=lambda w: -w[3])
    return wrong[:count]


def best_time(program, words, path, rounds=3):
    """The best time of rounds runs, and the largest peak memory (KiB)."""
    best = None
    for _ in range(rounds):
        with open(path, "rb") as stdin:
            start = time.perf_counter()
            subprocess.run([program] + words, stdin=stdin, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
            elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, peak_memory(program, words, path)


def peak_memory(program, words, path):
    """The peak memory of one run in KiB, as GNU time measures it (a child
    of Python would count the interpreter it was forked from), or 0 where
    /usr/bin/time is missing."""
    if not os.path.exists("/usr/bin/time"):
        return 0
    with tempfile.NamedTemporaryFile(prefix="yvts-rr-time-") as out, open(path, "rb") as stdin:
        subprocess.run(["/usr/bin/time", "-o", out.name, "-f", "%M", program] + words,
                       stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        return int(open(out.name).read().split()[-1])


def throughput(yvts, reader, lines, doc_mb):
    """The -rr reading and the default yvts on one document of the lines
    romanized by ours, cut to doc_mb: (MB, {name: (MB/s, seconds, KiB)}).
    The reading runs twice: as the converter reads, each run once however
    often it comes, and with every run read anew (the bench driver's
    -nocache), the rate of the reader itself on the document's words."""
    data = "".join(line + "\n" for line in romanize_ours(lines)).encode("utf-8")
    if len(data) > doc_mb << 20:
        data = data[:data.rindex(b"\n", 0, doc_mb << 20) + 1]
    rates = {}
    with tempfile.NamedTemporaryFile(prefix="yvts-rr-") as f:
        f.write(data)
        f.flush()
        for name, program, words in (("default", yvts, ["-utf8"]),
                                     ("natural", yvts, ["-utf8", "-natural"]),
                                     ("rr", reader, ["-utf8", "-rr"]),
                                     ("rr, every run anew", reader, ["-utf8", "-rr", "-nocache"])):
            if "-nocache" in words and reader == yvts:
                continue  # yvts has no such word
            t, peak = best_time(program, words, f.name)
            rates[name] = (len(data) / (1 << 20) / t, t, peak)
    return len(data) / (1 << 20), rates


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--yvts", default=os.path.join(ROOT, "build", "release", "yvts"),
                    help="the yvts for the default and -natural runs")
    ap.add_argument("--reader", default=None,
                    help="what runs -rr: by default the bench driver rr_read where it is built, "
                         "else the yvts")
    ap.add_argument("--set", default="all", choices=["dev", "faq", "test", "all"])
    ap.add_argument("--romanizer", default="both", choices=["ours", "aromanize", "both"])
    ap.add_argument("--cases", type=int, default=20, help="hard cases to list")
    ap.add_argument("--doc-mb", type=int, default=2, help="size of the document timed (MB)")
    ap.add_argument("--no-speed", action="store_true", help="leave out the throughput")
    args = ap.parse_args()
    reader = args.reader
    if reader is None:
        driver = os.path.join(ROOT, "build", "release", "bench", "rr_read")
        reader = driver if os.path.exists(driver) else args.yvts

    sets = []
    if args.set in ("dev", "all"):
        sets.append(("dev: GIMP manual", gimp_lines()))
    if args.set in ("faq", "all"):
        sets.append(("dev 2: Debian FAQ", faq_lines()))
    if args.set in ("test", "all"):
        sets.append(("test: LibreOffice help, every 8th page from the 5th", test_lines()))
    romanizers = ["ours", "aromanize"] if args.romanizer == "both" else [args.romanizer]

    print("| Text | Romanized by | Lines | Syllables | Syllables right, -natural | with -rr "
          "| Lines right, -natural | with -rr |")
    print("|---|---|---:|---:|---:|---:|---:|---:|")
    for name, lines in sets:
        for r in romanizers:
            romanized = ROMANIZERS[r](lines)
            natural = score(lines, run(args.yvts, ["-natural"], romanized))
            rr = score(lines, run(reader, ["-rr"], romanized))
            print(f"| {name} | {r} | {len(lines)} | {rr[2]} | {100 * natural[0]:.1f} % "
                  f"| {100 * rr[0]:.1f} % | {100 * natural[1]:.1f} % | {100 * rr[1]:.1f} % |",
                  flush=True)

    if args.cases > 0:
        for name, lines in sets:
            for r in romanizers:
                print(f"\nWords -rr reads otherwise, {name}, romanized by {r} (each word alone):\n")
                print("| Written | Romanized | Read as | Times |")
                print("|---|---|---|---:|")
                for word, roman, got, times in hard_cases(reader, ROMANIZERS[r], lines,
                                                          args.cases):
                    print(f"| {word} | `{roman}` | {got} | {times} |")

    if not args.no_speed and libreoffice_paths():
        size, rates = throughput(args.yvts, reader, html_lines(libreoffice_paths()), args.doc_mb)
        d = rates["default"]
        print("\nThroughput, the LibreOffice help (all pages) romanized by ours as one document "
              f"of {size:.1f} MB (-utf8, output to /dev/null, best of 3):\n")
        print("| Reading | MB/s | ms | / default time | peak memory |")
        print("|---|---:|---:|---:|---:|")
        for name, (rate, t, peak) in rates.items():
            print(f"| {name} | {rate:.1f} | {1000 * t:.1f} | {t / d[1]:.2f}× | {peak} KiB |")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Measures how -rr leaves Latin words as text (-latin) on real Korean text
whose own Latin words stand as they are.

usage: latin_eval.py [--reader PATH] [--yvts PATH]
                     [--set dev|faq|test|all|catalogues]
                     [--romanizer ours|aromanize|both] [--cases N] [--doc-mb N]
                     [--no-speed]

The text is rr_eval.py's (install its packages first; CI does not):

    apt-get install gimp-help-ko debian-faq-ko libreoffice-help-ko
    (cd bench/rr && npm ci)                     # aromanize, pinned

  dev:  the GIMP manual; faq: the Debian FAQ: the English word list's
        threshold was tuned on these;
  test: the LibreOffice help, every 8th page from the 5th on: held out,
        measured once the method was settled.
  catalogues: the Korean messages of the programs installed here, every
        other catalogue from the first (the rules for what stays text
        were written looking at these) and the others, held out.

Each line keeps its Latin words (names of programs, menus, commands, URLs,
English words) as the source writes them, and its Hangul is written in the
Revised Romanization by ear by both romanizers of rr_eval.py. Where a Latin
word touches Hangul (Linux에서), a hyphen goes between them (Linux-eseo), as
a writer of romanized text must put something there, or the two would be
one run that is neither. The lines are read by -rr with -latin (the
default) and with -nolatin: by the bench driver rr_read (-rr -latin /
-rr -nolatin) until yvts has the words, or by any program given with
--reader that takes the same words and echoes as yvts -rr -utf8 -debug2
does.

The echo of a line falls into one piece for each run of letters of the
line, in order (a run passed as text echoes as its letters, a run drawn as
<syllables>), so each syllable drawn is known to come from a run that was
Hangul in the source or from one of its Latin words. Reported, for each
set and romanizer:

- the share of the text's Hangul syllables read exactly as written (aligned
  with difflib, as rr_eval.py counts them);
- the share of the syllables drawn that are not in the text: those drawn
  from Latin words;
- how many Latin words are drawn, and how many Korean words are left as
  text;

then the words -latin gets wrong most often, a table of short words that
are both Korean and English, and the throughput of the reading with and
without -latin (best of 3). Python 3, standard library only.
"""

import argparse
import collections
import glob
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import real_text  # noqa: E402
import rr_eval  # noqa: E402

LATIN_MEETS_HANGUL = re.compile(r"(?<=[A-Za-z])(?=[가-힣])|(?<=[가-힣])(?=[A-Za-z])")
SOURCE_RUN = re.compile(r"[A-Za-z]+|[가-힣]+")
ROMAN_RUN = re.compile(r"[A-Za-z]+")
# One piece of echo: a syllable drawn, or a letter passed as text.
ECHO_PIECE = re.compile(r"<[#*]?[a-z@_0]+>|[A-Za-z]")

# Short words that are both: written so in romanized Korean and in English.
BOTH = ["i", "I", "a", "A", "e", "do", "go", "na", "an", "san", "in", "on", "to", "one", "bus",
        "man", "but", "pail", "euro", "mode", "tool", "seoul", "Seoul", "Kim", "OK"]


def catalogue_lines():
    """The Korean messages of the programs installed here, as they stand:
    those of every other catalogue from the first, in the order of their
    paths, and those of the others (held out)."""
    paths = sorted(glob.glob("/usr/share/locale/ko/LC_MESSAGES/*.mo"))
    if not paths:
        sys.exit("no Korean catalogues are installed here")

    def lines(some):
        return list(rr_eval.keep(line for path in some for line in real_text.lines_of(path)))
    return lines(paths[0::2]), lines(paths[1::2])


def plain(lines):
    """The lines with a hyphen where a Latin letter meets Hangul."""
    return [LATIN_MEETS_HANGUL.sub("-", line) for line in lines]


def source_runs(line, romanized):
    """For each run of letters of the romanized line, in order, whether it
    was Latin in the source and the source's run; None when the two do not
    pair off (a romanizer that wrote letters of its own)."""
    sources = SOURCE_RUN.findall(line)
    runs = ROMAN_RUN.findall(romanized)
    if len(sources) != len(runs):
        return None
    out = []
    for source, run in zip(sources, runs):
        latin = source.isascii()
        if latin and source != run:
            return None
        out.append((latin, run, source))
    return out


def echo_runs(echo):
    """The echo cut into one list of pieces for each run of letters."""
    runs = []
    at = -1
    for m in ECHO_PIECE.finditer(echo):
        if m.start() != at:
            runs.append([])
        runs[-1].append(m.group())
        at = m.end()
    return runs


def drawn_count(pieces):
    return sum(1 for p in pieces if p.startswith("<"))


def count(lines, romanized, echoes):
    """Tallies of the runs of letters: syllables drawn from Latin words and
    in all, Latin words drawn, Korean words left whole as text (with their
    syllables), and the lines whose echo did not pair off with their runs;
    and by word, the Latin words drawn and the Korean words left."""
    t = collections.Counter()
    latin_drawn = collections.Counter()
    korean_left = collections.Counter()
    for line, roman, echo in zip(lines, romanized, echoes):
        runs = source_runs(line, roman)
        pieces = echo_runs(echo)
        if runs is None or len(runs) != len(pieces):
            t["unpaired"] += 1
            t["drawn"] += echo.count("<")
            continue
        for (latin, run, source), got in zip(runs, pieces):
            drawn = drawn_count(got)
            t["drawn"] += drawn
            if latin:
                t["latin words"] += 1
                t["latin drawn"] += drawn
                if drawn:
                    t["latin words drawn"] += 1
                    latin_drawn[run] += 1
            elif drawn == 0:
                t["korean words left"] += 1
                t["korean syllables left"] += len(source)
                korean_left[(source, run)] += 1
    return t, latin_drawn, korean_left


def measure(reader, lines, romanized, latin):
    words = ["-rr"] if latin else ["-rr", "-nolatin"]
    echoes = rr_eval.run(reader, words, romanized)
    right = rr_eval.score(lines, echoes)
    return right, count(lines, romanized, echoes)


def both_table(reader, romanized_sets):
    """For each short word that is both: how often the sets (romanized by
    one romanizer) write it for Korean and as a Latin word, and what -rr
    makes of it alone."""
    as_korean = collections.Counter()
    as_latin = collections.Counter()
    for lines, romanized in romanized_sets:
        for line, roman in zip(lines, romanized):
            for latin, run, _ in source_runs(line, roman) or []:
                (as_latin if latin else as_korean)[run] += 1
    echoes = rr_eval.run(reader, ["-rr"], BOTH)
    plain_echoes = rr_eval.run(reader, ["-rr", "-nolatin"], BOTH)
    rows = []
    for word, echo, plain_echo in zip(BOTH, echoes, plain_echoes):
        rows.append((word, as_korean[word], as_latin[word], shown(echo), shown(plain_echo)))
    return rows


def shown(echo):
    got = [p[1:-1].lstrip("#*") for p in ECHO_PIECE.findall(echo) if p.startswith("<")]
    return rr_eval.hangul_of(got) if got else "text"


def throughput(yvts, reader, lines, doc_mb):
    """The reading with and without -latin, and the default yvts, on one
    document of the lines with their Latin words, romanized by ours and cut
    to doc_mb: (MB, {name: (MB/s, seconds, KiB)})."""
    data = "".join(line + "\n" for line in rr_eval.romanize_ours(plain(lines))).encode("utf-8")
    if len(data) > doc_mb << 20:
        data = data[:data.rindex(b"\n", 0, doc_mb << 20) + 1]
    rates = {}
    runs = [("default", yvts, ["-utf8"]),
            ("-rr -nolatin", reader, ["-utf8", "-rr", "-nolatin"]),
            ("-rr", reader, ["-utf8", "-rr"])]
    if reader != yvts:
        runs += [("-rr -nolatin, every run anew", reader, ["-utf8", "-rr", "-nolatin", "-nocache"]),
                 ("-rr, every run anew", reader, ["-utf8", "-rr", "-nocache"])]
    with tempfile.NamedTemporaryFile(prefix="yvts-latin-") as f:
        f.write(data)
        f.flush()
        for name, program, words in runs:
            t, peak = rr_eval.best_time(program, words, f.name)
            rates[name] = (len(data) / (1 << 20) / t, t, peak)
    return len(data) / (1 << 20), rates


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--yvts", default=os.path.join(ROOT, "build", "release", "yvts"),
                    help="the yvts for the default reading timed beside")
    ap.add_argument("--reader", default=None,
                    help="what runs -rr and -rr -nolatin: by default the bench driver rr_read "
                         "where it is built, else the yvts")
    ap.add_argument("--set", default="dev", choices=["dev", "faq", "test", "all", "catalogues"],
                    help="dev (the default) also reads the FAQ; test is the held-out set; "
                         "catalogues, the Korean messages of the programs installed here")
    ap.add_argument("--romanizer", default="both", choices=["ours", "aromanize", "both"])
    ap.add_argument("--cases", type=int, default=15, help="hard cases to list")
    ap.add_argument("--doc-mb", type=int, default=2, help="size of the document timed (MB)")
    ap.add_argument("--no-speed", action="store_true", help="leave out the throughput")
    args = ap.parse_args()
    reader = args.reader
    if reader is None:
        driver = os.path.join(ROOT, "build", "release", "bench", "rr_read")
        reader = driver if os.path.exists(driver) else args.yvts

    sets = []
    if args.set in ("dev", "all"):
        sets.append(("dev: GIMP manual", rr_eval.gimp_lines()))
        sets.append(("dev 2: Debian FAQ", rr_eval.faq_lines()))
    if args.set == "faq":
        sets.append(("dev 2: Debian FAQ", rr_eval.faq_lines()))
    if args.set in ("test", "all"):
        sets.append(("test: LibreOffice help, every 8th page from the 5th", rr_eval.test_lines()))
    if args.set == "catalogues":
        dev, held_out = catalogue_lines()
        sets.append(("catalogues: every other from the 1st", dev))
        sets.append(("catalogues: the others, held out", held_out))
    romanizers = ["ours", "aromanize"] if args.romanizer == "both" else [args.romanizer]

    print("| Text | Romanized by | Lines | Syllables | Latin words | Syllables right, -nolatin "
          "| with -latin | Drawn not in the text, -nolatin | with -latin |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---:|")
    cases = []
    romanized_sets = []
    for name, lines in sets:
        lines = plain(lines)
        for r in romanizers:
            romanized = rr_eval.ROMANIZERS[r](lines)
            if r == romanizers[0]:
                romanized_sets.append((lines, romanized))
            off, (t_off, _, _) = measure(reader, lines, romanized, False)
            on, (t_on, latin_drawn, korean_left) = measure(reader, lines, romanized, True)
            share_off = t_off["latin drawn"] / max(1, t_off["drawn"])
            share_on = t_on["latin drawn"] / max(1, t_on["drawn"])
            print(f"| {name} | {r} | {len(lines)} | {on[2]} | {t_on['latin words']} "
                  f"| {100 * off[0]:.1f} % | {100 * on[0]:.1f} % "
                  f"| {100 * share_off:.1f} % | {100 * share_on:.1f} % |", flush=True)
            cases.append((name, r, t_off, t_on, latin_drawn, korean_left))

    print("\n| Text | Romanized by | Latin words drawn, -nolatin | with -latin "
          "| Korean words left as text, -nolatin | with -latin (their syllables) "
          "| lines unpaired |")
    print("|---|---|---:|---:|---:|---:|---:|")
    for name, r, t_off, t_on, _, _ in cases:
        print(f"| {name} | {r} | {t_off['latin words drawn']} | {t_on['latin words drawn']} "
              f"| {t_off['korean words left']} | {t_on['korean words left']} "
              f"({t_on['korean syllables left']}) | {t_on['unpaired']} |")

    if args.cases > 0:
        for name, r, _, _, latin_drawn, korean_left in cases:
            # The Latin words are the same whoever romanized the Hangul.
            if r == romanizers[0]:
                print(f"\nWith -latin, {name}: the Latin words drawn most often\n")
                print("| Latin word | Drawn as | Times |")
                print("|---|---|---:|")
                drawn = sorted(latin_drawn.items(), key=lambda w: -w[1])[:args.cases]
                echoes = rr_eval.run(reader, ["-rr"], [w for w, _ in drawn])
                for (word, times), echo in zip(drawn, echoes):
                    print(f"| `{word}` | {shown(echo)} | {times} |")
            print(f"\nWith -latin, {name}, romanized by {r}: the Korean words left as text\n")
            print("| Written | Romanized | Times |")
            print("|---|---|---:|")
            for (word, roman), times in sorted(korean_left.items(),
                                               key=lambda w: -w[1])[:args.cases]:
                print(f"| {word} | `{roman}` | {times} |")
        print(f"\nShort words that are both, alone; how often the sets write them (romanized by "
              f"{romanizers[0]}):\n")
        print("| Run | Written for Korean | As a Latin word | -rr | -rr -nolatin |")
        print("|---|---:|---:|---|---|")
        for word, korean, latin, on, off in both_table(reader, romanized_sets):
            print(f"| `{word}` | {korean} | {latin} | {on} | {off} |")

    if not args.no_speed and rr_eval.libreoffice_paths():
        size, rates = throughput(args.yvts, reader,
                                 rr_eval.html_lines(rr_eval.libreoffice_paths()), args.doc_mb)
        d = rates["default"]
        print("\nThroughput, the LibreOffice help (all pages) with its Latin words, romanized by "
              f"ours as one document of {size:.1f} MB (-utf8, output to /dev/null, best of 3):\n")
        print("| Reading | MB/s | ms | / default time | peak memory |")
        print("|---|---:|---:|---:|---:|")
        for name, (rate, t, peak) in rates.items():
            print(f"| {name} | {rate:.1f} | {1000 * t:.1f} | {t / d[1]:.2f}× | {peak} KiB |")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Measures yvts -rr on Korean as people write it in Latin letters: chat
messages, and signs, menus, stations and headlines.

usage: chat_eval.py [--yvts PATH] [--set dev|held_out|all] [--cases]

The sets are bench/chat/dev.tsv and bench/chat/held_out.tsv, one line of
Latin letters and the Hangul it means, separated by a tab; "#" lines name
the kind of the lines after them. bench/chat/README.md says how they were
written. Each Latin line goes through yvts -rr -utf8 -debug2 -silent (as
rr_eval.py runs it) and the syllables it reads are compared with the
Hangul meant: the share of syllables read as meant (aligned with difflib)
and the share of lines whose syllables all are, for each kind of line.
With --cases, every line read otherwise is printed. Python 3, standard
library only.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
import rr_eval  # noqa: E402


def read_set(name):
    """{kind: [(latin, hangul)]}, the kinds in the file's order."""
    kinds = {}
    kind = "lines"
    with open(os.path.join(HERE, "chat", name + ".tsv"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#"):
                kind = line[1:].strip()
                continue
            if line:
                latin, hangul = line.split("\t")
                kinds.setdefault(kind, []).append((latin, hangul))
    return kinds


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--yvts", default=os.path.join(ROOT, "build", "rel", "yvts"))
    ap.add_argument("--set", default="all", choices=["dev", "held_out", "all"])
    ap.add_argument("--cases", action="store_true")
    args = ap.parse_args()
    names = ["dev", "held_out"] if args.set == "all" else [args.set]
    for name in names:
        for kind, pairs in read_set(name).items():
            echoes = rr_eval.run(args.yvts, ["-rr"], [latin for latin, _ in pairs])
            hangul = [h for _, h in pairs]
            syllables, lines, total = rr_eval.score(hangul, echoes)
            print(f"{name}, {kind}: {100 * syllables:.1f} % of {total} syllables, "
                  f"{100 * lines:.1f} % of {len(pairs)} lines")
            if args.cases:
                for (latin, meant), echo in zip(pairs, echoes):
                    if rr_eval.score([meant], [echo])[1] < 1:
                        got = rr_eval.hangul_of([t for k, t in rr_eval.echo_tokens(echo)
                                                 if k == "s"])
                        print(f"    {latin}  ->  {got}  (meant {meant})")


if __name__ == "__main__":
    main()

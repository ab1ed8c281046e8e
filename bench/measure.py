#!/usr/bin/env python3
"""Timing and reporting helpers of bench/run.

usage:
  measure.py run RUNS [--input FILE] [--repeat K] [--peak] -- COMMAND...
  measure.py benchmark-table JSON

run: runs COMMAND RUNS times, each with FILE on standard input (FILE K
times over through a pipe when K > 1; /dev/null without FILE) and its
standard output on /dev/null, and prints one line
  best=SECONDS mean=SECONDS peak_kib=KIB input_bytes=BYTES
with the best and the mean wall time of a run, the largest resident set
of the command over the runs, and the bytes it was given. With --peak the
resident set comes from /usr/bin/time -v when that exists (which adds one
small process to each run); otherwise from the rusage of the child.
A run that exits with a status other than 0 is an error.

benchmark-table: prints the JSON output of reader_bench as Markdown
tables, one for each group of benchmarks (reader, converter): a row for
each pattern, a column of MB/s for each line length (the best of the
repetitions when the benchmarks were repeated), and the ratio of the
longest line's rate to the shortest's (1.00 when cost is linear).
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import time

GNU_TIME = "/usr/bin/time"


def run_once(command, input_path, repeat, peak):
    """One run; returns (wall seconds, peak resident set in KiB)."""
    report = None
    if peak and os.access(GNU_TIME, os.X_OK):
        handle, report = tempfile.mkstemp(prefix="yvts-bench-time.")
        os.close(handle)
        command = [GNU_TIME, "-v", "-o", report] + command
    data = None
    if input_path is not None and repeat > 1:
        with open(input_path, "rb") as f:
            data = f.read()
    stdin = open(input_path, "rb") if input_path is not None and data is None else None
    try:
        start = time.perf_counter()
        child = subprocess.Popen(
            command,
            stdin=subprocess.PIPE if data is not None else (stdin or subprocess.DEVNULL),
            stdout=subprocess.DEVNULL,
        )
        if data is not None:
            view = memoryview(data)
            for _ in range(repeat):
                child.stdin.write(view)
            child.stdin.close()
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
    finally:
        if stdin is not None:
            stdin.close()
    if child.returncode != 0:
        sys.exit(f"measure.py: {' '.join(command)} exited with status {child.returncode}")
    kib = usage.ru_maxrss  # KiB on Linux
    if report is not None:
        with open(report) as f:
            match = re.search(r"Maximum resident set size \(kbytes\): (\d+)", f.read())
        os.unlink(report)
        if match:
            kib = int(match.group(1))
    return seconds, kib


def command_run(args):
    runs = int(args[0])
    args = args[1:]
    input_path, repeat, peak = None, 1, False
    while args and args[0] != "--":
        option = args.pop(0)
        if option == "--input":
            input_path = args.pop(0)
        elif option == "--repeat":
            repeat = int(args.pop(0))
        elif option == "--peak":
            peak = True
        else:
            sys.exit(f"measure.py: unknown option {option}")
    if not args or len(args) < 2:
        sys.exit("measure.py: run needs -- COMMAND")
    command = args[1:]
    times, peaks = [], []
    for _ in range(runs):
        seconds, kib = run_once(command, input_path, repeat, peak)
        times.append(seconds)
        peaks.append(kib)
    size = os.path.getsize(input_path) * repeat if input_path is not None else 0
    print(f"best={min(times):.6f} mean={sum(times) / len(times):.6f} "
          f"peak_kib={max(peaks)} input_bytes={size}")


def command_benchmark_table(args):
    with open(args[0]) as f:
        results = json.load(f)
    groups = {}  # group -> pattern -> length -> MB/s
    # In the order the benchmarks were registered, however they ran.
    benchmarks = sorted(results["benchmarks"], key=lambda b: b.get("family_index", 0))
    for b in benchmarks:
        if b.get("run_type", "iteration") != "iteration" or "bytes_per_second" not in b:
            continue
        group, pattern, length = b.get("run_name", b["name"]).split("/")[:3]
        rates = groups.setdefault(group, {}).setdefault(pattern, {})
        # Of repeated runs the fastest counts, as elsewhere in the report.
        rate = b["bytes_per_second"] / (1 << 20)
        rates[int(length)] = max(rate, rates.get(int(length), 0))
    for group, patterns in groups.items():
        lengths = sorted({n for rates in patterns.values() for n in rates})
        print(f"{group} (MB/s of line text, by line length in bytes):")
        print()
        print("| pattern | " + " | ".join(str(n) for n in lengths) + f" | {lengths[-1]}/{lengths[0]} |")
        print("|---|" + "---:|" * (len(lengths) + 1))
        for pattern, rates in patterns.items():
            cells = [f"{rates[n]:.1f}" if n in rates else "-" for n in lengths]
            ratio = rates.get(lengths[-1], 0) / rates[lengths[0]] if rates.get(lengths[0]) else 0
            print(f"| {pattern} | " + " | ".join(cells) + f" | {ratio:.2f} |")
        print()
    context = results.get("context", {})
    if context.get("library_build_type") == "debug":
        print("(The benchmark library itself was built for debugging; the code measured was not.)")
        print()


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    if sys.argv[1] == "run":
        command_run(sys.argv[2:])
    elif sys.argv[1] == "benchmark-table":
        command_benchmark_table(sys.argv[2:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

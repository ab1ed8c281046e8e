"""The installed package yvts against the programs of the same checkout:
what yvts.convert, run and chart give is what `yvts -utf8 WORDS` and
`glyphchart -utf8 WORDS` write, byte for byte.

Run from a folder where `import yvts` finds only the installed package,
with the Python of the venv it is installed in:
    .venv/bin/python -m pytest -p no:cacheprovider CHECKOUT/python/tests

Settings, from the environment: YVTS and GLYPHCHART (the programs, default
build/release/yvts and build/release/glyphchart of the checkout).
"""

import importlib.metadata
import os
import re
import subprocess
import sys
import threading
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import pytest

import yvts

root = Path(__file__).resolve().parents[2]
programs = {
    "yvts": Path(os.environ.get("YVTS", root / "build/release/yvts")),
    "glyphchart": Path(os.environ.get("GLYPHCHART", root / "build/release/glyphchart")),
}


def native(program, words, stdin=b""):
    """What the program writes for the words and standard input: (out, err, status)."""
    path = programs[program]
    assert path.exists(), f"no {path}: build the release preset, or set {program.upper()}"
    r = subprocess.run([path, *words], input=stdin, capture_output=True, check=False)
    return r.stdout, r.stderr, r.returncode


def as_bytes(data):
    return data if isinstance(data, bytes) else data.encode("utf-8")


def test_the_package_tested_is_the_installed_one():
    installed = Path(yvts.__file__).resolve()
    assert not installed.is_relative_to(root / "python"), installed
    assert installed.is_relative_to(Path(sys.prefix).resolve()), (installed, sys.prefix)


# (name, words, text): convert gives what `yvts -utf8 WORDS < text` writes.
pictures = [
    ("Hangul and its romanization", ["han-geul", "안녕하세요"], None),
    ("Revised Romanization", ["-rr", "gamsahamnida", "Seoul"], None),
    ("natural", ["-natural", "hangukeun", "daehanmingukeui", "sudoida"], None),
    ("latin, on with rr", ["-rr", "download", "wallyo", "I", "love", "you"], None),
    ("keys of a keyboard", ["-keys", "gksrmf"], None),
    ("width", ["-width=40", "han-geul phyo-si-doen-da kang-a-ji an-nyeong"], None),
    ("input lines and directives", [],
     "//optthru\n//delim +\nhan+geul SEOUL Seoul HanGeul\nKOREA <ks:b0a1> *ng [ka] na\n"),
    ("natural as a directive", [], "//natural\nhangukeun sudoida\n"),
    ("Hangul in the input", ["-capoff"], "안녕하세요 han-geul 漢字 ｶﾀｶﾅ\n"),
    ("text words, the input unread", ["ka", "-delim=+", "na+da"], "ignored\n"),
    ("after -- every word is text", ["--", "-sjis", "han"], None),
    ("no input", [], None),
    ("help", ["--help"], None),
    ("version", ["--version"], None),
    ("SVG of the words", ["-svg", "an-nyeong-ha-se-yo", "han-geul"], None),
    ("HTML of the input", ["-html", "-rr"], "gamsahamnida\nSeoul <b> & c\n"),
]


@pytest.mark.parametrize("name, words, text", pictures, ids=[c[0] for c in pictures])
def test_convert_gives_what_the_program_writes(name, words, text):
    out, err, status = native("yvts", ["-utf8", *words], (text or "").encode("utf-8"))
    assert (err, status) == (b"", 0)
    got = yvts.convert(words, text)
    assert isinstance(got, str)
    assert got.encode("utf-8") == out
    assert yvts.convert(tuple(words), text=text) == got


# (words, text, whether the output is Shift-JIS): the last of -utf8, -sjis,
# -utf8in and -sjisin decides each stream, and Shift-JIS is bytes.
sjis_text = "han-geul 日本語 ｶﾀｶﾅ\n".encode("cp932")
encodings = [
    (["-sjis", "han-geul"], None, True),
    (["//sjis", "han-geul"], None, True),
    (["-sjis"], sjis_text, True),
    (["-sjisin"], sjis_text, False),
    (["-sjis", "-utf8in"], "한글 han-geul\n", True),
    (["-sjis", "-utf8"], "한글 han-geul\n", False),
    (["-sjisin", "-utf8in"], "한글 han-geul\n", False),
    (["-sjis", "-width=40"], sjis_text, True),
    (["-sjisin", "-svg"], sjis_text, False),
]


def ids(cases, empty):
    return [" ".join(case[0]) or empty for case in cases]


@pytest.mark.parametrize("words, text, sjis_out", encodings, ids=ids(encodings, ""))
def test_shift_jis_is_bytes(words, text, sjis_out):
    out, _, _ = native("yvts", ["-utf8", *words], as_bytes(text or b""))
    got = yvts.convert(words, text)
    assert isinstance(got, bytes if sjis_out else str)
    assert as_bytes(got) == out
    assert as_bytes(yvts.run(words, text).out) == out


# (call, the exception): arguments of the wrong kind for the words' encodings.
wrong_arguments = [
    (lambda: yvts.convert("han-geul"), TypeError),
    (lambda: yvts.convert(w for w in ["han-geul"]), TypeError),
    (lambda: yvts.convert([b"han-geul"]), TypeError),
    (lambda: yvts.convert([], b"han-geul"), TypeError),
    (lambda: yvts.convert(["-sjisin"], "han-geul"), TypeError),
    (lambda: yvts.convert(["-sjis"], "han-geul"), TypeError),
    (lambda: yvts.convert(["-sjisin", "한글"]), ValueError),
    (lambda: yvts.run("han-geul"), TypeError),
    (lambda: yvts.run(["-sjis"], "han-geul"), TypeError),
    (lambda: yvts.chart("-sjis"), TypeError),
]


@pytest.mark.parametrize("call, error", wrong_arguments)
def test_arguments_of_the_wrong_kind_raise(call, error):
    with pytest.raises(error):
        call()


# (words, text): runs that end with status 1.
failures = [
    (["-bogus"], None),
    (["-width=7", "han"], None),
    (["-kw", "-jh", "han"], None),
    ([], "han-geul\n//yvon abcdefghijklmnopqrst\nna\n"),
    (["-sjis", "-bogus"], None),
    (["-sjis", "-svg", "han"], None),
]


@pytest.mark.parametrize("words, text", failures, ids=ids(failures, "long parameter"))
def test_an_error_raises_with_the_message_and_run_gives_it(words, text):
    out, err, status = native("yvts", ["-utf8", *words], (text or "").encode("utf-8"))
    assert status == 1 and err != b""
    with pytest.raises(yvts.Error) as raised:
        yvts.convert(words, text)
    utf8 = "-sjis" not in words
    assert raised.value.status == status
    assert raised.value.message == err.decode("utf-8" if utf8 else "cp932").removesuffix("\n")
    assert str(raised.value) == raised.value.message
    got = yvts.run(words, text)
    assert (as_bytes(got.out), as_bytes(got.err), got.status) == (out, err, status)
    assert isinstance(got.err, str if utf8 else bytes)


def test_the_messages_of_a_successful_run_are_given_by_run_alone():
    out, err, status = native("yvts", ["-utf8", "-an", "han-geul"])
    assert status == 0 and b"auto-set" in err
    assert yvts.convert(["-an", "han-geul"]).encode() == out
    got = yvts.run(["-an", "han-geul"])
    assert got == yvts.Result(out.decode(), err.decode(), 0)
    picture, messages, code = got
    assert (picture, messages, code) == (got.out, got.err, got.status)


# (words, whether the output is Shift-JIS): chart gives `glyphchart -utf8 WORDS`.
charts = [
    ([], False),
    (["-width=40"], False),
    (["-sjis"], True),
    (["--", "-sjis"], False),
    (["--version"], False),
    (["-svg"], False),
    (["-html", "-width=200"], False),
]


@pytest.mark.parametrize("words, sjis_out", charts, ids=ids(charts, "default"))
def test_chart_gives_what_glyphchart_writes(words, sjis_out):
    out, err, status = native("glyphchart", ["-utf8", *words])
    assert (err, status) == (b"", 0)
    got = yvts.chart(words)
    assert isinstance(got, bytes if sjis_out else str)
    assert as_bytes(got) == out


def test_chart_raises_for_a_bad_width():
    _, err, status = native("glyphchart", ["-utf8", "-width=7"])
    with pytest.raises(yvts.Error) as raised:
        yvts.chart(["-width=7"])
    assert (raised.value.message, raised.value.status) == (err.decode().removesuffix("\n"), status)


def test_the_version_is_the_programs_and_the_distributions():
    out, _, _ = native("yvts", ["--version"])
    assert out.decode() == f"yvts {yvts.__version__}\n"
    assert re.fullmatch(r"[0-9]+\.[0-9]+\.[0-9]+", yvts.__version__)
    assert importlib.metadata.version("yvts") == yvts.__version__


def test_threads_converting_at_once_each_get_their_own_picture():
    jobs = [(words, text) for _, words, text in pictures] * 8
    with ThreadPoolExecutor(max_workers=16) as pool:
        got = list(pool.map(lambda job: yvts.convert(*job), jobs))
    assert got == [yvts.convert(words, text) for words, text in jobs]


def test_python_runs_while_a_conversion_is_inside_the_library():
    # Were the GIL held through the library's call, the main thread could
    # not finish its loop before the call returned: it would run only in the
    # slices it gets before and after the call, kept short here.
    text = "han-geul phyo-si-doen-da an-nyeong-ha-se-yo hangukeun sudoida\n" * 50_000
    inside = threading.Event()
    returned = threading.Event()
    pictures = []

    def convert():
        inside.set()
        pictures.append(yvts.convert(["-natural"], text))
        returned.set()

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-6)
    try:
        worker = threading.Thread(target=convert)
        worker.start()
        inside.wait()
        for _ in range(200_000):
            pass
        loop_ended_first = not returned.is_set()
        worker.join()
    finally:
        sys.setswitchinterval(interval)
    assert loop_ended_first
    assert pictures == [yvts.convert(["-natural"], text)]


def test_a_type_checker_finds_the_stubs_and_rejects_wrong_calls(tmp_path):
    pytest.importorskip("mypy", reason="mypy is not installed (Debian: apt-get install mypy)")
    program = Path(__file__).with_name("typed_use.py")
    wanted = set()
    for number, line in enumerate(program.read_text(encoding="utf-8").splitlines(), 1):
        if match := re.search(r"# rejected: ([a-z-]+)$", line):
            wanted.add((number, match.group(1)))
    assert wanted
    r = subprocess.run(
        [sys.executable, "-m", "mypy", "--python-executable", sys.executable, "--strict",
         "--show-error-codes", "--no-error-summary", "--cache-dir", str(tmp_path), str(program)],
        capture_output=True, text=True, check=False, cwd=tmp_path)
    found = {(int(number), code) for number, code in
             re.findall(r"^[^:\n]*typed_use\.py:(\d+): error: .*\[([a-z-]+)\]$", r.stdout, re.M)}
    assert found == wanted, r.stdout + r.stderr

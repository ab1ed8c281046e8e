"""yvts: romanized Korean drawn as pictures made of Japanese characters.

Each call runs a program of the C++ library inside this process, as it runs
with its output going to a file: convert and run are `yvts -utf8 WORDS <
text`, chart is `glyphchart -utf8 WORDS`. UTF-8 in and out by default, as
on the web page: the words may choose Shift-JIS (-sjis for both streams,
-sjisin for the input alone; for each stream the last of -utf8, -sjis,
-utf8in and -sjisin wins), and then what is Shift-JIS is bytes. Calls
share no state, and the GIL is released while the library runs, so threads
convert in parallel.
"""

from typing import NamedTuple

__version__: str
"""The version of the library, as `yvts --version` gives it."""

class Error(Exception):
    """What convert and chart raise for a run that ends with a nonzero
    status, such as after a bad option word ("-bogus", "-width=7") or a
    string parameter too long in the input."""

    message: str
    """The program's messages (its standard error), without their last line
    feed; decoded with Python's cp932 codec when the output is Shift-JIS."""
    status: int
    """The exit status: 1."""
    def __init__(self, message: str, status: int) -> None: ...

class Result(NamedTuple):
    """What a run writes and its exit status, as run gives them."""

    out: str | bytes
    """Standard output: str, or bytes when the output is Shift-JIS."""
    err: str | bytes
    """Standard error (the messages), in the output's encoding as out."""
    status: int
    """The exit status: 0, or 1 after an error."""

def convert(words: list[str] | tuple[str, ...], text: str | bytes | None = None) -> str | bytes:
    """The picture that `yvts -utf8 WORDS < text` writes.

    words: the command line's words, option words and text words alike, for
    example ["-rr", "gamsahamnida"]; a single string is a TypeError. With a
    text word among them, text is not read. With Shift-JIS input (-sjis,
    -sjisin) a word must be ASCII (ValueError otherwise): such text goes in
    text.

    text: the input, its lines separated by line feeds; None is no input. A
    str for UTF-8 input, bytes for Shift-JIS input; the other is a
    TypeError.

    Returns the output: str, or bytes when the output is Shift-JIS (-sjis
    the last of -sjis and -utf8). The messages of a successful run (notices
    such as "//kw is auto-set", the -debug words' output) are not returned:
    run gives them.

    Raises Error, with the messages and the status, when the status is not
    0; what was written before the error is lost (run gives it).
    """

def run(words: list[str] | tuple[str, ...], text: str | bytes | None = None) -> Result:
    """What `yvts -utf8 WORDS < text` writes and its status, as convert
    takes its words and text, whatever the status: never raises Error.
    """

def chart(words: list[str] | tuple[str, ...] = ()) -> str | bytes:
    """The chart of every picture that `glyphchart -utf8 WORDS` writes.

    words: glyphchart's words, such as ["-width=120"]; a single string is a
    TypeError. Returns str, or bytes with -sjis. Raises Error for a bad
    -width.
    """

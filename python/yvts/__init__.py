"""yvts: romanized Korean drawn as pictures made of Japanese characters.

    >>> import yvts
    >>> print(yvts.convert(["han-geul"]))

The calls run the yvts and glyphchart programs of the C++ library inside
this process, as `yvts -utf8 WORDS < text` and `glyphchart -utf8 WORDS`
would run with their output going to a file. __init__.pyi documents them.
"""

from __future__ import annotations

from typing import Iterator, List, NamedTuple, Sequence, Tuple, Union

from . import _yvts

__version__: str = _yvts.version
__all__ = ["Error", "Result", "chart", "convert", "run", "__version__"]


class Error(Exception):
    """A run that ended with a nonzero status: its messages and status."""

    def __init__(self, message: str, status: int) -> None:
        super().__init__(message, status)
        self.message = message
        self.status = status

    def __str__(self) -> str:
        return self.message


class Result(NamedTuple):
    out: Union[str, bytes]
    err: Union[str, bytes]
    status: int


def _checked_words(words: Sequence[str], name: str) -> Sequence[str]:
    if not isinstance(words, (list, tuple)):
        raise TypeError(f"{name}: the words must be a list of str, not {type(words).__name__}")
    for word in words:
        if not isinstance(word, str):
            raise TypeError(f"{name}: each word must be a str, not {type(word).__name__}")
    return words


def _option_names(words: Sequence[str]) -> Iterator[str]:
    """The option words before "--", each without its "-" or "//" (the
    two are the same); a word ends at its first NUL, as the library reads
    it."""
    for word in words:
        word = word.split("\0", 1)[0]
        if word == "--":
            return
        if word.startswith("-"):
            yield word[1:]
        elif word.startswith("//"):
            yield word[2:]


def _encodings(words: Sequence[str]) -> Tuple[bool, bool]:
    """Whether the input and the output are UTF-8: for each stream the last
    of -utf8, -sjis, -utf8in and -sjisin that sets it; -utf8 comes first."""
    utf8_in = utf8_out = True
    for name in _option_names(words):
        if name in ("utf8", "sjis"):
            utf8_in = utf8_out = name == "utf8"
        elif name in ("utf8in", "sjisin"):
            utf8_in = name == "utf8in"
    return utf8_in, utf8_out


def _encoded_words(words: Sequence[str], utf8_in: bool) -> List[bytes]:
    # Text words are read in the input's encoding: with Shift-JIS input only
    # ASCII can be given as str, and other text goes in text, as bytes.
    encoded = [b"-utf8"]
    for word in words:
        try:
            encoded.append(word.encode("utf-8" if utf8_in else "ascii"))
        except UnicodeEncodeError:
            raise ValueError(f"the word {word!r} is not ASCII: with Shift-JIS input, "
                             "give such text as bytes in text") from None
    return encoded


def _encoded_text(text: Union[str, bytes, None], utf8_in: bool) -> bytes:
    if text is None:
        return b""
    if utf8_in:
        if not isinstance(text, str):
            raise TypeError(f"text must be a str for UTF-8 input, not {type(text).__name__}")
        return text.encode("utf-8")
    if not isinstance(text, (bytes, bytearray)):
        raise TypeError("text must be bytes for Shift-JIS input (-sjis, -sjisin), "
                        f"not {type(text).__name__}")
    return bytes(text)


def _decoded(data: bytes, utf8: bool) -> Union[str, bytes]:
    return data.decode("utf-8") if utf8 else data


def _error(err: bytes, utf8: bool, status: int) -> Error:
    message = err.decode("utf-8" if utf8 else "cp932", errors="replace").removesuffix("\n")
    return Error(message or f"exit status {status}", status)


def _run(words: Sequence[str], text: Union[str, bytes, None], name: str):
    utf8_in, utf8_out = _encodings(_checked_words(words, name))
    out, err, status = _yvts.convert(_encoded_text(text, utf8_in), _encoded_words(words, utf8_in))
    return out, err, status, utf8_out


def run(words: Sequence[str], text: Union[str, bytes, None] = None) -> Result:
    out, err, status, utf8 = _run(words, text, "run")
    return Result(_decoded(out, utf8), _decoded(err, utf8), status)


def convert(words: Sequence[str], text: Union[str, bytes, None] = None) -> Union[str, bytes]:
    out, err, status, utf8 = _run(words, text, "convert")
    if status != 0:
        raise _error(err, utf8, status)
    return _decoded(out, utf8)


def chart(words: Sequence[str] = ()) -> Union[str, bytes]:
    # glyphchart knows -utf8 and -sjis, for its output, and no other encoding word.
    utf8 = True
    for name in _option_names(_checked_words(words, "chart")):
        if name in ("utf8", "sjis"):
            utf8 = name == "utf8"
    out, err, status = _yvts.glyph_chart([b"-utf8"] + [w.encode("utf-8") for w in words])
    if status != 0:
        raise _error(err, utf8, status)
    return _decoded(out, utf8)

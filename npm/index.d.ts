// The types of the npm package yvts (index.js).

/** What a run wrote and its exit status. */
export interface Result {
  /** Standard output: the picture. */
  out: string;
  /** Standard error: the messages (notices, -debug output, errors). */
  err: string;
  /** The exit status: 0, or 1 after an error. */
  status: number;
}

/** What convert and chart reject with: a run that ended with a nonzero
 * status (a bad option word such as "-bogus" or "-width=7", a string
 * parameter too long in the text), its message the program's messages less
 * their last line feed; or a -sjis or -sjisin word, which the package
 * refuses (status 1). */
export class YvtsError extends Error {
  constructor(message: string, status: number);
  /** The exit status. */
  readonly status: number;
}

/** The picture that `yvts -utf8 WORDS < text` writes. words: the command
 * line's words, option words and text words alike, such as
 * ["-rr", "gamsahamnida"]; with a text word among them, text is not read.
 * text: the input, its lines separated by line feeds. The messages of a
 * successful run are not given: run gives them. Rejects with a YvtsError
 * for a nonzero status, a TypeError for words that are not an array of
 * strings. */
export function convert(words: readonly string[], text?: string): Promise<string>;

/** What `yvts -utf8 WORDS < text` writes and its status, whatever the
 * status; the words and text as for convert. */
export function run(words: readonly string[], text?: string): Promise<Result>;

/** The chart of every picture, as `glyphchart -utf8 WORDS` writes it, for
 * words such as ["-width=120"]. */
export function chart(words?: readonly string[]): Promise<string>;

/** The version of the library, as `yvts --version` gives it. */
export const version: string;

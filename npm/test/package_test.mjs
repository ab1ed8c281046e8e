// The npm package as a project that installed it uses it: run by
// npm/test/run from a scratch project with the packed tarball installed,
// it imports "yvts" and compares what convert, run and chart give with what
// the native `yvts -utf8 WORDS` and `glyphchart -utf8 WORDS` write.
//
// Settings, from the environment: YVTS and GLYPHCHART (the native programs).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { chart, convert, run, version, YvtsError } from "yvts";

const here = path.dirname(fileURLToPath(import.meta.url));

// What `PROGRAM -utf8 WORDS < input` writes. The input comes from a file:
// a run with text words leaves it unread, which a pipe would report.
function native(program, words, input = "") {
  const file = process.env[program.toUpperCase()];
  assert.ok(file && fs.existsSync(file), `set ${program.toUpperCase()} to the native ${program}`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "yvts-npm-test-"));
  fs.writeFileSync(path.join(dir, "input"), input);
  const fd = fs.openSync(path.join(dir, "input"), "r");
  try {
    const r = spawnSync(file, ["-utf8", ...words], { stdio: [fd, "pipe", "pipe"] });
    if (r.error) throw r.error;
    return { out: r.stdout.toString("utf8"), err: r.stderr.toString("utf8"), status: r.status };
  } finally {
    fs.closeSync(fd);
    fs.rmSync(dir, { recursive: true });
  }
}

// [name, words, text]: convert gives what `yvts -utf8 WORDS < text` writes.
const pictures = [
  ["Hangul and its romanization", ["han-geul", "안녕하세요"], ""],
  ["Revised Romanization", ["-rr", "gamsahamnida", "Seoul"], ""],
  ["natural", ["-natural", "hangukeun", "daehanmingukeui", "sudoida"], ""],
  ["latin, on with rr", ["-rr", "download", "wallyo", "I", "love", "you"], ""],
  ["keys of a keyboard", ["-keys", "gksrmf"], ""],
  ["width", ["-width=40", "han-geul phyo-si-doen-da kang-a-ji an-nyeong"], ""],
  ["input lines and directives", [],
    "//optthru\n//delim +\nhan+geul SEOUL Seoul HanGeul\nKOREA <ks:b0a1> *ng [ka] na\n"],
  ["natural as a directive", [], "//natural\nhangukeun sudoida\n"],
  ["Hangul in the input", ["-capoff"], "안녕하세요 han-geul 漢字 ｶﾀｶﾅ\n"],
  ["text words, the input unread", ["ka", "-delim=+", "na+da"], "ignored\n"],
  ["after -- every word is text", ["--", "-sjis", "han"], ""],
  ["no input", [], ""],
  ["help", ["--help"], ""],
  ["SVG of the words", ["-svg", "an-nyeong-ha-se-yo", "han-geul"], ""],
  ["HTML of the input", ["-html", "-rr"], "gamsahamnida\nSeoul <b> & c\n"],
];

// The first test: the model is not loaded yet, and every call waits for
// the one load.
test("conversions made at once, before the model is loaded, each give the program's picture", async () => {
  const got = await Promise.all(pictures.map(([, words, text]) => convert(words, text)));
  pictures.forEach(([name, words, text], i) => {
    const want = native("yvts", words, text);
    assert.deepEqual([want.err, want.status], ["", 0], name);
    assert.equal(got[i], want.out, name);
  });
});

test("convert gives the program's picture, the words alone or with text", async () => {
  for (const [name, words, text] of pictures) {
    assert.equal(await convert(words, text), native("yvts", words, text).out, name);
  }
  assert.equal(await convert(["han-geul"]), native("yvts", ["han-geul"]).out);
});

// [words, text]: runs that end with status 1.
const failures = [
  [["-bogus"], ""],
  [["-width=7", "han"], ""],
  [["-kw", "-jh", "han"], ""],
  [[], "han-geul\n//yvon abcdefghijklmnopqrst\nna\n"],
];

test("a bad word or input rejects with the program's message and status; run gives them", async () => {
  for (const [words, text] of failures) {
    const want = native("yvts", words, text);
    assert.equal(want.status, 1);
    await assert.rejects(convert(words, text), (error) => {
      assert.ok(error instanceof YvtsError, String(error));
      assert.equal(error.message, want.err.replace(/\n$/, ""));
      assert.equal(error.status, want.status);
      return true;
    });
    assert.deepEqual(await run(words, text), want, words.join(" "));
  }
});

test("the messages of a successful run are given by run alone", async () => {
  const want = native("yvts", ["-an", "han-geul"]);
  assert.match(want.err, /auto-set/);
  assert.equal(want.status, 0);
  assert.deepEqual(await run(["-an", "han-geul"]), want);
  assert.equal(await convert(["-an", "han-geul"]), want.out);
});

test("Shift-JIS words are refused, and arguments of the wrong kind", async () => {
  for (const words of [["-sjis", "han"], ["//sjis", "han"], ["-sjisin"], ["-utf8", "-sjis"]]) {
    await assert.rejects(convert(words), { name: "YvtsError", status: 1, message: /UTF-8 only/ });
    await assert.rejects(run(words), { name: "YvtsError", message: /UTF-8 only/ });
  }
  await assert.rejects(chart(["-sjis"]), { name: "YvtsError", message: /UTF-8 only/ });
  for (const call of [() => convert("han-geul"), () => convert([1]), () => convert([], 3), () => run("han"),
    () => chart("-width=40")]) {
    await assert.rejects(call(), TypeError);
  }
});

test("chart gives what glyphchart -utf8 writes", async () => {
  assert.equal(await chart(), native("glyphchart", []).out);
  assert.equal(await chart(["-width=40"]), native("glyphchart", ["-width=40"]).out);
  assert.equal(await chart(["-sjisin"]), native("glyphchart", ["-sjisin"]).out);
  assert.equal(await chart(["-svg"]), native("glyphchart", ["-svg"]).out);
  const bad = native("glyphchart", ["-width=7"]);
  const message = bad.err.replace(/\n$/, "");
  await assert.rejects(chart(["-width=7"]), { name: "YvtsError", message, status: 1 });
});

test("the version is the program's and the package's, and the types are in the package", () => {
  assert.equal(native("yvts", ["--version"]).out, `yvts ${version}\n`);
  const installed = path.join(here, "node_modules/yvts");
  const manifest = JSON.parse(fs.readFileSync(path.join(installed, "package.json"), "utf8"));
  assert.equal(manifest.version, version);
  assert.equal(manifest.exports["."].types, "./index.d.ts");
  assert.match(fs.readFileSync(path.join(installed, "index.d.ts"), "utf8"), /export function convert\(/);
});

// The web page in a real browser: headless Chromium from the system, driven
// by playwright-core. The page is served from build/web by a small server
// of this test (and opened as a file once); what it shows is compared with
// what the native `yvts -utf8` writes for the same words and input.
//
// Settings, from the environment: YVTS_WEB_DIR (the built page, default
// build/web), YVTS (the native program, default build/release/yvts),
// CHROMIUM (the browser, default the first of chromium, chromium-browser,
// google-chrome on PATH).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";

import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = path.resolve(process.env.YVTS_WEB_DIR ?? path.join(root, "build/web"));
const yvts = path.resolve(process.env.YVTS ?? path.join(root, "build/release/yvts"));

function find_browser() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    for (const dir of (process.env.PATH ?? "").split(path.delimiter)) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no Chromium on PATH: install chromium or set CHROMIUM");
}

// What `yvts -utf8 WORDS < input` writes. The input comes from a file: a
// run with text words leaves it unread, which a pipe would report.
function native(words, input = "") {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "yvts-page-test-"));
  const file = path.join(dir, "input");
  fs.writeFileSync(file, input);
  const fd = fs.openSync(file, "r");
  try {
    const r = spawnSync(yvts, ["-utf8", ...words], { stdio: [fd, "pipe", "pipe"] });
    if (r.error) throw r.error;
    return { out: r.stdout.toString("utf8"), err: r.stderr.toString("utf8"), status: r.status };
  } finally {
    fs.closeSync(fd);
    fs.rmSync(dir, { recursive: true });
  }
}

const content_types = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
};

// Serves the site's files, as any static host would, on a port of the
// loopback address.
function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.join(dir, name.endsWith("/") ? `${name}index.html` : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "content-type": content_types[path.extname(file)] ?? "application/octet-stream",
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let server;
let base;
let browser;
let context;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, "index.html")), `no page in ${site}: build the web preset`);
  assert.ok(fs.existsSync(yvts), `no ${yvts}: build the release preset`);
  server = await serve(site);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: find_browser(),
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
  context = await browser.newContext({ viewport: { width: 1100, height: 900 } });
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: base });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page with the converter loaded.
async function open(url = base) {
  const page = await context.newPage();
  await page.goto(url);
  await page.locator("html[data-converter=ready]").waitFor();
  return page;
}

async function shown(page) {
  return {
    out: await page.locator("#output").textContent(),
    err: await page.locator("#messages").textContent(),
  };
}

// Types the text and the option words as a person would, key by key.
async function type_view(page, text, options) {
  await page.locator("#text").fill("");
  await page.locator("#options").fill("");
  await page.locator("#text").pressSequentially(text);
  await page.locator("#options").pressSequentially(options);
}

const typed_cases = [
  { name: "sentence", text: "i bu-bun-i TESSERAN han-geul-ro phyo-si-doen-da", options: "" },
  { name: "hangul and its romanization", text: "an-nyeong-ha-se-yo 안녕하세요", options: "" },
  {
    name: "lines and directives",
    text: "//optthru\n//delim +\nhan+geul SEOUL Seoul HanGeul\nKOREA <ks:b0a1> *ng [ka] na",
    options: "",
  },
  { name: "width 40", text: "han-geul phyo-si-doen-da kang-a-ji an-nyeong", options: "-width=40" },
  { name: "capoff and seox", text: "HanGeul AI KOREA", options: "-capoff -seox" },
  { name: "natural", text: "hangukeun daehanmingukeui sudoida", options: "-natural" },
  { name: "mode strings", text: "<<ka>>na<<da", options: "-yvon=<< -yvoff=>>" },
  { name: "bad option", text: "han-geul", options: "-bogus" },
  { name: "bad width", text: "han-geul", options: "-width=7" },
  { name: "text words", text: "ignored", options: "ka -delim=+ na+da" },
];

test("typing shows what yvts -utf8 writes", async () => {
  const page = await open();
  for (const c of typed_cases) {
    await type_view(page, c.text, c.options);
    const want = native(c.options.split(" ").filter(Boolean), c.text);
    const got = await shown(page);
    assert.equal(got.out, want.out, `${c.name}: #output`);
    assert.equal(got.err, want.err, `${c.name}: #messages`);
    const status = await page.locator("#status").textContent();
    assert.equal(status, want.status === 0 ? "" : `exit status ${want.status}`, c.name);
  }
  const bad = native(["-bogus"], "");
  assert.match(bad.err, /bogus/, "the native program names the bad option");
  await page.close();
});

test("the option controls write option words", async () => {
  const page = await open();
  await page.locator("#text").fill("HanGeul han+geul *ng ka");
  await page.locator("#width").fill("40");
  await page.locator("#capoff").check();
  await page.locator("#seox").check();
  await page.locator("#natural").check();
  await page.locator("#delim").fill("+");
  await page.locator("#nath").fill("#");
  await page.locator("#yvon").fill("<<");
  await page.locator("#yvoff").fill(">>");
  const words = "-width=40 -capoff -seox -natural -delim=+ -nath=# -yvon=<< -yvoff=>>";
  assert.equal(await page.locator("#options").inputValue(), words);
  assert.equal((await shown(page)).out, native(words.split(" "), "HanGeul han+geul *ng ka").out);

  // Words typed by hand set the controls; unchecking takes a word out.
  await page.locator("#options").fill("-width=120 //capoff -kw");
  assert.equal(await page.locator("#width").inputValue(), "120");
  assert.equal(await page.locator("#capoff").isChecked(), true);
  assert.equal(await page.locator("#seox").isChecked(), false);
  assert.equal(await page.locator("#natural").isChecked(), false);
  assert.equal(await page.locator("#delim").inputValue(), "");
  await page.locator("#capoff").uncheck();
  assert.equal(await page.locator("#options").inputValue(), "-width=120 -kw");
  await page.close();
});

const must_show = "index.html?text=han-geul%20%ED%95%9C%EA%B8%80&options=-width%3D40";

test("?text=&options= reproduces the view, served and opened as a file", async () => {
  const want = native(["-width=40", "han-geul 한글"]).out;
  assert.notEqual(want, "");
  for (const url of [base + must_show, pathToFileURL(site).href + "/" + must_show]) {
    const page = await open(url);
    assert.equal((await shown(page)).out, want, url);
    assert.equal(await page.locator("#text").inputValue(), "han-geul 한글");
    assert.equal(await page.locator("#width").inputValue(), "40");
    await page.close();
  }

  // The link of a view typed by hand opens the same view.
  const page = await open();
  await type_view(page, "//delim +\nhan+geul 'quoted'", "-capoff -yvon=\"<<\"");
  const link = await page.locator("#link").getAttribute("href");
  const before_link = await shown(page);
  assert.notEqual(before_link.out, "");
  const again = await open(new URL(link, page.url()).href);
  assert.deepEqual(await shown(again), before_link);
  assert.equal(await again.locator("#options").inputValue(), "-capoff -yvon=\"<<\"");
  await page.close();
  await again.close();
});

test("the copy button copies the picture", async () => {
  const page = await open(base + must_show);
  await page.locator("#copy").click();
  await page.locator("#status", { hasText: "Copied." }).waitFor();
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied, await page.locator("#output").textContent());
  await page.close();
});

// Columns as the program counts them: 2 for East Asian Wide and Fullwidth
// characters (the ranges that the pictures and these texts use), 1 for the
// others.
function columns(line) {
  const wide = [
    [0x1100, 0x115f], [0x2e80, 0x303e], [0x3041, 0x33ff], [0x3400, 0x4dbf], [0x4e00, 0x9fff],
    [0xac00, 0xd7a3], [0xf900, 0xfaff], [0xfe30, 0xfe4f], [0xff01, 0xff60], [0xffe0, 0xffe6],
  ];
  let n = 0;
  for (const c of line) {
    const code = c.codePointAt(0);
    n += wide.some(([first, last]) => code >= first && code <= last) ? 2 : 1;
  }
  return n;
}

test("every row is as wide on screen as its columns", async () => {
  const page = await open();
  const texts = [
    "i bu-bun-i TESSERAN han-geul-ro phyo-si-doen-da",
    "an-nyeong-ha-se-yo 안녕하세요 kkwaek ppyam ttaeng ssi jjok",
    "漢字 ｶﾀｶﾅ text 「ka」 han-geul",
  ];
  for (const text of texts) {
    await type_view(page, text, "-width=60");
    const rows = await page.evaluate(() => {
      const output = document.getElementById("output");
      const node = output.firstChild;
      const probe = document.createElement("span");
      probe.textContent = "0".repeat(100);
      output.append(probe);
      const column = probe.getBoundingClientRect().width / 100;
      probe.remove();
      const measured = [];
      let start = 0;
      for (const line of node.data.split("\n")) {
        const range = document.createRange();
        range.setStart(node, start);
        range.setEnd(node, start + line.length);
        measured.push({ line, width: range.getBoundingClientRect().width });
        start += line.length + 1;
      }
      return { column, measured };
    });
    assert.ok(rows.column > 0);
    for (const { line, width } of rows.measured) {
      const want = columns(line) * rows.column;
      assert.ok(Math.abs(width - want) < 0.5, `"${line}": ${width}px, ${columns(line)} columns of ${rows.column}px`);
    }
  }
  await page.close();
});

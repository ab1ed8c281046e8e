// The web page in a real browser: headless Chromium from the system, driven
// by playwright-core, at 1000x800 and at 390x844 (a phone). The page is
// served from build/web by a small server of this test, which counts what
// it sends (and once by `python3 -m http.server`, and opened as a file);
// what it shows is compared with what the native `yvts -utf8` writes for the
// same words and input, with the -width=N that the page says it gave.
//
// Settings, from the environment: YVTS_WEB_DIR (the built page, default
// build/web), YVTS (the native program, default build/release/yvts),
// CHROMIUM (the browser, default the first of chromium, chromium-browser,
// google-chrome on PATH).
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import zlib from "node:zlib";

import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = path.resolve(process.env.YVTS_WEB_DIR ?? path.join(root, "build/web"));
const yvts = path.resolve(process.env.YVTS ?? path.join(root, "build/release/yvts"));

const desktop = { width: 1000, height: 800 };
const phone = { width: 390, height: 844 };
const sizes = [
  ["1000x800", desktop],
  ["390x844", phone],
];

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

// What `yvts -utf8 -wrap WORDS < input` writes: the page breaks bands
// between words, as a terminal does, unless its words say otherwise. The
// input comes from a file: a run with text words leaves it unread, which a
// pipe would report.
function native(words, input = "") {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "yvts-page-test-"));
  const file = path.join(dir, "input");
  fs.writeFileSync(file, input);
  const fd = fs.openSync(file, "r");
  try {
    const r = spawnSync(yvts, ["-utf8", "-wrap", ...words], { stdio: [fd, "pipe", "pipe"] });
    if (r.error) throw r.error;
    return { out: r.stdout.toString("utf8"), err: r.stderr.toString("utf8"), status: r.status };
  } finally {
    fs.closeSync(fd);
    fs.rmSync(dir, { recursive: true });
  }
}

// Whether the native program knows an option word (its help lists it).
function native_knows(word) {
  return native(["--help"]).out.includes(`  ${word} `);
}

const content_types = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
};

// Serves the site's files, as any static host would, on a port of the
// loopback address. It keeps a list of what it sent (sent: the names and
// bytes) and can hold back one file until told (hold(name) gives the
// function that lets it go).
function serve(dir) {
  const held = new Map();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.join(dir, name.endsWith("/") ? `${name}index.html` : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const send = () => {
      const bytes = fs.readFileSync(file);
      server.sent.push({ name: path.basename(file), bytes });
      response.writeHead(200, {
        "content-type": content_types[path.extname(file)] ?? "application/octet-stream",
        "cache-control": "no-store",
      });
      response.end(bytes);
    };
    const gate = held.get(path.basename(file));
    if (gate) gate.then(send);
    else send();
  });
  server.sent = [];
  server.hold = (name) => {
    let release;
    held.set(name, new Promise((resolve) => (release = resolve)));
    return () => {
      held.delete(name);
      release();
    };
  };
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// `python3 -m http.server` on the site, on a free port of the loopback
// address: the static server the README names.
async function python_server(dir) {
  const child = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", dir, "0"], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  const port = await new Promise((resolve, reject) => {
    let seen = "";
    child.stdout.on("data", (data) => {
      seen += data;
      const match = /port (\d+)/.exec(seen);
      if (match) resolve(Number(match[1]));
    });
    child.on("exit", (code) => reject(new Error(`python3 -m http.server exited: ${code}`)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => child.kill() };
}

let server;
let base;
let browser;
const contexts = new Map();
const file_url = `${pathToFileURL(site).href}/index.html`;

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
});

after(async () => {
  await browser?.close();
  server?.close();
});

// One browser context for each size, with the clipboard allowed.
async function context_for(viewport) {
  const key = `${viewport.width}x${viewport.height}`;
  if (!contexts.has(key)) {
    const context = await browser.newContext({ viewport, acceptDownloads: true });
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: base });
    contexts.set(key, context);
  }
  return contexts.get(key);
}

// A page with the converter loaded and a picture shown; its options
// unfolded, for the tests that use them, unless folded.
async function open(url = base, viewport = desktop, { folded = false } = {}) {
  const page = await (await context_for(viewport)).newPage();
  await page.goto(url);
  await page.locator("html[data-converter=ready]").waitFor();
  await settled(page);
  if (!folded) await unfold_options(page);
  return page;
}

async function unfold_options(page) {
  await page.evaluate(() => (document.getElementById("options-panel").open = true));
}

// Waits until the page shows the picture of what was typed last (and not
// the model being loaded for it).
async function settled(page) {
  await page.locator("html[data-picture=shown]").waitFor();
}

async function shown(page) {
  return {
    out: await page.locator("#output").textContent(),
    err: await page.locator("#messages").textContent(),
  };
}

// The width the page says it gave, or null when the words give one.
async function auto_width(page) {
  const text = await page.locator("#auto-width").textContent();
  const match = /^-width=(\d+) /.exec(text);
  return match ? Number(match[1]) : null;
}

// What the native program writes for the page's view: the option words as
// typed after the width the page gave, if it gave one.
async function native_for(page, options, text) {
  const width = await auto_width(page);
  const words = options.split(" ").filter(Boolean);
  return native(width === null ? words : [`-width=${width}`, ...words], text);
}

// Types the text and the option words as a person would, key by key.
async function type_view(page, text, options) {
  await page.locator("#text").fill("");
  await page.locator("#options").fill("");
  await page.locator("#text").pressSequentially(text);
  await page.locator("#options").pressSequentially(options);
  await settled(page);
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
  { name: "natural as a directive", text: "//natural\nhangukeun sudoida", options: "" },
  { name: "revised romanization", text: "gamsahamnida Seoul gachi hangugeo", options: "-rr" },
  { name: "keys of a keyboard", text: "gksrmf dkssudgktpdy", options: "-keys" },
  { name: "mode strings", text: "<<ka>>na<<da", options: "-yvon=<< -yvoff=>>" },
  { name: "bad option", text: "han-geul", options: "-bogus" },
  { name: "bad width", text: "han-geul", options: "-width=7" },
  { name: "text words", text: "ignored", options: "ka -delim=+ na+da" },
];

for (const [size, viewport] of sizes) {
  test(`typing shows what yvts -utf8 -width=N writes for the N shown, at ${size}`, async () => {
    const page = await open(base, viewport);
    for (const c of typed_cases) {
      await type_view(page, c.text, c.options);
      const want = await native_for(page, c.options, c.text);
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
}

test("with no width given, the page gives the box's and says so, and the words and link keep none", async () => {
  const text = "han-geul phyo-si-doen-da kang-a-ji an-nyeong-ha-se-yo tto man-na-yo";
  const page = await open(`${base}?${new URLSearchParams({ text })}`, desktop);
  const wide = await auto_width(page);
  assert.ok(wide > 40, `${wide} columns at 1000 pixels`);
  assert.equal(await page.locator("#width").getAttribute("placeholder"), String(wide));
  assert.equal(await page.locator("#command").textContent(), `yvts -utf8 -width=${wide} -wrap < TEXT`);

  // The window narrowed to a phone's: a new width, and its picture.
  await page.setViewportSize(phone);
  await page.waitForFunction((w) => !document.getElementById("auto-width").textContent.includes(`=${w} `), wide);
  const narrow = await auto_width(page);
  assert.ok(narrow >= 20 && narrow < wide, `${narrow} columns at 390 pixels`);
  assert.equal((await shown(page)).out, native([`-width=${narrow}`], text).out);
  assert.equal(await page.locator("#options").inputValue(), "");
  assert.doesNotMatch(await page.locator("#link").getAttribute("href"), /width/);

  // A width given wins, and the page adds none.
  await page.locator("#options").fill("-natural -width=60");
  await settled(page);
  assert.equal(await auto_width(page), null);
  assert.equal(await page.locator("#command").textContent(), "yvts -utf8 -wrap -natural -width=60 < TEXT");
  assert.equal((await shown(page)).out, native(["-natural", "-width=60"], text).out);
  await page.close();
});

// Where the picture's box begins, in pixels from the top of the page.
async function picture_top(page) {
  return page.evaluate(() => document.getElementById("output").getBoundingClientRect().top + scrollY);
}

test("on a phone the picture starts at most 560 px down, drawing the empty field's placeholder", async (t) => {
  const page = await open(base, phone, { folded: true });
  assert.equal(await page.locator("#text").inputValue(), "");
  const placeholder = await page.locator("#text").getAttribute("placeholder");
  assert.match(placeholder, /han-geul/);
  // The placeholder is drawn, and it shows (the field empty), and the
  // options are folded under the field.
  const width = await auto_width(page);
  assert.equal((await shown(page)).out, native([`-width=${width}`], placeholder).out);
  assert.ok(await page.evaluate(() => document.querySelector("#text:placeholder-shown") !== null));
  assert.equal(await page.locator("#options-panel").getAttribute("open"), null);
  assert.equal(await page.locator("#natural").isVisible(), false);
  const top = await picture_top(page);
  t.diagnostic(`at 390x844 the picture starts ${top} px down`);
  assert.ok(top <= 560, `the picture starts ${top} px down`);
  // Typed text is drawn instead; emptied, the field's placeholder again.
  await page.locator("#text").pressSequentially("ka");
  await settled(page);
  assert.equal((await shown(page)).out, native([`-width=${width}`], "ka").out);
  assert.doesNotMatch(await page.locator("#link").getAttribute("href"), /han-geul/);
  await page.locator("#text").fill("");
  await settled(page);
  assert.equal((await shown(page)).out, native([`-width=${width}`], placeholder).out);
  assert.equal(await page.locator("#link").getAttribute("href"), new URL(base).pathname);
  // The options unfold on a tap.
  await page.locator("#options-panel summary").click();
  assert.equal(await page.locator("#natural").isVisible(), true);
  await page.close();

  // A shared link fills the field, and one with options shows them.
  const text = "han-geul phyo-si-doen-da";
  const shared = await open(`${base}?${new URLSearchParams({ text })}`, phone, { folded: true });
  assert.equal(await shared.locator("#text").inputValue(), text);
  assert.equal((await shown(shared)).out, (await native_for(shared, "", text)).out);
  assert.ok((await picture_top(shared)) <= 560);
  await shared.close();
  const with_options = await open(`${base}?${new URLSearchParams({ text, options: "-capoff" })}`, phone, {
    folded: true,
  });
  assert.equal(await with_options.locator("#options-panel").getAttribute("open"), "");
  assert.equal(await with_options.locator("#text").inputValue(), text);
  await with_options.close();
});

// Whether the widest row of the picture lies inside the box's content.
async function picture_fits(page) {
  return page.evaluate(() => {
    const output = document.getElementById("output");
    const style = getComputedStyle(output);
    const inner = output.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const range = document.createRange();
    range.selectNodeContents(output);
    const widest = range.getBoundingClientRect().width;
    return { fits: widest <= inner + 0.5 && output.scrollWidth <= output.clientWidth, widest, inner };
  });
}

test("the picture fits its box at both sizes, scaled down when the words ask for more", async () => {
  const text = "an-nyeong-ha-se-yo 안녕하세요 han-geul-ro phyo-si-doen-da kkwaek ppyam";
  for (const [size, viewport] of sizes) {
    for (const options of ["", "-natural", "-width=80", "-width=120"]) {
      const page = await open(`${base}?${new URLSearchParams({ text, options })}`, viewport);
      const fit = await picture_fits(page);
      assert.ok(fit.fits, `${size} ${options}: ${fit.widest}px in ${fit.inner}px`);
      assert.equal((await shown(page)).out, (await native_for(page, options, text)).out);
      await page.close();
    }
  }
  // Too wide to be read once it fits: it scrolls, and says so.
  const wide = new URLSearchParams({ text: text.repeat(4), options: "-width=1000" });
  const page = await open(`${base}?${wide}`, phone);
  assert.equal((await picture_fits(page)).fits, false);
  assert.match(await page.locator("#status").textContent(), /scroll/);
  assert.ok(await page.locator("#output.scrolls").isVisible());
  await page.close();
});

test("the first picture loads at most 700 KB, 400 KB gzipped; the model only with a reading that needs it", async (t) => {
  const readings = ["natural", "rr"];
  if (native_knows("-latin")) readings.push("latin");
  for (const reading of readings) {
    server.sent = [];
    const text = { natural: "hangukeun sudoida", rr: "gamsahamnida", latin: "download wallyo" }[reading];
    const page = await open(`${base}?${new URLSearchParams({ text })}`, desktop);
    const first = server.sent.map((s) => s.name);
    const bytes = server.sent.reduce((n, s) => n + s.bytes.length, 0);
    const gzipped = server.sent.reduce((n, s) => n + zlib.gzipSync(s.bytes, { level: 9 }).length, 0);
    if (reading === "natural") {
      t.diagnostic(`before the first picture: ${first.join(", ")}: ${bytes} bytes, ${gzipped} gzipped`);
    }
    assert.ok(bytes <= 700_000, `${bytes} bytes`);
    assert.ok(gzipped <= 400_000, `${gzipped} bytes gzipped`);
    assert.ok(!first.includes("yvts-models.js"), first.join(", "));

    // Other options and a conversion bring no model (-keys would: -latin
    // is on with it, and weighs English words by the model's list).
    await page.locator("#capoff").check();
    await page.locator("#hangul").check();
    await page.locator("#hangul").uncheck();
    await page.locator("#capoff").uncheck();
    await settled(page);
    assert.ok(!server.sent.some((s) => s.name === "yvts-models.js"), reading);

    await page.locator(`#${reading}`).check();
    await page.locator("html[data-tables=ready]").waitFor();
    await settled(page);
    const models = server.sent.filter((s) => s.name === "yvts-models.js");
    assert.equal(models.length, 1, reading);
    if (reading === "natural") t.diagnostic(`yvts-models.js: ${models[0].bytes.length} bytes`);
    const options = await page.locator("#options").inputValue();
    assert.equal((await shown(page)).out, (await native_for(page, options, text)).out, reading);
    await page.close();
  }
});

test("a reading asked for before the model is there shows nothing until it is", async () => {
  for (const view of [
    { text: "hangukeun daehanmingukeui sudoida", options: "-natural" },
    { text: "//natural\nhangukeun", options: "" },
    { text: "gamsahamnida", options: "-rr" },
  ]) {
    const release = server.hold("yvts-models.js");
    const page = await (await context_for(desktop)).newPage();
    // (A script added before the load event holds it back.)
    await page.goto(`${base}?${new URLSearchParams(view)}`, { waitUntil: "domcontentloaded" });
    await page.locator("html[data-converter=ready]").waitFor();
    await page.locator("html[data-picture=waiting]").waitFor();
    assert.equal(await page.locator("#output").textContent(), "");
    assert.equal(await page.locator("#status").textContent(), "Loading the model…");
    assert.equal(await page.locator("#copy").isDisabled(), true);
    release();
    await settled(page);
    assert.equal((await shown(page)).out, (await native_for(page, view.options, view.text)).out);
    await page.close();
  }
});

test("no policy violation, served by python3 -m http.server and opened as a file", async () => {
  const python = await python_server(site);
  try {
    for (const url of [python.url, file_url]) {
      const page = await (await context_for(desktop)).newPage();
      const problems = [];
      page.on("console", (m) => {
        if (m.type() === "error" || m.type() === "warning") problems.push(`${m.type()}: ${m.text()}`);
      });
      page.on("pageerror", (e) => problems.push(`page error: ${e}`));
      await page.addInitScript(() => {
        globalThis.violations = [];
        document.addEventListener("securitypolicyviolation", (e) =>
          globalThis.violations.push(`${e.violatedDirective} ${e.blockedURI}`),
        );
      });
      await page.goto(url);
      await page.locator("html[data-converter=ready]").waitFor();
      await unfold_options(page);
      await page.locator("#natural").check();
      await page.locator("html[data-tables=ready]").waitFor();
      await page.locator("#text").fill("hangukeun sudoida 한국은");
      await settled(page);
      const want = await native_for(page, "-natural", "hangukeun sudoida 한국은");
      assert.equal((await shown(page)).out, want.out);
      const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#download").click()]);
      assert.ok(fs.statSync(await download.path()).size > 0);
      assert.deepEqual(await page.evaluate(() => globalThis.violations), [], url);
      assert.deepEqual(problems, [], url);

      // The policy is in force: a script written into the page is refused.
      await page.evaluate(() => {
        const script = document.createElement("script");
        script.textContent = "globalThis.injected = true";
        document.body.append(script);
      });
      await page.waitForFunction(() => globalThis.violations.length > 0);
      assert.equal(await page.evaluate(() => globalThis.injected), undefined);
      await page.close();
    }
  } finally {
    python.stop();
  }
});

test("what the option words do beside the text box is said beside them", async () => {
  const cases = [
    { options: "hello", note: /text words \(hello\)/, words: ["hello"] },
    { options: "-capoff -- -ka da", note: /text words \(-ka da\)/, words: ["-capoff", "--", "-ka", "da"] },
    { options: "-sjis -natural", note: /-sjis left out: the page shows UTF-8 only/, words: ["-natural"] },
    { options: "-capoff", note: /^$/, words: ["-capoff"] },
  ];
  for (const c of cases) {
    const text = "han-geul";
    const page = await open(`${base}?${new URLSearchParams({ text, options: c.options })}`, desktop);
    assert.match(await page.locator("#notice").textContent(), c.note, c.options);
    const width = await auto_width(page);
    assert.equal((await shown(page)).out, native([`-width=${width}`, ...c.words], text).out, c.options);
    await page.close();
  }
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
  await settled(page);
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

  // Of rr and keys, ticking one takes the other's word out.
  await page.locator("#options").fill("");
  await page.locator("#text").fill("gamsahamnida gksrmf");
  await page.locator("#rr").check();
  assert.equal(await page.locator("#options").inputValue(), "-rr");
  await page.locator("#keys").check();
  assert.equal(await page.locator("#options").inputValue(), "-keys");
  assert.equal(await page.locator("#rr").isChecked(), false);
  await settled(page);
  assert.equal((await shown(page)).out, (await native_for(page, "-keys", "gamsahamnida gksrmf")).out);
  await page.locator("#rr").check();
  assert.equal(await page.locator("#options").inputValue(), "-rr");
  await settled(page);
  assert.equal((await shown(page)).out, (await native_for(page, "-rr", "gamsahamnida gksrmf")).out);
  await page.close();
});

test("the hangul control: Latin letters are text", { skip: !native_knows("-hangul") && "yvts has no -hangul" }, async () => {
  const page = await open();
  await page.locator("#text").fill("han-geul 한글");
  await page.locator("#hangul").check();
  assert.equal(await page.locator("#options").inputValue(), "-hangul");
  await settled(page);
  assert.equal((await shown(page)).out, (await native_for(page, "-hangul", "han-geul 한글")).out);
  await page.close();
});

test("the latin control: on with rr, its word where it differs", { skip: !native_knows("-latin") && "yvts has no -latin" }, async () => {
  const page = await open();
  const text = "download wallyo I love you";
  await page.locator("#text").fill(text);
  await page.locator("#rr").check();
  assert.equal(await page.locator("#latin").isChecked(), true);
  await page.locator("#latin").uncheck();
  assert.equal(await page.locator("#options").inputValue(), "-rr -nolatin");
  await settled(page);
  assert.equal((await shown(page)).out, (await native_for(page, "-rr -nolatin", text)).out);
  await page.locator("#options").fill("-latin");
  assert.equal(await page.locator("#latin").isChecked(), true);
  await settled(page);
  assert.equal((await shown(page)).out, (await native_for(page, "-latin", text)).out);
  await page.close();
});

test("bands break between words at the box's width, unless the words say -nowrap", async () => {
  const text = "i bu-bun-i han-geul-ro phyo-si-doen-da dae-han-min-guk-eui su-do-neun seo-ul";
  const page = await open(`${base}?${new URLSearchParams({ text })}`, phone);
  const width = await auto_width(page);
  assert.equal(await page.locator("#command").textContent(), `yvts -utf8 -width=${width} -wrap < TEXT`);
  const wrapped = (await shown(page)).out;
  assert.equal(wrapped, native([`-width=${width}`], text).out);
  const designed = native([`-width=${width}`, "-nowrap"], text).out;
  assert.notEqual(wrapped, designed);
  for (const row of wrapped.split("\n")) {
    const columns = [...row].reduce((n, ch) => n + (ch.codePointAt(0) >= 0x1100 ? 2 : 1), 0);
    assert.ok(columns <= width - 2, `${columns} columns in ${width}: ${row}`);
  }
  await page.locator("#options").fill("-nowrap");
  await settled(page);
  assert.equal(await page.locator("#command").textContent(), `yvts -utf8 -width=${width} -nowrap < TEXT`);
  assert.equal((await shown(page)).out, designed);
  await page.close();
});

test("the align control writes -center and -right, and the picture moves", async () => {
  const page = await open();
  const text = "han-geul phyo-si-doen-da";
  await page.locator("#text").fill(text);
  for (const [choice, words] of [["center", "-center"], ["right", "-right"], ["left", ""]]) {
    await page.locator("#align").selectOption(choice);
    assert.equal(await page.locator("#options").inputValue(), words, choice);
    await settled(page);
    assert.equal((await shown(page)).out, (await native_for(page, words, text)).out, choice);
  }
  await page.locator("#options").fill("-capoff //right");
  assert.equal(await page.locator("#align").inputValue(), "right");
  await settled(page);
  const right = (await shown(page)).out;
  assert.equal(right, (await native_for(page, "-capoff -right", text)).out);
  assert.match(right, /^ {20,}/);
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

test("Download PNG gives the picture, as wide as it is shown", async () => {
  for (const options of ["", "-width=40", "-natural"]) {
    const text = "an-nyeong-ha-se-yo 안녕하세요\nhan-geul-ro phyo-si-doen-da KOREA";
    const page = await open(`${base}?${new URLSearchParams({ text, options })}`, desktop);
    const picture = await page.evaluate(() => {
      const output = document.getElementById("output");
      const range = document.createRange();
      range.selectNodeContents(output);
      const rows = output.textContent.replace(/\n$/, "").split("\n").length;
      return { width: range.getBoundingClientRect().width, rows, line: parseFloat(getComputedStyle(output).lineHeight) };
    });
    const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#download").click()]);
    assert.equal(download.suggestedFilename(), "yvts.png");
    const png = fs.readFileSync(await download.path());
    assert.equal(png.subarray(1, 4).toString(), "PNG");
    const width = png.readUInt32BE(16);
    const height = png.readUInt32BE(20);
    assert.ok(Math.abs(width - picture.width) <= 1, `${options}: ${width}px, the picture ${picture.width}px`);
    assert.equal(height, picture.rows * Math.ceil(picture.line), options);
    await page.close();
  }
});

test("Download SVG gives what yvts -svg writes, and the picture is named by the text as read", async () => {
  const cases = [
    { text: "an-nyeong-ha-se-yo 안녕하세요\nhan-geul phyo-si-doen-da KOREA", options: "",
      name: "안녕하세요 안녕하세요 한글 표시된다 KOREA" },
    { text: "gamsahamnida Seoul", options: "-rr -width=40", name: "감사합니다 서울" },
    // Typed document words change the picture shown, not the SVG.
    { text: "ka <b>", options: "-html", name: "가 <b>" },
  ];
  for (const c of cases) {
    const page = await open(`${base}?${new URLSearchParams({ text: c.text, options: c.options })}`, desktop);
    if (c.options.includes("-rr")) await page.locator("html[data-tables=ready]").waitFor();
    await settled(page);
    const output = page.locator("#output");
    assert.equal(await output.getAttribute("role"), "img", c.text);
    assert.equal(await output.getAttribute("aria-label"), c.name, c.text);
    const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#download-svg").click()]);
    assert.equal(download.suggestedFilename(), "yvts.svg");
    const width = await auto_width(page);
    const words = c.options.split(" ").filter((w) => w !== "" && w !== "-html");
    const want = native(["-svg", ...(width === null ? [] : [`-width=${width}`]), ...words], c.text);
    assert.equal(want.status, 0, want.err);
    assert.equal(fs.readFileSync(await download.path(), "utf8"), want.out, c.text);
    assert.ok(want.out.includes(`aria-label="${c.name.replace("<", "&lt;").replace(">", "&gt;")}"`), want.out);
    await page.close();
  }
  // An empty field draws its placeholder: the picture, its name and its
  // SVG are the placeholder's.
  const empty = await open(`${base}?${new URLSearchParams({ text: "", options: "" })}`, desktop);
  await settled(empty);
  const placeholder = await empty.locator("#text").getAttribute("placeholder");
  assert.equal(await empty.locator("#download-svg").isDisabled(), false);
  assert.equal(await empty.locator("#output").getAttribute("aria-label"),
               "안녕하세요 안녕하세요 한글 표시된다", placeholder);
  await empty.close();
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

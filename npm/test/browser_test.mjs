// The npm package in a browser: headless Chromium from the system, driven
// by web/test's playwright-core, opens a page that imports "yvts" by an
// import map from the installed package's folder, served by this test; what
// it gives is compared with the native `yvts -utf8 WORDS`, and the server
// counts what the page fetched.
//
// Settings, from the environment: YVTS_PACKAGE (the installed package's
// folder, as npm/test/run makes it), YVTS and GLYPHCHART (the native
// programs), CHROMIUM (the browser, default the first of chromium,
// chromium-browser, google-chrome on PATH).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const { chromium } = createRequire(path.join(root, "web/test/package.json"))("playwright-core");
const package_dir = path.resolve(process.env.YVTS_PACKAGE ?? "");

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

// The page: it imports the package as a project's module would, and hands
// its functions to the test.
const page_html = `<!doctype html>
<meta charset="utf-8">
<title>yvts from npm</title>
<script type="importmap">{ "imports": { "yvts": "/node_modules/yvts/index.js" } }</script>
<script type="module">
  import * as yvts from "yvts";
  globalThis.yvts = yvts;
  document.documentElement.dataset.ready = "yes";
</script>
`;

const content_types = {
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
};

// Serves the page at / and the package's files under /node_modules/yvts/,
// keeping the names of the package's files it sent.
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    if (name === "/") {
      response.writeHead(200, { "content-type": "text/html; charset=utf-8" }).end(page_html);
      return;
    }
    const prefix = "/node_modules/yvts/";
    const file = path.join(package_dir, name.slice(prefix.length));
    if (!name.startsWith(prefix) || !file.startsWith(package_dir) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    server.sent.push(path.basename(file));
    response.writeHead(200, {
      "content-type": content_types[path.extname(file)] ?? "application/octet-stream",
      "cache-control": "no-store",
    });
    response.end(fs.readFileSync(file));
  });
  server.sent = [];
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let server;
let browser;
let page;

before(async () => {
  assert.ok(fs.existsSync(path.join(package_dir, "package.json")), `no package in ${package_dir}: set YVTS_PACKAGE`);
  server = await serve();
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
  page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(String(error)));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.locator("html[data-ready=yes]").waitFor();
  assert.deepEqual(problems, []);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// What the page's yvts gives for a call: { out, err, status } from run, or
// from convert its picture, or the name, message and status it rejects with.
function in_page(call, words, text = "") {
  return page.evaluate(
    async ([call, words, text]) => {
      try {
        return { value: await globalThis.yvts[call](words, text) };
      } catch (error) {
        return { rejected: { name: error.name, message: error.message, status: error.status } };
      }
    },
    [call, words, text],
  );
}

test("in a page, the pictures are the program's, the model fetched when a reading needs it", async () => {
  const plain = [
    [["han-geul", "안녕하세요"], ""],
    [["-width=40"], "//delim +\nhan+geul phyo-si-doen-da SEOUL\n"],
  ];
  for (const [words, text] of plain) {
    assert.deepEqual(await in_page("convert", words, text), { value: native("yvts", words, text).out });
  }
  assert.ok(server.sent.includes("yvts.wasm"), server.sent.join(", "));
  assert.ok(!server.sent.includes("yvts-models.js"), server.sent.join(", "));

  const readings = [
    [["-rr", "gamsahamnida", "Seoul"], ""],
    [["-natural"], "hangukeun daehanmingukeui sudoida\n"],
    [["-rr", "download", "wallyo"], ""],
  ];
  for (const [words, text] of readings) {
    assert.deepEqual(await in_page("convert", words, text), { value: native("yvts", words, text).out });
  }
  assert.equal(server.sent.filter((name) => name === "yvts-models.js").length, 1);
  assert.equal(server.sent.filter((name) => name === "yvts.wasm").length, 1);
});

test("in a page, a bad word rejects with the message, run gives the status, -sjis is refused", async () => {
  const bad = native("yvts", ["-bogus"]);
  assert.deepEqual(await in_page("convert", ["-bogus"]), {
    rejected: { name: "YvtsError", message: bad.err.replace(/\n$/, ""), status: 1 },
  });
  assert.deepEqual(await in_page("run", ["-bogus"]), { value: bad });
  const refused = await in_page("convert", ["-sjis", "han-geul"]);
  assert.match(refused.rejected.message, /UTF-8 only/);
  assert.deepEqual(await in_page("chart", ["-width=40"]), { value: native("glyphchart", ["-width=40"]).out });
  const version = await page.evaluate(() => globalThis.yvts.version);
  assert.equal(native("yvts", ["--version"]).out, `yvts ${version}\n`);
});

// Takes the picture of the page that the README shows: docs/web.png, from
// the page built in build/web (or YVTS_WEB_DIR), opened as a file in
// headless Chromium (or CHROMIUM).
// usage: node web/test/screenshot.mjs [PNG]
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = path.resolve(process.env.YVTS_WEB_DIR ?? path.join(root, "build/web"));
const png = path.resolve(process.argv[2] ?? path.join(root, "docs/web.png"));

const view = new URLSearchParams({
  text: "an-nyeong-ha-se-yo 안녕하세요\nhan-geul-ro phyo-si-doen-da",
  options: "-width=60",
});
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
const page = await browser.newPage({ viewport: { width: 960, height: 720 }, deviceScaleFactor: 1 });
await page.goto(`${pathToFileURL(site).href}/index.html?${view}`);
await page.locator("html[data-converter=ready]").waitFor();
await page.locator("#text").blur();
await page.screenshot({ path: png, fullPage: true });
await browser.close();
console.log(`wrote ${png}`);

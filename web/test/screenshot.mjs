// Takes the pictures of the page that the README shows: docs/web.png at
// 1000x800 and docs/web-phone.png at 390x844 (a phone), from the page built
// in build/web (or YVTS_WEB_DIR), opened as a file in headless Chromium (or
// CHROMIUM).
// usage: node web/test/screenshot.mjs [DIR]
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = path.resolve(process.env.YVTS_WEB_DIR ?? path.join(root, "build/web"));
const dir = path.resolve(process.argv[2] ?? path.join(root, "docs"));

const view = new URLSearchParams({
  text: "an-nyeong-ha-se-yo 안녕하세요\nhan-geul-ro phyo-si-doen-da",
});
const shots = [
  { file: "web.png", viewport: { width: 1000, height: 800 } },
  { file: "web-phone.png", viewport: { width: 390, height: 844 } },
];
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
for (const shot of shots) {
  const page = await browser.newPage({ viewport: shot.viewport, deviceScaleFactor: 1 });
  await page.goto(`${pathToFileURL(site).href}/index.html?${view}`);
  await page.locator("html[data-converter=ready]").waitFor();
  await page.locator("#text").blur();
  const png = path.join(dir, shot.file);
  await page.screenshot({ path: png, fullPage: true });
  await page.close();
  console.log(`wrote ${png}`);
}
await browser.close();

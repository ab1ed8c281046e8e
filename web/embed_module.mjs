// Writes the page's yvts.js: the script Emscripten wrote for the module,
// then unpack_module.js, then the module gzipped, in base64.
// Usage: node embed_module.mjs GLUE.js unpack_module.js MODULE.wasm OUT.js
import fs from "node:fs";
import zlib from "node:zlib";

const [glue, unpack, module, out] = process.argv.slice(2);
const packed = zlib.gzipSync(fs.readFileSync(module), { level: 9 }).toString("base64");
fs.writeFileSync(
  out,
  `${fs.readFileSync(glue, "utf8")}\n${fs.readFileSync(unpack, "utf8")}\n` +
    `const yvts_module_gzip = "${packed}";\n`,
);

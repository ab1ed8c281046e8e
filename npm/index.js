// yvts from JavaScript: the converter and the glyph chart of the C++
// library, compiled to WebAssembly, as an ES module for Node 18 and later
// and for browsers. convert(words, text) gives the picture that
// `yvts -utf8 WORDS < text` writes, run(words, text) what it writes and its
// status, chart(words) what `glyphchart -utf8 WORDS` writes; UTF-8 only.
// The module is instantiated on the first call; the tables of the readings
// with a model (-natural, -rr, -latin) are imported from yvts-models.js,
// beside this file, when a conversion first needs them.
// (The build writes the version below into the package's copy.)
import create_yvts from "./yvts.js";

export const version = "@PROJECT_VERSION@";

// A run that ended with a nonzero status: message is what it wrote to
// standard error, less its last line feed.
export class YvtsError extends Error {
  constructor(message, status) {
    super(message);
    this.name = "YvtsError";
    this.status = status;
  }
}

// The module and the tables, each loaded once: calls made while one loads
// wait for the same load, and a load that failed is forgotten, to be tried
// again by the next call.
let module_loaded = null;
let tables_loaded = null;

// yvts.wasm beside this file: read from the file system where this file is
// a file (Node), else fetched.
async function wasm_bytes() {
  const url = new URL("./yvts.wasm", import.meta.url);
  if (url.protocol === "file:") {
    const { readFile } = await import("node:fs/promises");
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

function converter() {
  module_loaded ??= wasm_bytes()
    .then((wasmBinary) => create_yvts({ wasmBinary }))
    .catch((error) => {
      module_loaded = null;
      throw error;
    });
  return module_loaded;
}

function load_tables(module) {
  tables_loaded ??= import("./yvts-models.js")
    .then(({ default: tables }) => {
      for (const [name, base64] of Object.entries(tables)) {
        if (!hand_over_tables(module, name, base64)) {
          throw new Error(`yvts-models.js: the tables ${name} do not fit this converter`);
        }
      }
    })
    .catch((error) => {
      tables_loaded = null;
      throw error;
    });
  return tables_loaded;
}

// Copies the tables into the module's memory, where they stay in use.
function hand_over_tables(module, name, base64) {
  const bytes = atob(base64);
  const room = module._yvts_table_room(bytes.length);
  if (room === 0) return false;
  const heap = module.HEAPU8;
  for (let i = 0; i < bytes.length; ++i) heap[room + i] = bytes.charCodeAt(i);
  const name_at = copy_in(module, encoder.encode(`${name}\0`));
  const loaded = module._yvts_load_tables(name_at, room, bytes.length);
  module._free(name_at);
  return loaded === 1;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

function copy_in(module, ...parts) {
  const size = parts.reduce((n, part) => n + part.length, 0);
  const at = module._malloc(size + 1);
  let end = at;
  for (const part of parts) {
    module.HEAPU8.set(part, end);
    end += part.length;
  }
  return at;
}

function text_at(module, at, size) {
  return decoder.decode(module.HEAPU8.subarray(at, at + size));
}

// The words one after another, each ended by a NUL: a word ends at its
// first NUL, as a word of a command line does.
function word_list(words) {
  return encoder.encode(words.map((word) => `${word.split("\0", 1)[0]}\0`).join(""));
}

// The option words before "--", each as given and without its "-" or "//".
function* options(words) {
  for (const word of words) {
    const whole = word.split("\0", 1)[0];
    if (whole === "--") return;
    if (whole.startsWith("-")) yield [word, whole.slice(1)];
    else if (whole.startsWith("//")) yield [word, whole.slice(2)];
  }
}

function checked_words(words, call, refused) {
  if (!Array.isArray(words) || !words.every((word) => typeof word === "string")) {
    throw new TypeError(`${call}: the words must be an array of strings`);
  }
  for (const [word, name] of options(words)) {
    if (refused.includes(name)) {
      throw new YvtsError(`${word}: the npm package yvts reads and writes UTF-8 only`, 1);
    }
  }
  return ["-utf8", ...words];
}

function checked_text(text, call) {
  if (text === undefined || text === null) return "";
  if (typeof text !== "string") throw new TypeError(`${call}: the text must be a string`);
  return text;
}

// yvts::convert in the module; null when the words need the tables and
// they are not loaded yet (nothing was run then).
function convert_in(module, text, words) {
  const input = encoder.encode(text);
  const at = copy_in(module, input, word_list(words));
  const status = module._yvts_convert(at, input.length, at + input.length, words.length);
  module._free(at);
  if (status < 0) return null;
  return {
    out: text_at(module, module._yvts_out(), module._yvts_out_size()),
    err: text_at(module, module._yvts_err(), module._yvts_err_size()),
    status,
  };
}

function error_of(result) {
  return new YvtsError(result.err.replace(/\n$/, "") || `exit status ${result.status}`, result.status);
}

export async function run(words, text = "") {
  const all = checked_words(words, "run", ["sjis", "sjisin"]);
  const input = checked_text(text, "run");
  const module = await converter();
  const result = convert_in(module, input, all);
  if (result !== null) return result;
  await load_tables(module);
  const again = convert_in(module, input, all);
  if (again === null) throw new Error("yvts-models.js lacks tables that the words need");
  return again;
}

export async function convert(words, text = "") {
  const result = await run(words, text);
  if (result.status !== 0) throw error_of(result);
  return result.out;
}

export async function chart(words = []) {
  const all = checked_words(words, "chart", ["sjis"]);
  const module = await converter();
  const at = copy_in(module, word_list(all));
  const status = module._yvts_chart(at, all.length);
  module._free(at);
  const result = {
    out: text_at(module, module._yvts_chart_out(), module._yvts_chart_out_size()),
    err: text_at(module, module._yvts_chart_err(), module._yvts_chart_err_size()),
    status,
  };
  if (status !== 0) throw error_of(result);
  return result.out;
}

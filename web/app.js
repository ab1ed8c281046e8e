// The page: converts the text with the option words as one types, shows what
// `yvts -utf8 WORDS < TEXT` writes, and keeps the view in the address
// (?text=...&options=...) so that a link reproduces it. With no width among
// the words, the picture is as wide as its box: the page adds -width=N for
// the box and says so, but writes it into neither the words nor the link.
// The picture is named, for a screen reader, as `yvts -svg` names it: by the
// text as read, which it also gives as an SVG to download.
"use strict";

const page = {
  form: document.getElementById("form"),
  text: document.getElementById("text"),
  options: document.getElementById("options"),
  auto_width: document.getElementById("auto-width"),
  notice: document.getElementById("notice"),
  output: document.getElementById("output"),
  messages: document.getElementById("messages"),
  status: document.getElementById("status"),
  copy: document.getElementById("copy"),
  download: document.getElementById("download"),
  download_svg: document.getElementById("download-svg"),
  link: document.getElementById("link"),
  command: document.getElementById("command"),
};

// The controls, each the form of one option word in the option words field.
// A flag stands for "-name" (and is unticked by "-noname" where the program
// has that word), or for "-noname" where its default is on (latin, with
// rr); a value for "-name=value", left out when empty. A reading that needs
// the tables of yvts-models.js loads them when ticked; of an exclusive
// pair, ticking one takes the other's word out. A choice stands for the
// word of its value ("-center"), or for none at its first value.
const controls = [
  { name: "width", kind: "value" },
  { name: "align", kind: "choice", choices: ["left", "center", "right"] },
  { name: "capoff", kind: "flag" },
  { name: "seox", kind: "flag" },
  { name: "natural", kind: "flag", negatable: true, needs_tables: true },
  { name: "rr", kind: "flag", negatable: true, needs_tables: true, excludes: "keys" },
  { name: "keys", kind: "flag", negatable: true, excludes: "rr" },
  {
    name: "latin",
    kind: "flag",
    negatable: true,
    needs_tables: true,
    default_on: () => control("rr").element.checked,
  },
  { name: "hangul", kind: "flag", negatable: true },
  { name: "delim", kind: "value" },
  { name: "nath", kind: "value" },
  { name: "yvon", kind: "value" },
  { name: "yvoff", kind: "value" },
];
for (const c of controls) c.element = document.getElementById(c.name);

function control(name) {
  return controls.find((c) => c.name === name);
}

// Words as a shell would split them, quotes aside: blanks separate words,
// and '...' or "..." keep blanks inside one.
function split_words(line) {
  const words = [];
  const pattern = /(?:[^\s'"]+|'[^']*'?|"[^"]*"?)+/g;
  for (const match of line.matchAll(pattern)) {
    words.push(match[0].replace(/'([^']*)'?|"([^"]*)"?/g, (_, single, double) => single ?? double));
  }
  return words;
}

function join_words(words) {
  return words
    .map((word) => (word === "" || /[\s'"]/.test(word) ? (word.includes('"') ? `'${word}'` : `"${word}"`) : word))
    .join(" ");
}

// What the program makes of each word: an option word until "--", after
// which every word is text; a text word is one that begins with neither
// "-" nor "//".
function classify_words(words) {
  const options = [];
  const texts = [];
  let ended = false;
  for (const word of words) {
    if (ended) texts.push(word);
    else if (word === "--") ended = true;
    else if (word.startsWith("-") || word.startsWith("//")) options.push(word);
    else texts.push(word);
  }
  return { options, texts };
}

// The words that set the width (it is matched from its start, as "width"
// then its number, or -t for the terminal's); those that say whether bands
// break between words (keywords, matched from their start in any case);
// and those that would make the page read or write Shift-JIS, which it
// cannot show.
const width_word = /^(?:-|\/\/)(?:width|t$)/;
const wrap_word = /^(?:-|\/\/)(?:no)?wrap/i;
const shift_jis_word = /^(?:-|\/\/)(?:sjis|sjisin)$/;

// The control that a word belongs to, and the value it gives.
function read_word(word) {
  const match = /^(?:-|\/\/)(no)?([a-z]+)(?:=(.*))?$/s.exec(word);
  if (!match) return null;
  const [, no, name, value] = match;
  const choice = controls.find((c) => c.choices?.includes(name));
  if (choice && !no && value === undefined) return { control: choice, value: name };
  const c = control(name);
  if (c && c.kind === "flag" && value === undefined && (!no || c.negatable)) {
    return { control: c, value: !no };
  }
  if (!no && c && c.kind === "value" && value !== undefined) return { control: c, value };
  return null;
}

function control_word(c) {
  if (c.kind === "flag") {
    const on = c.element.checked;
    if (on === (c.default_on?.() ?? false)) return null;
    return on ? `-${c.name}` : `-no${c.name}`;
  }
  if (c.kind === "choice") return c.element.value === c.choices[0] ? null : `-${c.element.value}`;
  const value = c.element.value;
  return value === "" ? null : `-${c.name}=${value}`;
}

// Sets every control from the option words: the last word for it counts.
function controls_from_words() {
  const values = new Map();
  for (const word of classify_words(split_words(page.options.value)).options) {
    const found = read_word(word);
    if (found) values.set(found.control, found.value);
  }
  for (const c of controls) {
    const value = values.get(c);
    if (c.kind === "flag") c.element.checked = value ?? c.default_on?.() ?? false;
    else if (c.kind === "choice") c.element.value = value ?? c.choices[0];
    else c.element.value = value ?? "";
  }
}

// Rewrites the option words for one control that changed.
function words_from_control(c) {
  const changed = [c];
  if (c.kind === "flag" && c.element.checked && c.excludes) {
    const other = control(c.excludes);
    other.element.checked = false;
    changed.push(other);
  }
  const words = split_words(page.options.value).filter(
    (w) => !changed.includes(read_word(w)?.control),
  );
  for (const d of changed) {
    const word = control_word(d);
    if (word !== null) words.push(word);
  }
  page.options.value = join_words(words);
  controls_from_words();
}

function view_address() {
  const query = new URLSearchParams();
  if (page.text.value !== "") query.set("text", page.text.value);
  if (page.options.value.trim() !== "") query.set("options", page.options.value);
  const search = query.toString();
  return search === "" ? location.pathname : `?${search}`;
}

// The picture's box: its width in columns of the picture's font at its size
// before any fitting (the width the page gives when the words give none).
const picture = {
  base_size: 0,  // px, from the style sheet
  columns: 0,
};

// The width of the box inside its padding, in pixels.
function inner_width(box) {
  const style = getComputedStyle(box);
  return box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
}

function measure_box() {
  page.output.style.removeProperty("font-size");
  picture.base_size = parseFloat(getComputedStyle(page.output).fontSize);
  const probe = document.createElement("span");
  probe.textContent = "0".repeat(100);
  page.output.append(probe);
  const cell = probe.getBoundingClientRect().width / 100;
  probe.remove();
  picture.columns = Math.max(20, Math.min(1000, Math.floor(inner_width(page.output) / cell)));
}

// Shrinks the picture's font until its widest row fits the box, when the
// words ask for more columns than the box has; below smallest_size the box
// scrolls instead, and says so.
const smallest_size = 6;  // px
function fit_picture() {
  const output = page.output;
  output.style.removeProperty("font-size");
  output.classList.remove("scrolls");
  const node = output.firstChild;
  if (node === null) return;
  const inner = inner_width(output);
  const range = document.createRange();
  range.selectNodeContents(output);
  // A font's advances do not scale exactly (hinting rounds them): measure
  // again and shrink on until it fits.
  let size = picture.base_size;
  for (let pass = 0; pass < 6; ++pass) {
    const widest = range.getBoundingClientRect().width;
    if (widest <= inner || size === smallest_size) break;
    size = Math.max(smallest_size, Math.floor((size * inner * 10) / widest) / 10 - (pass > 0 ? 0.1 : 0));
    output.style.setProperty("font-size", `${size}px`);
  }
  if (range.getBoundingClientRect().width > inner + 0.5) output.classList.add("scrolls");
}

function picture_scrolls() {
  return page.output.classList.contains("scrolls");
}

// The tables of the readings with a model come in a second script, added
// when one is first asked for (a script, not a fetch, so that the page also
// works opened as a file). A conversion that needs them before they are
// there shows nothing and waits for them.
let converter = null;
let converter_loaded = null;
let tables_loaded = null;

function load_tables() {
  if (tables_loaded !== null) return tables_loaded;
  tables_loaded = new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = "yvts-models.js";
    script.onload = resolve;
    script.onerror = () => reject(new Error("yvts-models.js did not load"));
    document.head.append(script);
  })
    .then(() => converter_loaded)
    .then((module) => {
      for (const [name, base64] of Object.entries(globalThis.yvts_tables ?? {})) {
        if (!hand_over_tables(module, name, base64)) {
          throw new Error(`the tables ${name} do not fit this converter`);
        }
      }
      delete globalThis.yvts_tables;  // 3 MB of text, no longer needed
      document.documentElement.dataset.tables = "ready";
    });
  tables_loaded.then(show, (error) => {
    page.status.textContent = `The model did not load: ${error.message}`;
  });
  return tables_loaded;
}

function hand_over_tables(module, name, base64) {
  const bytes = atob(base64);
  const room = module._yvts_table_room(bytes.length);
  if (room === 0) return false;
  const heap = module.HEAPU8;
  for (let i = 0; i < bytes.length; ++i) heap[room + i] = bytes.charCodeAt(i);
  const encoded = new TextEncoder().encode(`${name}\0`);
  const name_at = module._malloc(encoded.length);
  module.HEAPU8.set(encoded, name_at);
  const loaded = module._yvts_load_tables(name_at, room, bytes.length);
  module._free(name_at);
  return loaded === 1;
}

// yvts::convert through the module's functions: strings go in and come out
// as UTF-8 in its memory. needs_tables: the tables are not loaded yet.
function convert(module, input, words) {
  const encoder = new TextEncoder();
  const input_bytes = encoder.encode(input);
  const word_bytes = encoder.encode(words.map((w) => `${w}\0`).join(""));
  const at = module._malloc(input_bytes.length + word_bytes.length + 1);
  module.HEAPU8.set(input_bytes, at);
  module.HEAPU8.set(word_bytes, at + input_bytes.length);
  const status = module._yvts_convert(at, input_bytes.length, at + input_bytes.length, words.length);
  module._free(at);
  if (status < 0) return { needs_tables: true };
  const decoder = new TextDecoder();
  const text = (data, size) => decoder.decode(module.HEAPU8.subarray(data, data + size));
  return {
    out: text(module._yvts_out(), module._yvts_out_size()),
    err: text(module._yvts_err(), module._yvts_err_size()),
    status,
  };
}

// The words the page runs: the option words as typed, less those for
// Shift-JIS, after -utf8, when they give no width the box's, and -wrap
// unless they say whether to wrap: a person reads the page, as a terminal.
function run_words() {
  const typed = split_words(page.options.value);
  const { options, texts } = classify_words(typed);
  const dropped = options.filter((w) => shift_jis_word.test(w));
  const width_given = options.some((w) => width_word.test(w));
  const words = ["-utf8"];
  if (!width_given) words.push(`-width=${picture.columns}`);
  if (!options.some((w) => wrap_word.test(w))) words.push("-wrap");
  let ended = false;
  for (const word of typed) {
    if (!ended && shift_jis_word.test(word)) continue;
    ended ||= word === "--";
    words.push(word);
  }
  return { words, width_given, dropped, texts };
}

// The words of the picture's SVG: the page's, with -svg first and no
// -svg or -html of the words typed (of the two the last one wins).
const document_word = /^(?:-|\/\/)(?:svg|html)$/;
function svg_words(words) {
  const kept = [];
  let ended = false;
  for (const word of words) {
    if (!ended && document_word.test(word)) continue;
    ended ||= word === "--";
    kept.push(word);
  }
  return [kept[0], "-svg", ...kept.slice(1)];
}

// The picture's SVG, and what the picture says (the SVG's name, the text
// as read: the syllables in Hangul), which a screen reader reads instead
// of its characters one by one.
let picture_svg = null;
function name_picture(run) {
  picture_svg = null;
  page.output.removeAttribute("role");
  page.output.removeAttribute("aria-label");
  if (page.output.textContent === "") return;
  const result = convert(converter, shown_text(), svg_words(run.words));
  if (result.needs_tables || result.status !== 0 || result.out === "") return;
  picture_svg = result.out;
  const svg = new DOMParser().parseFromString(picture_svg, "image/svg+xml");
  page.output.setAttribute("role", "img");
  page.output.setAttribute("aria-label", svg.documentElement.getAttribute("aria-label") ?? "");
}

function show_words(run) {
  page.auto_width.textContent = run.width_given ? "" : `-width=${picture.columns} for the box`;
  control("width").element.placeholder = String(picture.columns);
  const notes = [];
  if (run.texts.length > 0) {
    const texts = join_words(run.texts);
    notes.push(`The option words hold text words (${texts}): they are drawn, not the text box.`);
  }
  if (run.dropped.length > 0) notes.push(`${run.dropped.join(" ")} left out: the page shows UTF-8 only.`);
  page.notice.textContent = notes.join(" ");
  page.command.textContent = `yvts ${join_words(run.words)}${run.texts.length > 0 ? "" : " < TEXT"}`;
}

// The text to draw: what was typed, or, while nothing is, the placeholder
// that shows what to type.
function shown_text() {
  return page.text.value !== "" ? page.text.value : page.text.placeholder;
}

function show() {
  const address = view_address();
  page.link.href = address;
  history.replaceState(null, "", address);
  const run = run_words();
  show_words(run);
  if (converter === null) return;
  let result;
  try {
    result = convert(converter, shown_text(), run.words);
  } catch (error) {
    result = { out: "", err: `The converter failed: ${error}\n`, status: 1 };
  }
  if (result.needs_tables) {
    document.documentElement.dataset.picture = "waiting";
    page.output.textContent = "";
    page.messages.textContent = "";
    page.status.textContent = "Loading the model…";
    page.copy.disabled = page.download.disabled = page.download_svg.disabled = true;
    picture_svg = null;
    load_tables();
    return;
  }
  page.output.textContent = result.out;
  page.messages.textContent = result.err;
  page.copy.disabled = page.download.disabled = result.out === "";
  name_picture(run);
  page.download_svg.disabled = picture_svg === null;
  fit_picture();
  const notes = [];
  if (result.status !== 0) notes.push(`exit status ${result.status}`);
  if (picture_scrolls()) notes.push("wider than the box: scroll it sideways");
  page.status.textContent = notes.join("; ");
  document.documentElement.dataset.picture = "shown";
}

async function copy_output() {
  const text = page.output.textContent;
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // No clipboard API where the page is not served securely: copy the
    // selected picture instead.
    const selection = getSelection();
    selection.selectAllChildren(page.output);
    document.execCommand("copy");
    selection.removeAllRanges();
  }
  page.status.textContent = "Copied.";
}

// The picture as a PNG: its rows drawn in the picture's font at its size
// before fitting, the image as wide as the widest row and as tall as the
// rows, on the box's paper.
function picture_canvas() {
  const style = getComputedStyle(page.output);
  const rows = page.output.textContent.replace(/\n$/, "").split("\n");
  const font = `${picture.base_size}px ${style.fontFamily}`;
  const line = Math.ceil(parseFloat(style.lineHeight) * (picture.base_size / parseFloat(style.fontSize)));
  const canvas = document.createElement("canvas");
  let context = canvas.getContext("2d");
  context.font = font;
  const widest = Math.max(...rows.map((r) => context.measureText(r).width));
  canvas.width = Math.max(1, Math.ceil(widest));
  canvas.height = Math.max(1, rows.length * line);
  context = canvas.getContext("2d");
  context.fillStyle = style.backgroundColor;
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.font = font;
  context.fillStyle = style.color;
  context.textBaseline = "middle";
  context.fontKerning = "none";
  rows.forEach((row, i) => context.fillText(row, 0, (i + 0.5) * line));
  return canvas;
}

function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

function download_png() {
  picture_canvas().toBlob((blob) => download(blob, "yvts.png"), "image/png");
}

// What `yvts -utf8 -svg WORDS < TEXT` writes.
function download_svg() {
  if (picture_svg !== null) download(new Blob([picture_svg], { type: "image/svg+xml" }), "yvts.svg");
}

function start() {
  const query = new URLSearchParams(location.search);
  page.text.value = query.get("text") ?? "";
  page.options.value = query.get("options") ?? "";
  // Options that a link gives are shown.
  if (page.options.value !== "") document.getElementById("options-panel").open = true;
  controls_from_words();
  measure_box();

  page.form.addEventListener("submit", (event) => event.preventDefault());
  page.text.addEventListener("input", show);
  page.options.addEventListener("input", () => {
    controls_from_words();
    show();
  });
  for (const c of controls) {
    c.element.addEventListener("input", () => {
      words_from_control(c);
      if (c.needs_tables && c.element.checked) load_tables();
      show();
    });
  }
  page.copy.addEventListener("click", copy_output);
  page.download.addEventListener("click", download_png);
  page.download_svg.addEventListener("click", download_svg);
  let columns = picture.columns;
  addEventListener("resize", () => {
    measure_box();
    if (picture.columns !== columns) {
      columns = picture.columns;
      show();
    } else {
      fit_picture();
    }
  });
  show();

  converter_loaded = create_yvts();
  converter_loaded.then(
    (module) => {
      converter = module;
      page.status.textContent = "";
      show();
      document.documentElement.dataset.converter = "ready";
    },
    (error) => {
      page.status.textContent = `The converter did not load: ${error}`;
    },
  );
}

start();

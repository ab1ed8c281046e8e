// The page: converts the text with the option words as one types, shows what
// `yvts -utf8 WORDS < TEXT` writes, and keeps the view in the address
// (?text=...&options=...) so that a link reproduces it.
"use strict";

const page = {
  form: document.getElementById("form"),
  text: document.getElementById("text"),
  options: document.getElementById("options"),
  output: document.getElementById("output"),
  messages: document.getElementById("messages"),
  status: document.getElementById("status"),
  copy: document.getElementById("copy"),
  link: document.getElementById("link"),
};

// The controls, each the form of one option word in the option words field.
// A flag stands for "-name"; a value for "-name=value", left out when empty.
const controls = [
  { name: "width", kind: "value", element: document.getElementById("width") },
  { name: "capoff", kind: "flag", element: document.getElementById("capoff") },
  { name: "seox", kind: "flag", element: document.getElementById("seox") },
  { name: "natural", kind: "flag", element: document.getElementById("natural") },
  { name: "delim", kind: "value", element: document.getElementById("delim") },
  { name: "nath", kind: "value", element: document.getElementById("nath") },
  { name: "yvon", kind: "value", element: document.getElementById("yvon") },
  { name: "yvoff", kind: "value", element: document.getElementById("yvoff") },
];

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

// The control that a word belongs to, and the value it gives.
function read_word(word) {
  const match = /^(?:-|\/\/)([a-z]+)(?:=(.*))?$/s.exec(word);
  if (!match) return null;
  const control = controls.find((c) => c.name === match[1]);
  if (!control) return null;
  if (control.kind === "flag" && match[2] === undefined) return { control, value: true };
  if (control.kind === "value" && match[2] !== undefined) return { control, value: match[2] };
  return null;
}

function control_word(control) {
  if (control.kind === "flag") return control.element.checked ? `-${control.name}` : null;
  const value = control.element.value;
  return value === "" ? null : `-${control.name}=${value}`;
}

// Sets every control from the option words: the last word for it counts.
function controls_from_words() {
  const values = new Map();
  for (const word of split_words(page.options.value)) {
    const found = read_word(word);
    if (found) values.set(found.control, found.value);
  }
  for (const control of controls) {
    const value = values.get(control);
    if (control.kind === "flag") control.element.checked = value === true;
    else control.element.value = value ?? "";
  }
}

// Rewrites the option words for one control that changed.
function words_from_control(control) {
  const words = split_words(page.options.value).filter((w) => read_word(w)?.control !== control);
  const word = control_word(control);
  if (word !== null) words.push(word);
  page.options.value = join_words(words);
}

function view_address() {
  const query = new URLSearchParams();
  if (page.text.value !== "") query.set("text", page.text.value);
  if (page.options.value.trim() !== "") query.set("options", page.options.value);
  const search = query.toString();
  return search === "" ? location.pathname : `?${search}`;
}

let converter = null;

function show() {
  const address = view_address();
  page.link.href = address;
  history.replaceState(null, "", address);
  if (converter === null) return;
  let result;
  try {
    result = converter.convert(page.text.value, ["-utf8", ...split_words(page.options.value)]);
  } catch (error) {
    result = { out: "", err: `The converter failed: ${error}\n`, status: 1 };
  }
  page.output.textContent = result.out;
  page.messages.textContent = result.err;
  page.status.textContent = result.status === 0 ? "" : `exit status ${result.status}`;
  page.copy.disabled = result.out === "";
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

function start() {
  const query = new URLSearchParams(location.search);
  page.text.value = query.get("text") ?? "an-nyeong-ha-se-yo 안녕하세요\nhan-geul phyo-si-doen-da";
  page.options.value = query.get("options") ?? "";
  controls_from_words();

  page.form.addEventListener("submit", (event) => event.preventDefault());
  page.text.addEventListener("input", show);
  page.options.addEventListener("input", () => {
    controls_from_words();
    show();
  });
  for (const control of controls) {
    control.element.addEventListener("input", () => {
      words_from_control(control);
      show();
    });
  }
  page.copy.addEventListener("click", copy_output);
  show();

  create_yvts().then(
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

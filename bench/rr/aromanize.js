// Writes each line of standard input as aromanize's romanize() writes it,
// for bench/rr_eval.py. Install first: (cd bench/rr && npm ci).
"use strict";
const aromanize = require("aromanize");
const lines = require("fs").readFileSync(0, "utf8").split("\n");
if (lines.length > 0 && lines[lines.length - 1] === "") lines.pop();
process.stdout.write(lines.map((line) => aromanize.romanize(line) + "\n").join(""));

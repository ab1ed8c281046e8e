// A program that uses yvts as its types describe it, for tsc alone (never
// run): each @ts-expect-error marks a call that tsc must reject, and is
// itself an error where tsc would let the call through.
import { chart, convert, run, version, YvtsError, type Result } from "yvts";

const picture: string = await convert(["han-geul", "안녕하세요"]);
const words: readonly string[] = ["-rr", "gamsahamnida"];
const reading: string = await convert(words, "");
const result: Result = await run(["-bogus"], "han-geul\n");
const status: number = result.status;
const whole: string = await chart(["-width=40"]);
const named: string = version;
try {
  await convert(["-bogus"]);
} catch (error) {
  if (error instanceof YvtsError) console.log(error.status + 1, error.message.length);
}
console.log(picture, reading, status, whole, named);

// @ts-expect-error: the words are an array
await convert("han-geul");
// @ts-expect-error: the text is a string
await convert(["han-geul"], 3);
// @ts-expect-error: a conversion gives a promise
const not_awaited: string = convert(["han-geul"]);
// @ts-expect-error: a result has no field output
console.log((await run([])).output, not_awaited);

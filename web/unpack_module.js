// The end of yvts.js. The module travels inside the script, gzipped and
// in base64 (yvts_module_gzip, written after this by embed_module.mjs):
// a quarter of its size as it is, so the first picture comes sooner, and
// still a script, which a page opened as a file can load where it can
// fetch no .wasm. The browser's own DecompressionStream unpacks it.
"use strict";

async function unpack_module(base64) {
  const packed = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Response(stream).arrayBuffer();
}

// Makes the converter, as Emscripten's create_yvts_module does, from the
// module unpacked; rejects when it cannot be unpacked or compiled.
function create_yvts(settings = {}) {
  let fail;
  const failed = new Promise((_, reject) => (fail = reject));
  const instantiateWasm = (imports, receive) => {
    unpack_module(yvts_module_gzip)
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((result) => receive(result.instance, result.module), fail);
    return {};
  };
  return Promise.race([create_yvts_module({ ...settings, instantiateWasm }), failed]);
}

// Run as soon as it arrives, before the rest of the page's modules: the
// core's WebAssembly is compiled while they are still coming in (the
// <link rel=preload> of index.html has its bytes on the way already).
const url = new URL('../inscribed-angle-core.wasm', import.meta.url);

export const compiledCore = WebAssembly.compileStreaming(fetch(url, { credentials: 'same-origin' }))
  // A server that names the file's type otherwise: the bytes compiled whole.
  .catch(() =>
    fetch(url, { credentials: 'same-origin' })
      .then((r) => r.arrayBuffer())
      .then((bytes) => WebAssembly.compile(bytes)),
  );

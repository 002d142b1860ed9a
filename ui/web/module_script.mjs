// Writes the page's module script: the WebAssembly module as base64 text in
// `humidityModule`, then emscripten's loader. A page opened from the file
// system can fetch no file of its own, so the module travels in the script.
// Usage: node module_script.mjs humidity.wasm loader.js humidity.js
import fs from 'node:fs';

const [wasm, loader, script] = process.argv.slice(2);
fs.writeFileSync(script, 'var humidityModule = \'' + fs.readFileSync(wasm).toString('base64') + '\';\n' +
    fs.readFileSync(loader, 'utf8'));

// The page at work: each of the calculator's buttons runs the window's
// command in the WebAssembly module (humidity.js), the panel beside it
// figures how far to trust its reading in the same module, and a logged
// file is converted in workers made from the same module, fed the file's
// stream piece by piece, so that no file is ever held whole. Joined from
// the rooms in rooms/ by the build.
'use strict';

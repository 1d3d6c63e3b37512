// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program of the browser's build under node: node run_node.js
// PROGRAM.js [ARGUMENT...]. The build makes a module that is created with its
// settings rather than started by loading it; its exit code is node's.
'use strict';
const path = require('path');
const create = require(path.resolve(process.argv[2]));
create({
  arguments: process.argv.slice(3),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  quit: (code) => process.exit(code),
  onAbort: (what) => { console.error('abort: ' + what); process.exit(3); },
});

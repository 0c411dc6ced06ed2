// Runs a QtTest program built for the browser under node:
//   node --no-experimental-fetch node_test.js program.js [QtTest arguments]
// The module hands no exit status back, so the verdict is QtTest's own
// totals line: the run passes only when it printed one with tests passed and
// none failed. A run that ran nothing, aborted or never reached its totals
// fails.
'use strict';
const path = require('path');

const program = path.resolve(process.argv[2]);
let totals = null;
let aborted = null;

function verdict() {
  if (aborted !== null)
    return `aborted: ${aborted}`;
  if (!totals)
    return 'no QtTest totals line: the program ran no test';
  const [, passed, failed] = totals.map(Number);
  if (failed > 0)
    return `${failed} failed`;
  if (passed === 0)
    return 'no test passed';
  return null;
}

process.on('exit', () => {
  const fault = verdict();
  if (fault)
    console.error(`node_test: ${path.basename(program)}: ${fault}`);
  process.exitCode = fault ? 1 : 0;
});

require(program)({
  arguments: process.argv.slice(3),
  print: (line) => {
    console.log(line);
    const m = /^Totals: (\d+) passed, (\d+) failed/.exec(line);
    if (m)
      totals = m;
  },
  printErr: (line) => console.error(line),
  // The seed and sizes of the randomised tests come from the environment.
  preRun: [(module) => {
    for (const [name, value] of Object.entries(process.env)) {
      if (name.startsWith('VARNOKT_') || name.startsWith('QT_'))
        module.ENV[name] = value;
    }
  }],
  onAbort: (what) => { aborted = String(what); },
}).catch((error) => { aborted = String(error); });

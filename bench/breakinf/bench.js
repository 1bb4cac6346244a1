// The node side of bench/currency_vs_breakinf.sh: break_infinity.js on the inputs and operations of
// bench/currency.cpp. Prints one JSON object {operation: nanoseconds per operation}, each beyond the
// cost of the same walk with no operation in it.
//
//   node bench.js            measure and print the JSON
//   node bench.js CPP.json   measure, then print the side-by-side table with the C++ results
//                            (Google Benchmark's --benchmark_format=json output of bench_currency)
'use strict';

const fs = require('fs');
const Decimal = require('break_infinity.js');

const PAIRS = 1024;
const WARM_UP_MS = 300;
const MEASURE_MS = 1000;

// The generator of bench/currency.cpp: the same 32-bit linear congruential sequence, m in [1, 10) and
// e in [100, 120).
function makeInputs() {
  let state = 12345;
  const next = () => (state = (Math.imul(state, 1664525) + 1013904223) >>> 0);
  const a = [];
  const b = [];
  for (let i = 0; i < PAIRS; i++) {
    const mantissaA = 1 + (next() % 9000) / 1000;
    const exponentA = 100 + (next() % 20);
    const mantissaB = 1 + (next() % 9000) / 1000;
    const exponentB = 100 + (next() % 20);
    a.push(Decimal.fromMantissaExponent(mantissaA, exponentA));
    b.push(Decimal.fromMantissaExponent(mantissaB, exponentB));
  }
  return { a, b };
}

// The short text of bench/currency.cpp's ToShortString, written on break_infinity's own fields:
// mantissa in [1, 1000) at an exponent that is a multiple of 3, two decimals, the same suffixes.
const SHORT_SCALES = ['K', 'M', 'B', 'T'];
function shortString(d) {
  if (d.e < 3) return String(Math.round(d.toNumber()));
  const exp = d.e - (d.e % 3);
  let text = (d.m * Math.pow(10, d.e - exp)).toFixed(2);
  if (text.includes('.')) text = text.replace(/\.?0+$/, '');
  if (exp < 15) return text + SHORT_SCALES[exp / 3 - 1];
  if (exp <= 482) {
    const k = (exp - 15) / 3;
    return text + String.fromCharCode(97 + Math.floor(k / 26), 97 + (k % 26));
  }
  return text + '+e' + exp;
}

let sink;

// One loop per operation, each its own function so that V8 keeps every call site monomorphic.
const walks = {
  loop(a, b) {
    for (let i = 0; i < PAIRS; i++) sink = a[i];
  },
  add(a, b) {
    for (let i = 0; i < PAIRS; i++) sink = a[i].add(b[i]);
  },
  multiply(a, b) {
    for (let i = 0; i < PAIRS; i++) sink = a[i].mul(b[i]);
  },
  compare(a, b) {
    for (let i = 0; i < PAIRS; i++) sink = a[i].cmp(b[i]);
  },
  toShortString(a, b) {
    for (let i = 0; i < PAIRS; i++) sink = shortString(a[i]);
  },
};

// Nanoseconds per operation of repeated walks over all pairs.
function timePerOperation(walk, { a, b }) {
  const runFor = (ms) => {
    const start = process.hrtime.bigint();
    const end = start + BigInt(ms) * 1000000n;
    let count = 0;
    let now = start;
    while (now < end) {
      for (let k = 0; k < 64; k++) walk(a, b);
      count += 64;
      now = process.hrtime.bigint();
    }
    return Number(now - start) / (count * PAIRS);
  };
  runFor(WARM_UP_MS);
  return runFor(MEASURE_MS);
}

function measure() {
  const inputs = makeInputs();
  const loop = timePerOperation(walks.loop, inputs);
  const results = { loop };
  for (const name of ['add', 'multiply', 'compare', 'toShortString']) {
    results[name] = Math.max(0, timePerOperation(walks[name], inputs) - loop);
  }
  return results;
}

// ns/op of each C++ benchmark, by name.
function readCpp(path) {
  const report = JSON.parse(fs.readFileSync(path, 'utf8'));
  const byName = {};
  for (const run of report.benchmarks) {
    byName[run.name] = { ns: run['ns/op'] * 1e9, allocs: run['allocs/op'] };
  }
  return byName;
}

function printTable(js, cpp) {
  const rows = [
    ['add', 'BM_CurrencyAdd', 'BM_DoubleAdd', js.add],
    ['multiply', 'BM_CurrencyMultiply', 'BM_DoubleMultiply', js.multiply],
    ['compare', 'BM_CurrencyCompare', 'BM_DoubleCompare', js.compare],
    ['compare (table value vs balance)', 'BM_CurrencyCompareOtherForms', 'BM_DoubleCompare', null],
    ['ToShortString("#.##")', 'BM_CurrencyToShortString', null, js.toShortString],
  ];
  const f = (x, digits = 2) => (x == null ? '-' : x.toFixed(digits));
  console.log(`node ${process.version}, break_infinity.js ${require('break_infinity.js/package.json').version}; ` +
              `node loop cost ${f(js.loop)} ns/op (subtracted)`);
  console.log('| operation | IdleCurrency ns/op | allocs/op | plain double ns/op | break_infinity.js ns/op | ' +
              'IdleCurrency vs break_infinity.js | IdleCurrency / double |');
  console.log('|---|---|---|---|---|---|---|');
  for (const [name, ours, plain, theirs] of rows) {
    const mine = cpp[ours];
    const double = plain ? cpp[plain].ns : null;
    const speedUp = theirs == null ? '-' : `${f(theirs / mine.ns, 1)}x faster`;
    const ratio = double == null ? '-' : `${f(mine.ns / double, 1)}x`;
    console.log(`| ${name} | ${f(mine.ns)} | ${f(mine.allocs, 3)} | ${f(double)} | ${f(theirs)} | ${speedUp} | ${ratio} |`);
  }
}

const js = measure();
if (process.argv[2]) {
  printTable(js, readCpp(process.argv[2]));
} else {
  console.log(JSON.stringify(js));
}

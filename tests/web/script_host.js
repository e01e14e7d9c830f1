// Running the script host (the ordinary build's brax, or BRAX_BINARY) from a
// browser test, to compare the page with what it shows for the same input.
'use strict';

const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const path = require('node:path');
const { kRepo } = require('./browser.js');

const kBrax = process.env.BRAX_BINARY || path.join(kRepo, 'build', 'brax');
const kRunTimeoutMs = 60000;  // a whole scripted game takes a few seconds; a hang fails the test

// Runs brax with these arguments, whatever its exit: its status, stdout and stderr.
function tryScriptHost(args) {
  return spawnSync(kBrax, args, { encoding: 'utf8', timeout: kRunTimeoutMs });
}

// Runs brax with these arguments; it must exit 0.
function runScriptHost(args) {
  const run = tryScriptHost(args);
  assert.strictEqual(run.status, 0, `brax --script: ${run.stderr}`);
  return run;
}

// The version brax reports ("brax 1.2.3" gives "1.2.3").
function scriptHostVersion() {
  return spawnSync(kBrax, ['--version'], { encoding: 'utf8' }).stdout.trim().split(' ')[1];
}

module.exports = { runScriptHost, tryScriptHost, scriptHostVersion };

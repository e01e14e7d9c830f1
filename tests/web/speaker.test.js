// The page's speaker, heard through an OfflineAudioContext while the real
// game plays its bust and its straight (and the host's probe single tones): one unbroken square wave per run of
// tones, at the pitch of each tone, rising from and dying into silence
// without a click. The seeds throw a bust (32) and a straight (19) on the
// first throw, as the script host shows them.
'use strict';

const assert = require('node:assert');
const test = require('node:test');
const { sharedBrowser, settle } = require('./browser.js');
const { powerAt, dominantFrequency } = require('./spectrum.js');

const kRate = 44100;
const kTickMs = 1000 / 18.2;
const kFull = 0.2 * 32767 / 32768;  // the page's volume times the wave's height
const kRampSamples = 16;            // the wave's rise from and fall into silence
const kToThrow = ['x', '2', 'a', 'Enter', 'b', 'Enter', 'x', 'x', 'Enter', ' ', 'r'];

const shared = sharedBrowser();

// Plays to the first throw with `seed`, the page's speaker on an offline
// context, and returns what the speaker played: `seconds` of samples.
async function heardAfterFirstThrow(seed, seconds) {
  return heard(`?seed=${seed}`, seconds, async (page) => {
    for (const key of kToThrow) {
      await page.keyboard.press(key);
      await settle(page);
    }
  });
}

// Opens `path` with the page's speaker on an offline context, lets `play`
// play, and returns what the speaker played: `seconds` of samples.
async function heard(path, seconds, play) {
  const page = await shared.browser.newPage({ viewport: { width: 1000, height: 750 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(shared.server.url + path);
  await page.waitForFunction(() => window.Module?.braxIo?.stats.frames > 0);
  await page.evaluate(async ([rate, length]) => {
    const { Speaker } = await import(new URL('/source/speaker.js', document.baseURI).href);
    window.offlineAudio = new OfflineAudioContext(1, length, rate);
    window.Module.braxIo.speaker = new Speaker({ createContext: () => window.offlineAudio, suspendWhenIdle: false });
  }, [kRate, Math.round(seconds * kRate)]);
  await play(page);
  const text = await page.evaluate(async () => {
    // Rendering may have been started already (and suspended) by `play`.
    const rendering = window.rendering || window.offlineAudio.startRendering();
    if (window.rendering) window.offlineAudio.resume();
    const samples = (await rendering).getChannelData(0);
    const bytes = new Uint8Array(samples.buffer);
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  });
  assert.deepStrictEqual(errors, []);
  await page.close();
  const bytes = Buffer.from(text, 'base64');
  return new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
}

// The stretches of sound, as [first, last] sample: runs of samples that are
// not silent, apart wherever more than a hundred silent samples lie between.
function soundingSpans(samples) {
  const spans = [];
  for (let i = 0; i < samples.length; i++) {
    if (samples[i] === 0) continue;
    const span = spans[spans.length - 1];
    if (span && i - span[1] <= 100) span[1] = i;
    else spans.push([i, i]);
  }
  return spans;
}

// One run of tones as one wave: it rises over the ramp, stays at full height
// with no gap and no overlap between its tones, and falls over the ramp
// after its last tone; `toneSamples` long in all.
function assertOneCleanRun(samples, [first, last], toneSamples) {
  const length = last - first + 1;
  assert.ok(Math.abs(length - (toneSamples + kRampSamples - 1)) <= 2,
    `the run sounds for ${length} samples, its tones last ${toneSamples.toFixed(1)}`);
  const height = (i) => Math.abs(samples[i]);
  for (let i = 0; i < kRampSamples - 1; i++) {
    assert.ok(height(first + i) < height(first + i + 1), `the wave rises at its start (sample ${i})`);
    assert.ok(height(last - i) < height(last - i - 1), `the wave falls at its end (sample ${i} from the end)`);
  }
  assert.ok(height(first) <= kFull / 8 && height(last) <= kFull / 8, 'no click where silence meets the tone');
  let off = 0;
  for (let i = first + kRampSamples; i <= last - kRampSamples; i++) {
    if (Math.abs(height(i) - kFull) > 1e-6) off++;
  }
  assert.strictEqual(off, 0, `${off} samples inside the run are not at the wave's full height`);
}

// The one run of sound in `samples`, checked as above; returns its first sample.
function theOneCleanRun(samples, toneSamples) {
  const spans = soundingSpans(samples);
  assert.strictEqual(spans.length, 1, `runs of sound: ${JSON.stringify(spans)}`);
  assertOneCleanRun(samples, spans[0], toneSamples);
  return spans[0][0];
}

test('the bust: one wave falling from 1000 to 600 Hz, each 50 ms at the sweep\'s pitch, nothing at 182 Hz',
  { timeout: 120000 }, async () => {
    const samples = await heardAfterFirstThrow(32, 3);
    const toneSamples = 0.1 * kTickMs / 1000 * kRate;  // 401 tones of 0.1 tick, 1 Hz apart
    const first = theOneCleanRun(samples, 401 * toneSamples);
    const stretch = Math.round(0.05 * kRate);
    let stretches = 0;
    for (let from = first; from + stretch <= first + 401 * toneSamples; from += stretch) {
      let sweep = 0;  // the sweep's mean frequency over the stretch
      for (let i = from; i < from + stretch; i++) sweep += 1000 - Math.floor((i - first) / toneSamples);
      sweep /= stretch;
      const heard = dominantFrequency(samples, from, stretch, kRate, 500, 1100);
      assert.ok(Math.abs(heard - sweep) <= 0.01 * sweep,
        `${((from - first) / kRate * 1000).toFixed(0)} ms in: ${heard} Hz heard, the sweep is at ${sweep.toFixed(1)} Hz`);
      stretches++;
    }
    assert.strictEqual(stretches, 44);
    // A wave restarted at every tone would sound at the tones' rate, 182 Hz,
    // far above the power of the band around it; the unbroken wave does not.
    const length = Math.round(401 * toneSamples);
    const band = [];
    for (let f = 100; f <= 300; f += 0.5) band.push(powerAt(samples, first, length, f, kRate));
    band.sort((a, b) => a - b);
    const floor = band[Math.floor(band.length / 2)];
    const at182 = Math.max(...[181, 181.5, 182, 182.5, 183].map((f) => powerAt(samples, first, length, f, kRate)));
    assert.ok(at182 <= 10 * floor, `182 Hz has ${(at182 / floor).toFixed(1)} times the band's median power`);
  });

test('the straight: six notes of 4 ticks, back to back, each at its pitch', { timeout: 120000 }, async () => {
  const samples = await heardAfterFirstThrow(19, 2);
  const noteSamples = 4 * kTickMs / 1000 * kRate;
  const first = theOneCleanRun(samples, 6 * noteSamples);
  for (let a = 1; a <= 6; a++) {
    const pitch = (a + 30) * (a + 30);  // 961 .. 1296 Hz
    const from = Math.round(first + (a - 1) * noteSamples + noteSamples / 4);
    const heard = dominantFrequency(samples, from, Math.round(noteSamples / 2), kRate, 800, 1500);
    assert.ok(Math.abs(heard - pitch) <= 0.01 * pitch, `note ${a}: ${heard} Hz heard, ${pitch} Hz played`);
  }
});

test('a tone after silence is a run of its own, at its length, rising and falling cleanly', { timeout: 60000 }, async () => {
  // The host's probe plays 2 ticks of 440 Hz for each t.
  const samples = await heard('probe/', 1.5, async (page) => {
    await settle(page);
    await page.keyboard.press('t');
    await settle(page);
    // The audio clock runs on to 0.5 s (the offline context renders up to
    // there and waits) while the program waits for the next key.
    await page.evaluate(async () => {
      const suspended = window.offlineAudio.suspend(0.5);
      window.rendering = window.offlineAudio.startRendering();
      await suspended;
    });
    await page.keyboard.press('t');
    await settle(page);
  });
  const spans = soundingSpans(samples);
  assert.strictEqual(spans.length, 2, `runs of sound: ${JSON.stringify(spans)}`);
  for (const span of spans) {
    assertOneCleanRun(samples, span, 2 * kTickMs / 1000 * kRate);
    assert.strictEqual(dominantFrequency(samples, span[0], span[1] - span[0] + 1, kRate, 300, 600), 440);
  }
  assert.ok(spans[1][0] - spans[0][1] > 0.2 * kRate, 'the silence between them is kept');
});

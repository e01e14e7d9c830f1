// The spectrum of a stretch of samples, for the speaker's tests: the power
// at one frequency through a Hann-windowed Goertzel filter, and the
// frequency of the most power in a band.
'use strict';

// The power of `frequency` Hz in samples[from, from + count) at `rate` samples a second.
function powerAt(samples, from, count, frequency, rate) {
  const coefficient = 2 * Math.cos(2 * Math.PI * frequency / rate);
  let s1 = 0, s2 = 0;
  for (let i = 0; i < count; i++) {
    const window = 0.5 - 0.5 * Math.cos(2 * Math.PI * i / (count - 1));
    const s0 = samples[from + i] * window + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

// The frequency from lowHz to highHz, in steps of `stepHz`, with the most power.
function dominantFrequency(samples, from, count, rate, lowHz, highHz, stepHz = 1) {
  let best = lowHz, bestPower = -1;
  for (let f = lowHz; f <= highHz; f += stepHz) {
    const power = powerAt(samples, from, count, f, rate);
    if (power > bestPower) {
      best = f;
      bestPower = power;
    }
  }
  return best;
}

module.exports = { powerAt, dominantFrequency };

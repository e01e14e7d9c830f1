// The PC speaker through WebAudio. The program makes each tone's samples
// itself, with the square wave the window plays (platform/web/tone_samples.h);
// here each tone is placed on the audio clock, to the sample, and its samples
// are played there. A tone that starts where the one before it ends starts at
// that one's last sample plus one, so a run of tones is one unbroken wave;
// the short tail in which a tone's wave dies away is played only when no tone
// follows it.
const kVolume = 0.2;       // a square wave is loud: a fifth of full scale, like the window's default
const kLeadS = 0.05;       // audio runs this far behind program time, so a late wake-up is absorbed
const kSuspendAfterS = 3;  // an idle audio clock is stopped after this long, so the tab idles
// Two program times this close are the same instant: a tone queued behind
// another starts at exactly the time the one before it ends.
const kSameInstantMs = 1e-6;
// A tone that follows is joined only while the last one's end is this many
// samples ahead of the audio clock (two of its 128-sample render steps),
// so its samples are in place before they are played.
const kJoinMarginSamples = 256;

export class Speaker {
  // `createContext` makes the audio context at the first gesture (a test
  // gives an offline one); `suspendWhenIdle` stops a real one between tones.
  constructor({ createContext = null, suspendWhenIdle = true } = {}) {
    this.createContext = createContext || (() => {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      return AudioContext ? new AudioContext() : null;
    });
    this.suspendWhenIdle = suspendWhenIdle;
    this.context = null;
    this.gain = null;
    this.muted = false;
    // The run of tones being placed: program time anchorMs is sample anchorSample.
    this.anchorMs = 0;
    this.anchorSample = 0;
    this.last = null;     // the last tone placed: { endMs, startSample, endSample, tail }
    this.placed = null;   // the tone placed and not yet played
    this.audioEndS = 0;   // when the last samples given end on the audio clock
    this.idleTimer = null;
  }

  // Browsers let a page make sound only after a gesture: the first key or click calls this.
  start() {
    if (!this.context) {
      this.context = this.createContext();
      if (!this.context) return;  // no WebAudio: the game plays silently
      this.gain = this.context.createGain();
      this.gain.gain.value = this.muted ? 0 : kVolume;
      this.gain.connect(this.context.destination);
      this.scheduleSuspend();
    }
  }

  setMuted(muted) {
    this.muted = muted;
    if (this.gain) this.gain.gain.value = muted ? 0 : kVolume;
  }

  sampleAt(ms) {
    return this.anchorSample + Math.round((ms - this.anchorMs) * this.context.sampleRate / 1000);
  }

  // Where a tone of program time [startMs, startMs + durationMs) goes on
  // the audio clock: { sampleRate, samples, follows }, or null without sound.
  place(startMs, durationMs) {
    const context = this.context;
    if (!context) return null;  // no gesture yet: the tone is not heard
    const rate = context.sampleRate;
    const now = Math.ceil(context.currentTime * rate);
    const last = this.last;
    // A tone given while the last one still sounds on the audio clock
    // follows it, as on the PC. The audio trails the program by the lead,
    // so a tone that the page's timers gave a little late (they wake it a
    // few milliseconds late, more on a busy machine, where a PC's loop is
    // on time) still joins the run, its lateness left out.
    const lateMs = last === null ? -Infinity : startMs - last.endMs;
    const follows = lateMs > -kSameInstantMs && last.endSample >= now + kJoinMarginSamples;
    let start;
    if (follows) {
      start = last.endSample;
      last.tail.silent = true;  // the wave runs on instead of dying away
      if (lateMs >= kSameInstantMs) this.anchorMs += lateMs;  // the program's lateness left out
    } else {
      // A new run, placed a lead ahead of the audio clock and after whatever still sounds.
      start = Math.max(now + Math.round(kLeadS * rate), Math.ceil(this.audioEndS * rate));
      this.anchorMs = startMs;
      this.anchorSample = start;
    }
    const end = Math.max(this.sampleAt(startMs + durationMs), start);
    this.placed = { startSample: start, endSample: end };
    this.last = { endMs: startMs + durationMs, endSample: end, tail: { silent: false, source: null } };
    if (last && last.tail.silent && last.tail.source) last.tail.source.disconnect();
    return { sampleRate: rate, samples: end - start, follows };
  }

  // The samples of the tone just placed, and of the tail after it.
  play(samples, tail) {
    const context = this.context;
    const placed = this.placed;
    if (!context || !placed) return;
    this.placed = null;
    const rate = context.sampleRate;
    this.source(samples, placed.startSample / rate);
    const tailState = this.last.tail;
    if (!tailState.silent) tailState.source = this.source(tail, placed.endSample / rate);
    this.audioEndS = (placed.endSample + tail.length) / rate;
    // Restarted only once the tone is placed, so the clock cannot run on
    // between reading it and placing the tone. (An offline context, which
    // a test renders when it chooses, is never resumed.)
    const offline = window.OfflineAudioContext && context instanceof window.OfflineAudioContext;
    if (context.state === 'suspended' && !offline) context.resume();
    this.scheduleSuspend();
  }

  // A buffer source of `samples` (copied) starting at `atS` on the audio clock.
  source(samples, atS) {
    if (samples.length === 0) return null;
    const context = this.context;
    const buffer = context.createBuffer(1, samples.length, context.sampleRate);
    buffer.copyToChannel(samples, 0);
    const node = context.createBufferSource();
    node.buffer = buffer;
    node.connect(this.gain);
    node.onended = () => node.disconnect();
    node.start(atS);
    return node;
  }

  scheduleSuspend() {
    if (!this.suspendWhenIdle) return;
    clearTimeout(this.idleTimer);
    const context = this.context;
    const waitS = Math.max(0, this.audioEndS - context.currentTime) + kSuspendAfterS;
    this.idleTimer = setTimeout(() => {
      if (context.currentTime >= this.audioEndS) context.suspend();
      else this.scheduleSuspend();
    }, waitS * 1000);
  }
}

// The PC speaker as a WebAudio square wave. The program gives each tone its
// start and length in program time; tones are placed on the audio clock a
// little ahead of the program, so a tone that starts where the one before it
// ends follows it without a gap, to the sample.
(function (brax) {
  'use strict';

  const kVolume = 0.2;       // a square wave is loud: a fifth of full scale, like the window's default
  const kLeadS = 0.05;       // audio runs this far behind program time, so a late wake-up is absorbed
  const kSuspendAfterS = 3;  // an idle audio clock is stopped after this long, so the tab idles

  class Speaker {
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
      this.offsetS = null;   // audio time minus program time of the tones being placed
      this.lastEndMs = -1;   // program time at which the last tone placed ends
      this.lastAudioEndS = 0;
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

    tone(frequency, startMs, durationMs) {
      const context = this.context;
      if (!context) return;  // no gesture yet: the tone is not heard
      const nominalS = context.currentTime + kLeadS - startMs / 1000;
      const follows = startMs === this.lastEndMs;
      let atS = this.offsetS === null ? -Infinity : startMs / 1000 + this.offsetS;
      // A new phrase, or a tone that would start in the past, is placed afresh,
      // never over the tone before it.
      if (!follows || atS < context.currentTime) {
        this.offsetS = Math.max(nominalS, this.lastAudioEndS - startMs / 1000);
        atS = startMs / 1000 + this.offsetS;
      }
      const endS = atS + durationMs / 1000;
      const oscillator = context.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = frequency;
      oscillator.connect(this.gain);
      oscillator.start(atS);
      oscillator.stop(endS);
      oscillator.onended = () => oscillator.disconnect();
      this.lastEndMs = startMs + durationMs;
      this.lastAudioEndS = endS;
      // Restarted only once the tone is placed, so the clock cannot run on
      // between reading it and placing the tone.
      if (context.state === 'suspended') context.resume();
      this.scheduleSuspend();
    }

    scheduleSuspend() {
      if (!this.suspendWhenIdle) return;
      clearTimeout(this.idleTimer);
      const context = this.context;
      const waitS = Math.max(0, this.lastAudioEndS - context.currentTime) + kSuspendAfterS;
      this.idleTimer = setTimeout(() => {
        if (context.currentTime >= this.lastAudioEndS) context.suspend();
        else this.scheduleSuspend();
      }, waitS * 1000);
    }
  }

  brax.Speaker = Speaker;
})(window.brax = window.brax || {});

// The page's audio: an AudioWorklet plays the blocks the speaker renders (web_speaker.cpp). The
// audio context is made at the player's first click or key, since browsers let none start
// before; it is suspended while the speaker rests or the page is hidden, and closed at the end.
mergeInto(LibraryManager.library, {
  $ZWAudio__deps: ['$ZW'],
  $ZWAudio: {
    rate: 48000,
    context: null,
    node: null,
    unlocked: false,
    resting: false,
    closed: false,
    // Runs the context exactly when something may sound.
    update: function() {
      var audio = ZWAudio.context;
      if (!audio || audio.state === 'closed') return;
      var wanted = ZWAudio.unlocked && !ZWAudio.resting && !ZWAudio.closed && ZW.hiddenAt === null;
      if (wanted && audio.state === 'suspended') audio.resume();
      else if (!wanted && audio.state === 'running') audio.suspend();
    },
    start: function() {
      var audio = ZWAudio.context = new AudioContext({ sampleRate: ZWAudio.rate, latencyHint: 'interactive' });
      audio.audioWorklet.addModule('speaker_worklet.js').then(function() {
        if (ZWAudio.closed) return;
        var node = ZWAudio.node = new AudioWorkletNode(audio, 'zorbles-speaker', { numberOfInputs: 0, outputChannelCount: [1] });
        node.port.onmessage = function(event) { ZWAudio.fill(event.data); };
        node.connect(audio.destination);
      }, function(error) {
        err('zorbles: no sound in this browser (' + error + ')');
      });
      ZWAudio.update();
    },
    fill: function(length) {
      var out = new Float32Array(length);
      var samples = Module['_zw_speaker_fill'](length);
      if (samples) {
        var block = HEAP16.subarray(samples >> 1, (samples >> 1) + length);
        var sounding = false;
        for (var i = 0; i < length; i++) {
          out[i] = block[i] / 32768;
          sounding = sounding || block[i] !== 0;
        }
        ZW.stats.blocks++;
        if (sounding) ZW.stats.soundingBlocks++;
      }
      ZWAudio.node.port.postMessage(out, [out.buffer]);
      if (Module['_zw_speaker_resting']()) {
        ZWAudio.resting = true;
        ZWAudio.update();
      }
    }
  },

  // The sample rate the speaker renders at, or 0 when the browser has no AudioWorklet.
  zw_audio_open__deps: ['$ZWAudio'],
  zw_audio_open: function() {
    if (!window.AudioContext || !window.AudioWorkletNode) return 0;
    var unlock = function() {
      ZWAudio.unlocked = true;
      if (!ZWAudio.context && !ZWAudio.closed) ZWAudio.start();
      else ZWAudio.update();
    };
    ['mousedown', 'keydown', 'touchstart'].forEach(function(type) {
      window.addEventListener(type, unlock, true);
    });
    ZW.onVisibility = ZWAudio.update;
    ZW.stats.audio = function() { return ZWAudio.context ? ZWAudio.context.state : 'suspended'; };
    return ZWAudio.rate;
  },

  // A tone is on its way.
  zw_audio_wake__deps: ['$ZWAudio'],
  zw_audio_wake: function() {
    if (!ZWAudio.resting) return;
    ZWAudio.resting = false;
    ZWAudio.update();
  },

  zw_audio_close__deps: ['$ZWAudio'],
  zw_audio_close: function() {
    ZWAudio.closed = true;
    if (ZWAudio.context) ZWAudio.context.close();
  }
});

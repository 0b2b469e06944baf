// The page's side of the web host: turns given to the browser, the canvas, WebAudio and the
// player's files kept in IndexedDB.
mergeInto(LibraryManager.library, {
  $ZW: {
    channel: null,
    wakeUps: [],
    frameDue: true,
    image: null,
    context: null,
    audio: null,
    // What the page shows of itself, for people and tests: frames presented, turns given to the
    // browser, blocks of sound played (and how many of them were not silent), saves written.
    stats: { frames: 0, turns: 0, blocks: 0, soundingBlocks: 0, saves: 0, savesFailed: 0 },
    folder: '/zorbles',        // the program's folder: the packed pictures and the player's files
    store: '/zorbles-saves',   // kept in IndexedDB: a copy of the player's files
    packed: null,
    savePending: false,
    syncing: false,
    syncAgain: false,
    // A turn of no length: a message to ourselves, which browsers do not hold back as they do
    // nested timeouts.
    soon: function(wakeUp) {
      if (!ZW.channel) {
        ZW.channel = new MessageChannel();
        ZW.channel.port1.onmessage = function() { ZW.wakeUps.shift()(); };
      }
      ZW.wakeUps.push(wakeUp);
      ZW.channel.port2.postMessage(0);
    },
    watchFrames: function() {
      ZW.frameDue = true;
      requestAnimationFrame(ZW.watchFrames);
    },
    names: function(folder) {
      return FS.readdir(folder).filter(function(name) {
        return FS.isFile(FS.stat(folder + '/' + name).mode);
      });
    },
    // The player's files are those the program wrote in its folder: not the packed pictures and
    // lists, and not a file still being written (its name begins with a dot).
    kept: function(path) {
      var name = PATH.basename(path);
      return PATH.dirname(path) === ZW.folder && name[0] !== '.' && !ZW.packed.has(name);
    },
    // Copies the player's files to the store and syncs it to IndexedDB, once the program has
    // given the browser its turn: a write of the program is complete, and whatever goes wrong
    // here is the page's to report, never a failure of the program's own call.
    saveSoon: function() {
      if (ZW.savePending) return;
      ZW.savePending = true;
      Promise.resolve().then(function() {
        ZW.savePending = false;
        ZW.save();
      });
    },
    save: function() {
      if (ZW.syncing) {
        ZW.syncAgain = true;
        return;
      }
      try {
        var here = ZW.names(ZW.folder).filter(function(name) { return ZW.kept(ZW.folder + '/' + name); });
        ZW.names(ZW.store).forEach(function(name) {
          if (here.indexOf(name) < 0) FS.unlink(ZW.store + '/' + name);
        });
        here.forEach(function(name) {
          FS.writeFile(ZW.store + '/' + name, FS.readFile(ZW.folder + '/' + name));
        });
      } catch (error) {
        ZW.stats.savesFailed++;
        err('zorbles: the player\'s files could not be copied for keeping (' + error + ')');
        return;
      }
      ZW.syncing = true;
      FS.syncfs(false, function(error) {
        ZW.syncing = false;
        if (error) {
          ZW.stats.savesFailed++;
          err('zorbles: the browser did not keep the files (' + error + ')');
        } else {
          ZW.stats.saves++;
        }
        if (ZW.syncAgain) {
          ZW.syncAgain = false;
          ZW.save();
        }
      });
    },
    // Every change to a kept file goes to IndexedDB as soon as it is complete.
    watchWrites: function() {
      var rename = FS.rename, unlink = FS.unlink, close = FS.close;
      FS.rename = function(from, to) {
        rename(from, to);
        if (ZW.kept(FS.lookupPath(to).path)) ZW.saveSoon();
      };
      FS.unlink = function(path) {
        var full = FS.lookupPath(path).path;
        unlink(path);
        if (ZW.kept(full)) ZW.saveSoon();
      };
      FS.close = function(stream) {
        var written = (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
        var path = stream.path;
        close(stream);
        if (written && path && ZW.kept(path)) ZW.saveSoon();
      };
    }
  },

  // The packed pictures and lists arrive in the program's folder before the program starts;
  // the player's files from earlier visits join them here.
  zw_restore_saves__deps: ['$ZW', '$FS', '$IDBFS', '$PATH'],
  zw_restore_saves__postset: 'addOnPreRun(function() {' +
      'FS.mkdirTree(ZW.store); FS.mount(IDBFS, {}, ZW.store); FS.mkdirTree(ZW.folder); FS.chdir(ZW.folder);' +
      'Module["zorbles"] = ZW.stats; });',
  zw_restore_saves: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      ZW.packed = new Set(ZW.names(ZW.folder));
      FS.syncfs(true, function(error) {
        if (error) err('zorbles: no files kept from earlier visits (' + error + ')');
        try {
          ZW.names(ZW.store).forEach(function(name) {
            if (!ZW.packed.has(name)) FS.writeFile(ZW.folder + '/' + name, FS.readFile(ZW.store + '/' + name));
          });
        } catch (copyError) {
          err('zorbles: the files kept from earlier visits could not be read (' + copyError + ')');
        }
        ZW.watchWrites();
        wakeUp();
      });
    });
  },

  zw_yield__deps: ['$ZW'],
  zw_yield: function(millis) {
    return Asyncify.handleSleep(function(wakeUp) {
      ZW.stats.turns++;
      if (millis > 0) setTimeout(wakeUp, millis);
      else ZW.soon(wakeUp);
    });
  },

  zw_frame_due__deps: ['$ZW'],
  zw_frame_due: function() {
    if (!ZW.image) {
      var canvas = document.getElementById('canvas');
      ZW.context = canvas.getContext('2d', { alpha: false });
      ZW.image = ZW.context.createImageData(320, 200);
      ZW.watchFrames();
    }
    var due = ZW.frameDue;
    ZW.frameDue = false;
    return due;
  },

  zw_present__deps: ['$ZW'],
  zw_present: function(rgba) {
    ZW.image.data.set(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
    ZW.context.putImageData(ZW.image, 0, 0);
    ZW.stats.frames++;
  },

  zw_show_display: function(shown) {
    document.body.classList.toggle('text-screen', !shown);
  },

  // Browsers start the audio suspended until the player does something on the page.
  zw_audio_open__deps: ['$ZW'],
  zw_audio_open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var audio = ZW.audio = new Context();
    var node = audio.createScriptProcessor(1024, 0, 1);
    node.onaudioprocess = function(event) {
      var out = event.outputBuffer.getChannelData(0);
      var samples = Module['_zw_speaker_fill'](out.length);
      if (!samples) return out.fill(0);
      var block = HEAP16.subarray(samples >> 1, (samples >> 1) + out.length);
      var sounding = false;
      for (var i = 0; i < out.length; i++) {
        out[i] = block[i] / 32768;
        sounding = sounding || block[i] !== 0;
      }
      ZW.stats.blocks++;
      if (sounding) ZW.stats.soundingBlocks++;
    };
    node.connect(audio.destination);
    var unlock = function() {
      if (audio.state !== 'suspended') return;
      audio.resume();
    };
    ['mousedown', 'keydown', 'touchstart'].forEach(function(type) {
      window.addEventListener(type, unlock, true);
    });
    ZW.stats.audio = function() { return audio.state; };
    return audio.sampleRate;
  }
});

// The page's side of the web host: turns given to the browser, the clock, the canvas and the
// player's files kept in IndexedDB.
mergeInto(LibraryManager.library, {
  $ZW: {
    channel: null,
    wakeUps: [],
    // Turns asked for while the page was hidden: the game sleeps until it is shown again.
    whenShown: [],
    // The next frame goes to the canvas no sooner than a display's refresh after the last
    // (page milliseconds). An animation frame would tell it too, but asking for one makes the
    // browser draw the whole page for it, which costs it more than the canvas's frame itself.
    frameMillis: 1000 / 60,
    frameDueAt: 0,
    picture: 0,      // where the 320 x 200 picture last presented lies in the program's memory
    image: null,     // the canvas's pixels, seen where they lie in the program's memory
    drawn: false,    // an area of the frame being presented has reached the canvas
    context: null,
    resized: false,
    // The game's clock stands still while the page is hidden (milliseconds).
    hiddenAt: null,
    hiddenFor: 0,
    // What the page shows of itself, for people and tests: frames presented, turns given to the
    // browser, blocks of sound played (and how many of them were not silent), saves written.
    stats: { frames: 0, turns: 0, blocks: 0, soundingBlocks: 0, saves: 0, savesFailed: 0 },
    folder: '/zorbles',        // the program's folder: the packed pictures and the player's files
    store: '/zorbles-saves',   // kept in IndexedDB: a copy of the player's files
    packed: null,
    syncs: [],                 // IndexedDB's syncs, one at a time: [fromStore, done]
    syncing: false,
    changed: {},               // the player's files written since they were last kept, by name
    savePending: false,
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
    // A nap ends at its time or at the player's next input, once the page has taken it; a
    // frame nap no later than the display can take the frame that waits (`forFrame`).
    napping: null,
    nap: function(wakeUp, millis, forFrame) {
      if (forFrame) millis = Math.min(millis, Math.max(0, Math.ceil(ZW.frameDueAt - performance.now())));
      var timer = setTimeout(function() {
        ZW.napping = null;
        wakeUp();
      }, millis);
      ZW.napping = function() {
        clearTimeout(timer);
        ZW.napping = null;
        ZW.soon(wakeUp);
      };
    },
    watchInput: function() {
      var wake = function() { if (ZW.napping) ZW.napping(); };
      ['mousedown', 'mouseup', 'mousemove', 'keydown', 'touchstart', 'touchend', 'touchmove'].forEach(function(type) {
        addEventListener(type, wake, true);
      });
    },
    now: function() {
      return (ZW.hiddenAt === null ? performance.now() : ZW.hiddenAt) - ZW.hiddenFor;
    },
    // Like a machine that was suspended: hidden, the game's clock stops and the game gets no
    // turns; shown again, both go on from where they were.
    watchVisibility: function() {
      var changed = function() {
        if (document.visibilityState === 'hidden') {
          if (ZW.hiddenAt === null) ZW.hiddenAt = performance.now();
        } else if (ZW.hiddenAt !== null) {
          ZW.hiddenFor += performance.now() - ZW.hiddenAt;
          ZW.hiddenAt = null;
          ZW.whenShown.splice(0).forEach(function(wakeUp) { ZW.soon(wakeUp); });
        }
        if (ZW.onVisibility) ZW.onVisibility();
      };
      document.addEventListener('visibilitychange', changed);
      changed();
    },
    // The canvas holds whole device pixels: the host scales each frame to its size as the
    // window's scaler does, each picture column `scale` of them wide and the rows scaled from
    // there to the 4:3 of a monitor.
    fit: function() {
      var canvas = document.getElementById('canvas');
      var room = canvas.parentElement.getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      var scale = Math.max(1, Math.floor(Math.min(room.width * ratio / 320, room.height * ratio / 240)));
      if (canvas.width !== 320 * scale) {
        canvas.width = 320 * scale;
        canvas.height = 240 * scale;
        ZW.resized = true;
      }
      canvas.style.width = canvas.width / ratio + 'px';
      canvas.style.height = canvas.height / ratio + 'px';
    },
    openCanvas: function() {
      // Desynchronised, the canvas goes to the screen by itself rather than with the page: a
      // third of what a frame costs the browser.
      ZW.context = document.getElementById('canvas').getContext('2d', { alpha: false, desynchronized: true });
      ZW.fit();
      addEventListener('resize', ZW.fit);
      // A change of the device pixel ratio (another screen, the browser's zoom) resizes nothing.
      var watchRatio = function() {
        matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function() {
          ZW.fit();
          watchRatio();
        }, { once: true });
      };
      watchRatio();
      // The picture last presented, 320 x 200 of r, g, b, a, for tests and tools.
      ZW.stats.picture = function() { return HEAPU8.slice(ZW.picture, ZW.picture + 320 * 200 * 4); };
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
    // IndexedDB's syncs run one at a time, in the order asked for: the store read from it
    // (`fromStore`), or the player's files copied to the store and written to it.
    sync: function(fromStore, done) {
      ZW.syncs.push([fromStore, done]);
      if (!ZW.syncing) ZW.nextSync();
    },
    nextSync: function() {
      var next = ZW.syncs.shift();
      if (!next) return;
      ZW.syncing = true;
      if (!next[0] && !ZW.copyToStore()) {
        ZW.syncing = false;
        next[1](false);
        return ZW.nextSync();
      }
      FS.syncfs(next[0], function(error) {
        ZW.syncing = false;
        if (error) err('zorbles: ' + (next[0] ? 'the kept files could not be read' : 'the browser did not keep the files') + ' (' + error + ')');
        next[1](!error);
        ZW.nextSync();
      });
    },
    // Only the files this tab changed go to the store: another tab's newer copy of the rest
    // stays as it is.
    copyToStore: function() {
      try {
        Object.keys(ZW.changed).forEach(function(name) {
          var here = ZW.folder + '/' + name, kept = ZW.store + '/' + name;
          if (FS.analyzePath(here).exists) FS.writeFile(kept, FS.readFile(here));
          else if (FS.analyzePath(kept).exists) FS.unlink(kept);
        });
        ZW.changed = {};
        return true;
      } catch (error) {
        err('zorbles: the player\'s files could not be copied for keeping (' + error + ')');
        return false;
      }
    },
    // Copies the player's files to the store and syncs it to IndexedDB, once the program has
    // given the browser its turn: a write of the program is complete, and whatever goes wrong
    // here is the page's to report, never a failure of the program's own call.
    saveSoon: function() {
      if (ZW.savePending) return;
      ZW.savePending = true;
      Promise.resolve().then(function() {
        ZW.savePending = false;
        ZW.save(function() {});
      });
    },
    // `done` runs once the files as they are now are in IndexedDB (or could not be put there).
    save: function(done) {
      ZW.sync(false, function(kept) {
        if (kept) ZW.stats.saves++;
        else ZW.stats.savesFailed++;
        done(kept);
      });
    },
    // Every change to a kept file goes to IndexedDB as soon as it is complete.
    watchWrites: function() {
      var rename = FS.rename, unlink = FS.unlink, close = FS.close;
      var changed = function(path) {
        if (!ZW.kept(path)) return;
        ZW.changed[PATH.basename(path)] = true;
        ZW.saveSoon();
      };
      FS.rename = function(from, to) {
        rename(from, to);
        changed(FS.lookupPath(to).path);
      };
      FS.unlink = function(path) {
        var full = FS.lookupPath(path).path;
        unlink(path);
        changed(full);
      };
      FS.close = function(stream) {
        var written = (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
        var path = stream.path;
        close(stream);
        if (written && path) changed(path);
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
      ZW.watchVisibility();
      ZW.watchInput();
      ZW.sync(true, function() {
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
  zw_yield: function(millis, kind) {
    return Asyncify.handleSleep(function(wakeUp) {
      ZW.stats.turns++;
      if (ZW.hiddenAt !== null) ZW.whenShown.push(wakeUp);
      else if (millis <= 0) ZW.soon(wakeUp);
      else if (kind === 1) ZW.soon(function() { setTimeout(wakeUp, millis); });
      else if (kind >= 2) ZW.nap(wakeUp, millis, kind === 3);
      else setTimeout(wakeUp, millis);
    });
  },

  zw_now__deps: ['$ZW'],
  zw_now: function() {
    return ZW.now();
  },

  // A frame is due a display's refresh after the last one presented.
  zw_frame_due__deps: ['$ZW'],
  zw_frame_due: function() {
    return performance.now() >= ZW.frameDueAt;
  },

  zw_canvas_width__deps: ['$ZW'],
  zw_canvas_width: function() {
    if (!ZW.context) ZW.openCanvas();
    return document.getElementById('canvas').width;
  },
  zw_canvas_height: function() {
    return document.getElementById('canvas').height;
  },
  zw_canvas_resized__deps: ['$ZW'],
  zw_canvas_resized: function() {
    return ZW.resized;
  },

  // The canvas takes the area straight from the program's memory, with no copy of its own; a
  // view made before the memory grew sees nothing, so it is made again.
  zw_present_area__deps: ['$ZW'],
  zw_present_area: function(rgba, width, height, x, y, w, h) {
    var image = ZW.image;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba || image.width !== width ||
        image.height !== height) {
      image = ZW.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    }
    ZW.context.putImageData(image, 0, 0, x, y, w, h);
    ZW.drawn = true;
  },

  zw_presented__deps: ['$ZW'],
  zw_presented: function(picture) {
    ZW.picture = picture;
    ZW.resized = false;
    if (!ZW.drawn) return;
    ZW.drawn = false;
    ZW.stats.frames++;
    ZW.frameDueAt = performance.now() + ZW.frameMillis;
  },

  zw_show_display__deps: ['$ZW'],
  zw_show_display: function(shown) {
    document.body.classList.toggle('text-screen', !shown);
    if (shown && ZW.context) ZW.fit();
  }
});

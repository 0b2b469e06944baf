// The page's side of the game's own pointer: the pointer lock, the Esc that ends it, full
// screen and Alt+Enter.
mergeInto(LibraryManager.library, {
  $ZP: {
    canvas: null,
    shown: false,
    locked: false,
    lettingGo: false,  // the page ends the lock itself: no key comes of it
    // When the page last entered or left full screen, lost the focus or was hidden, and when a
    // real Esc last reached the game: a lock that ends about then was not ended by an Esc the
    // game still has to hear.
    screenChangedAt: -Infinity,
    leftAt: -Infinity,
    escapeAt: -Infinity,
    // The lock held when full screen was switched is taken again after the switch.
    relockUntil: -Infinity,
    // Where the game's pointer stands and whether the mouse is locked, for people and tests.
    state: { x: 0, y: 0, locked: false },
    kEscapeWindow: 250,  // ms around the end of a lock
    kDecideAfter: 100,   // ms the page waits for the events that come with a lock's end
    // Full screen and its key are there from the start, before the game listens for its pointer.
    start: function() {
      window.addEventListener('keydown', function(event) {
        if (event.key === 'Escape' && event.isTrusted) ZP.escapeAt = performance.now();
        // Alt+Enter is the page's full screen key (the game never sees it).
        if (event.key === 'Enter' && event.altKey && !event.ctrlKey && !event.metaKey) {
          event.preventDefault();
          if (!event.repeat) window.zorblesToggleFullscreen();
        }
      }, true);

      // Full screen on and off, of the box the picture is in; the page's full screen button
      // calls this too.
      window.zorblesToggleFullscreen = function() {
        ZP.screenChangedAt = performance.now();
        ZP.relockUntil = ZP.locked ? ZP.screenChangedAt + 1000 : -Infinity;
        var asked;
        if (ZP.fullScreenElement()) {
          asked = (document.exitFullscreen || document.webkitExitFullscreen).call(document);
        } else {
          var box = (ZP.canvas || document.getElementById('canvas')).parentElement;
          var enter = box.requestFullscreen || box.webkitRequestFullscreen;
          if (!enter) return;
          asked = enter.call(box);
        }
        if (asked && asked.catch) asked.catch(function() {});
      };
    },

    lock: function() {
      if (!ZP.shown || ZP.locked || !ZP.canvas.requestPointerLock) return;
      var asked = ZP.canvas.requestPointerLock();
      // Not granted: the game plays on with the pointer following the mouse.
      if (asked && asked.catch) asked.catch(function() {});
    },
    letGo: function() {
      if (!ZP.locked) return;
      ZP.lettingGo = true;
      document.exitPointerLock();
    },
    fullScreenElement: function() {
      return document.fullscreenElement || document.webkitFullscreenElement || null;
    },
    // The browser ends the lock itself on Esc and tells the page only that it ended. An end the
    // page did not ask for, in a page that stayed visible, focused and in the same full screen,
    // with no real Esc key about it, was that Esc: the game gets it as from the keyboard.
    lockEnded: function() {
      var endedAt = performance.now();
      if (ZP.lettingGo) {
        ZP.lettingGo = false;
        return;
      }
      if (endedAt < ZP.relockUntil) {
        ZP.lock();
        return;
      }
      setTimeout(function() {
        var since = endedAt - ZP.kEscapeWindow;
        if (!ZP.shown || document.visibilityState !== 'visible' || !document.hasFocus()) return;
        if (ZP.screenChangedAt >= since || ZP.leftAt >= since || ZP.escapeAt >= since) return;
        window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', code: 'Escape', bubbles: true, cancelable: true }));
      }, ZP.kDecideAfter);
    }
  },

  zw_pointer_listen__deps: ['$ZP'],
  zw_pointer_listen__postset: 'ZP.start();',
  zw_pointer_listen: function(selector) {
    var canvas = ZP.canvas = document.querySelector(UTF8ToString(selector));
    canvas.style.touchAction = 'none';
    Module['zorblesPointer'] = ZP.state;
    // The first click on the picture asks for the lock; so does the first after an Esc.
    canvas.addEventListener('mousedown', ZP.lock);
    document.addEventListener('pointerlockchange', function() {
      var locked = document.pointerLockElement === canvas;
      if (locked === ZP.locked) return;
      ZP.locked = ZP.state.locked = locked;
      if (locked) ZP.relockUntil = -Infinity;
      else ZP.lockEnded();
    });
    var screenChanged = function() {
      ZP.screenChangedAt = performance.now();
      if (ZP.screenChangedAt < ZP.relockUntil) ZP.lock();
    };
    document.addEventListener('fullscreenchange', screenChanged);
    document.addEventListener('webkitfullscreenchange', screenChanged);
    var left = function() { ZP.leftAt = performance.now(); };
    window.addEventListener('blur', left);
    document.addEventListener('visibilitychange', left);
  },

  zw_pointer_locked__deps: ['$ZP'],
  zw_pointer_locked: function() { return ZP.locked ? 1 : 0; },

  zw_pointer_show__deps: ['$ZP'],
  zw_pointer_show: function(shown) {
    ZP.shown = !!shown;
    if (!ZP.shown) ZP.letGo();
  },

  zw_pointer_at__deps: ['$ZP'],
  zw_pointer_at: function(x, y) {
    ZP.state.x = x;
    ZP.state.y = y;
  }
});

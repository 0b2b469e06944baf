// The page's side of a watched journal: the journal fetched from the page's own site, the page's
// clock and input without the player's files, and what the page says around the picture.
mergeInto(LibraryManager.library, {
  $ZWWatch: {
    note: function() { return document.querySelector('header p'); },
    // Hands the program `bytes` (1) or a message (0) in out[0] and out[1].
    give: function(out, bytes, wakeUp, kind) {
      var at = _malloc(Math.max(bytes.length, 1));
      HEAPU8.set(bytes, at);
      HEAPU32[out >> 2] = at;
      HEAPU32[(out >> 2) + 1] = bytes.length;
      wakeUp(kind);
    }
  },

  zw_fetch__deps: ['$ZWWatch', 'malloc'],
  zw_fetch: function(address, limit, out) {
    return Asyncify.handleSleep(function(wakeUp) {
      var fail = function(text) { ZWWatch.give(out, new TextEncoder().encode(text), wakeUp, 0); };
      var url;
      try {
        url = new URL(UTF8ToString(address), location.href);
      } catch (error) {
        return fail('it is not an address');
      }
      if (url.origin !== location.origin) return fail('it is not on this page\'s own site (' + location.origin + ')');
      var tooLarge = 'it is larger than ' + limit + ' bytes';
      fetch(url, { credentials: 'same-origin', cache: 'no-store' }).then(function(response) {
        if (!response.ok) {
          return fail('the site answered ' + response.status + (response.statusText ? ' ' + response.statusText : ''));
        }
        if (Number(response.headers.get('Content-Length')) > limit) return fail(tooLarge);
        var reader = response.body.getReader(), parts = [], total = 0;
        var next = function() {
          return reader.read().then(function(part) {
            if (part.done) {
              var bytes = new Uint8Array(total), at = 0;
              parts.forEach(function(piece) { bytes.set(piece, at); at += piece.length; });
              return ZWWatch.give(out, bytes, wakeUp, 1);
            }
            total += part.value.length;
            if (total > limit) {
              reader.cancel();
              return fail(tooLarge);
            }
            parts.push(part.value);
            return next();
          });
        };
        return next();
      }).catch(function(error) {
        fail('the site could not be reached (' + error.message + ')');
      });
    });
  },

  // The page's clock stops while it is hidden and a key ends a nap, as for a game; the player's
  // kept files are neither brought back nor written.
  zw_watch_begin__deps: ['$ZW', '$ZWWatch'],
  zw_watch_begin: function() {
    ZW.watchVisibility();
    ZW.watchInput();
    document.body.classList.add('watching');
    ZWWatch.note().textContent = 'A recorded run, played as it was played: Space pauses, + and - change the ' +
        'speed (heard only at the recorded speed), Esc ends. Click or press a key for the sound.';
  },

  // The watch is over: `message` says why, and the page offers the game.
  zw_watch_over__deps: ['$ZWWatch'],
  zw_watch_over: function(message) {
    var note = ZWWatch.note();
    note.textContent = UTF8ToString(message) + ' ';
    var play = document.createElement('a');
    play.href = location.pathname;
    play.textContent = 'Play the game';
    play.style.color = '#8cf';
    note.appendChild(play);
    document.body.classList.add('watched');
  }
});

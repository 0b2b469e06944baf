// The page's side of the hall (web_hall.cpp). zorbles-hall serves the page under /play/; the
// page asks ../api/daily whether a hall is there, keeps each copy of the session's journal in
// IndexedDB until the hall has taken it (offline, or the hall busy: at the next visit), says a
// refusal once on its quiet line, and offers the day's challenge.
mergeInto(LibraryManager.library, {
  $ZWHall: {
    // 'hall' once ../api/daily answered a day and a seed, 'none' once it answered anything else,
    // null while nobody knows (no answer yet, or the network is off).
    state: null,
    session: '',      // this visit's copies are kept under this name, each replacing the one before
    made: 0,
    unkept: null,     // the newest copy, when the browser's storage would not take it
    sending: false,
    again: false,
    told: false,
    // The browser's storage holds at most this much: the oldest copies go first.
    kMostBytes: 32 << 20,
    kMostCopies: 16,
    // A hall that takes no answer this long is as busy as one that says so.
    kPatienceMillis: 30000,
    db: null,

    servedByHall: function() {
      return /\/play\/(index\.html)?$/.test(location.pathname);
    },

    start: function() {
      if (!ZWHall.servedByHall()) return;
      ZWHall.session = Date.now() + '-' + Math.random().toString(36).slice(2, 10);
      ZWHall.day().then(function() {
        ZWHall.state = 'hall';
        ZWHall.offerDaily();
        ZWHall.send();
      }, function(error) {
        if (error && error.notHall) ZWHall.state = 'none';
      });
    },

    // The hall's day and seed; a rejection with `notHall` when something else answered.
    day: function() {
      var notHall = { notHall: true };
      return fetch('../api/daily', { cache: 'no-store' }).then(function(answer) {
        if (!answer.ok) throw notHall;
        return answer.json().catch(function() { throw notHall; });
      }).then(function(day) {
        if (!day || typeof day.day !== 'string' || !Number.isInteger(day.seed)) throw notHall;
        return day;
      });
    },

    // The button starts a new game on the day's seed, the other switches of the address kept.
    offerDaily: function() {
      var button = document.getElementById('daily');
      if (!button) return;
      button.hidden = false;
      button.addEventListener('mousedown', function(event) { event.preventDefault(); });
      button.addEventListener('click', function() {
        ZWHall.day().then(function(day) {
          var words = location.search.slice(1).split('+').map(decodeURIComponent).filter(Boolean);
          var kept = words.filter(function(word, i) {
            return word !== '--seed' && words[i - 1] !== '--seed' && word.indexOf('--seed=') !== 0;
          });
          location.assign(location.pathname + '?' +
            ['--seed', String(day.seed)].concat(kept).map(encodeURIComponent).join('+'));
        }, function() {
          ZWHall.say('The hall did not give the day\'s challenge; try again later.');
        });
      });
    },

    say: function(line) {
      var shown = document.getElementById('hall-line');
      if (!shown) return;
      shown.textContent = line;
      shown.hidden = false;
    },

    open: function() {
      if (!ZWHall.db) {
        ZWHall.db = new Promise(function(resolve, reject) {
          var request = indexedDB.open('zorbles-hall', 1);
          request.onupgradeneeded = function() { request.result.createObjectStore('outbox', { keyPath: 'name' }); };
          request.onsuccess = function() { resolve(request.result); };
          request.onerror = function() { reject(request.error); };
        });
      }
      return ZWHall.db;
    },

    // One transaction on the outbox: `work` makes its requests; resolves with the last one's result.
    outbox: function(mode, work) {
      return ZWHall.open().then(function(db) {
        return new Promise(function(resolve, reject) {
          var transaction = db.transaction('outbox', mode);
          var request = work(transaction.objectStore('outbox'));
          transaction.oncomplete = function() { resolve(request && request.result); };
          transaction.onerror = transaction.onabort = function() { reject(transaction.error); };
        });
      });
    },

    // Kept beside the copies of earlier visits, within the bounds.
    keep: function(copy) {
      return ZWHall.outbox('readwrite', function(store) {
        store.put(copy);
        var all = store.getAll();
        all.onsuccess = function() {
          var copies = all.result.sort(function(a, b) { return a.at - b.at; });
          var bytes = copies.reduce(function(sum, kept) { return sum + kept.journal.length; }, 0);
          while (copies.length > 1 && (bytes > ZWHall.kMostBytes || copies.length > ZWHall.kMostCopies)) {
            var oldest = copies.shift();
            bytes -= oldest.journal.length;
            store.delete(oldest.name);
          }
        };
        return all;
      });
    },

    // Gone once the hall has answered for it, unless a later copy has replaced it meanwhile.
    drop: function(copy) {
      if (ZWHall.unkept && ZWHall.unkept.id === copy.id) ZWHall.unkept = null;
      return ZWHall.outbox('readwrite', function(store) {
        var kept = store.get(copy.name);
        kept.onsuccess = function() {
          if (kept.result && kept.result.id === copy.id) store.delete(copy.name);
        };
        return kept;
      }).catch(function() {});
    },

    // The copies waiting, oldest first.
    waiting: function() {
      return ZWHall.outbox('readonly', function(store) { return store.getAll(); }).catch(function() {
        return [];
      }).then(function(copies) {
        copies.sort(function(a, b) { return a.at - b.at; });
        if (ZWHall.unkept) copies.push(ZWHall.unkept);
        return copies;
      });
    },

    // Resolves true when the next copy may go too: this one was taken or refused for good.
    post: function(copy) {
      return fetch('../api/submissions', {
        method: 'POST', headers: { 'Content-Type': 'application/octet-stream' }, body: copy.journal,
        signal: AbortSignal.timeout(ZWHall.kPatienceMillis)
      }).then(function(answer) {
        if (answer.status === 202) return ZWHall.drop(copy).then(function() { return true; });
        if (answer.status !== 400 && answer.status !== 413) return false;
        return answer.json().catch(function() { return {}; }).then(function(body) {
          if (!ZWHall.told) {
            ZWHall.told = true;
            ZWHall.say('The hall refused a session\'s scores: ' +
              (body && typeof body.error === 'string' ? body.error : 'HTTP status ' + answer.status) + '.');
          }
          return ZWHall.drop(copy).then(function() { return true; });
        });
      }, function() { return false; });
    },

    // Every copy waiting goes, oldest first, until the hall cannot take one; one round at a time.
    send: function() {
      if (ZWHall.state !== 'hall') return;
      if (ZWHall.sending) {
        ZWHall.again = true;
        return;
      }
      ZWHall.sending = true;
      ZWHall.waiting().then(function(copies) {
        var next = function(i) {
          if (i < copies.length) return ZWHall.post(copies[i]).then(function(goOn) { if (goOn) return next(i + 1); });
        };
        return next(0);
      }).catch(function() {}).then(function() {
        ZWHall.sending = false;
        if (ZWHall.again) {
          ZWHall.again = false;
          ZWHall.send();
        }
      });
    }
  },
  $ZWHall__postset: 'ZWHall.start();',

  zw_hall_may_be_there__deps: ['$ZWHall'],
  zw_hall_may_be_there: function() {
    return ZWHall.servedByHall() && ZWHall.state !== 'none';
  },

  zw_hall_send__deps: ['$ZWHall'],
  zw_hall_send: function(journal, length) {
    if (!ZWHall.session || ZWHall.state === 'none') return;
    var copy = {
      name: ZWHall.session, id: ZWHall.session + '#' + ++ZWHall.made, at: Date.now(),
      journal: HEAPU8.slice(journal, journal + length)
    };
    ZWHall.keep(copy).then(function() {
      if (ZWHall.unkept && ZWHall.unkept.name === copy.name) ZWHall.unkept = null;
    }, function() {
      ZWHall.unkept = copy;
    }).then(ZWHall.send);
  }
});

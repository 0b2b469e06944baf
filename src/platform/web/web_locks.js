// The page's side of the lock (web_file_lock.cpp): Web Locks, one name per lock file and address.
mergeInto(LibraryManager.library, {
  $ZWLocks__deps: ['$ZW', '$PATH'],
  $ZWLocks: {
    held: {},   // lock number -> what lets the Web Lock go
    next: 0,
    // The file a lock file guards, read afresh from the browser's storage into the program's folder.
    refresh: function(lockPath, done) {
      var name = PATH.basename(lockPath).replace(/\.lock$/, '');
      ZW.sync(true, function() {
        try {
          var kept = ZW.store + '/' + name;
          if (FS.analyzePath(kept).exists) FS.writeFile(ZW.folder + '/' + name, FS.readFile(kept));
        } catch (error) {
          err('zorbles: ' + name + ' could not be read from the browser\'s storage (' + error + ')');
        }
        done();
      });
    }
  },

  // Waits for the lock while the browser goes on and its holders make progress: each tab that
  // takes it says so to the others, and the wait gives up only after `patienceMillis` with no
  // new holder. Without Web Locks (an address that is not secure) the tab takes it at once, as
  // the only one that can hold it.
  zw_lock_acquire__deps: ['$ZWLocks'],
  zw_lock_acquire: function(path, patienceMillis) {
    var lockPath = UTF8ToString(path);
    return Asyncify.handleSleep(function(wakeUp) {
      var number = ZWLocks.next++;
      if (!navigator.locks) {
        ZWLocks.held[number] = function() {};
        return ZWLocks.refresh(lockPath, function() { wakeUp(number); });
      }
      var name = 'zorbles ' + location.pathname + ' ' + PATH.basename(lockPath);
      var giveUp = new AbortController();
      var timer = setTimeout(function() { giveUp.abort(); }, patienceMillis);
      var holders = new BroadcastChannel(name);
      holders.onmessage = function() {
        clearTimeout(timer);
        timer = setTimeout(function() { giveUp.abort(); }, patienceMillis);
      };
      navigator.locks.request(name, { signal: giveUp.signal }, function() {
        clearTimeout(timer);
        holders.postMessage('taken');
        holders.close();
        return new Promise(function(letGo) {
          ZWLocks.held[number] = letGo;
          ZWLocks.refresh(lockPath, function() { wakeUp(number); });
        });
      }).catch(function() {
        holders.close();
        wakeUp(-1);
      });
    });
  },

  // The Web Lock is let go once what the program wrote is in the browser's storage.
  zw_lock_release__deps: ['$ZWLocks'],
  zw_lock_release: function(number) {
    var letGo = ZWLocks.held[number];
    delete ZWLocks.held[number];
    if (letGo) ZW.save(function() { letGo(); });
  }
});

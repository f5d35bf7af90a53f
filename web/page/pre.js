// The page's side of the program's file system, run inside the module before the program starts.
// The documents folder (/save: the save, reminders, scores, network.log) lives in the browser's
// IndexedDB: loaded before the program starts, and written through after every change the
// program makes there (its saves are written to a temporary file and renamed into place, so a
// change is complete when the rename lands). A store that cannot be loaded is never written
// over: the game then plays without keeping anything and says so.
var zarbixStore = {
  folder: '/save',
  usable: false,   // loaded, so it may be written
  busy: false,     // a write to IndexedDB is under way
  again: false,    // a change came while it was: write once more after it
  scheduled: false,
  writes: 0,       // finished writes, for the page and its tests
  lastError: '',

  inside: function(path) {
    return path === this.folder || path.indexOf(this.folder + '/') === 0;
  },
  changed: function(path) {
    if (!this.usable || !this.inside(path)) return;
    if (this.scheduled) return;
    // Several changes of one frame (a save and its rename) go in one write.
    this.scheduled = true;
    var store = this;
    Promise.resolve().then(function() { store.scheduled = false; store.write(); });
  },
  write: function() {
    if (!this.usable) return;
    if (this.busy) { this.again = true; return; }
    this.busy = true;
    var store = this;
    FS.syncfs(false, function(error) {
      store.busy = false;
      if (error) {
        store.lastError = String(error);
        console.error('zarbix: cannot write the saved game to this browser\'s storage: ' + error);
      } else {
        store.writes++;
      }
      if (store.again) { store.again = false; store.write(); }
    });
  },
};

Module['preRun'] = (Module['preRun'] || []).concat([function() {
  // The resources are packed at /assets; the program finds them through the variable that names
  // them, as an installed tree's.
  ENV['ZARBIX_ASSETS'] = '/assets';
  FS.mkdir(zarbixStore.folder);
  var haveIndexedDB = false;
  try { haveIndexedDB = typeof indexedDB !== 'undefined' && indexedDB !== null; } catch (e) {}
  if (!haveIndexedDB) {
    console.error('zarbix: this browser keeps no storage for the page (IndexedDB is off); nothing will be saved');
    return;
  }
  FS.mount(IDBFS, {}, zarbixStore.folder);
  addRunDependency('zarbix-store');
  FS.syncfs(true, function(error) {
    if (error) {
      zarbixStore.lastError = String(error);
      console.error('zarbix: the saved game in this browser\'s storage cannot be read (' + error +
                    '); it is kept as it is and this visit saves nothing');
    } else {
      zarbixStore.usable = true;
    }
    removeRunDependency('zarbix-store');
  });
  // A change is complete when a file written there is closed, renamed into place or removed;
  // the file system's own calls are wrapped to see it.
  var changed = function(path) { zarbixStore.changed(path); };
  var after = function(name, pathOf) {
    var call = FS[name];
    FS[name] = function() {
      var result = call.apply(FS, arguments);
      var path = pathOf.apply(null, arguments);
      if (path) changed(path);
      return result;
    };
  };
  after('rename', function(from, to) { return to; });
  after('unlink', function(path) { return path; });
  after('rmdir', function(path) { return path; });
  after('mkdir', function(path) { return path; });
  // Opened for writing: O_WRONLY or O_RDWR.
  after('close', function(stream) { return (stream.flags & 3) ? stream.path : null; });
}]);

Module['zarbixStore'] = zarbixStore;

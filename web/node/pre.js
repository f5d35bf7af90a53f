// The headless program under node: the process's environment (SDL's drivers, TMPDIR, HOME,
// XDG_*, ZARBIX_ASSETS) is the program's, as on the desktop, and it goes by the launcher's name
// (its messages read "zarbix: ..." as the native program's do).
Module['thisProgram'] = process.argv[1].replace(/\.js$/, '');
Module['preRun'] = (Module['preRun'] || []).concat([function() {
  for (var name in process.env) ENV[name] = process.env[name];
}]);

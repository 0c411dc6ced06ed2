// Put before a test program built for node: the seed and sizes of the
// randomised tests, and GoogleTest's own settings, come from the environment.
// Plain old JavaScript: emscripten's optimizer reads this file too.
Module['preRun'] = [function () {
  var names = Object.keys(process.env);
  for (var i = 0; i < names.length; i++) {
    if (names[i].indexOf('VARNOKT_') === 0 || names[i].indexOf('GTEST_') === 0)
      Module['ENV'][names[i]] = process.env[names[i]];
  }
}];

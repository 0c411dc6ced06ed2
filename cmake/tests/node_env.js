// Put before a test program built for node: the seed and sizes of the
// randomised tests, and GoogleTest's own settings, come from the environment.
Module['preRun'] = [() => {
  for (const [name, value] of Object.entries(process.env)) {
    if (name.startsWith('VARNOKT_') || name.startsWith('GTEST_'))
      Module['ENV'][name] = value;
  }
}];

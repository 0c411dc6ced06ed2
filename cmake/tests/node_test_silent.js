// A module that runs no test, as a plain run of a test module does: the
// runner must not count it as a pass.
module.exports = () => Promise.resolve({});

# Browser build settings (emscripten, against a static single-threaded Qt
# Core).

# The Qt-Core tests run under node; the runner takes the verdict from QtTest's
# totals, since the module gives no exit status back.
find_program(VARNOKT_NODE NAMES node nodejs REQUIRED)
set(VARNOKT_NODE_TEST ${PROJECT_SOURCE_DIR}/cmake/tests/node_test.js)

# The program waits for the page's next delivery and for the box as it waits
# on the desktop; asyncify lets it return to the browser meanwhile and carry
# on where it stood. The two waits are the page's own promises
# (shell/web/browser_page.cpp), so no list of functions is kept: with Qt Core
# alone, instrumenting every function that may be on the stack costs the
# download little (see the README's figures). Qt's own link options, which
# come after these, name the module's factory; the page's contract
# (shell/web/contract.json) names the same.
function(varnokt_web_program target)
  target_link_options(${target} PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -Oz
                                        -sENVIRONMENT=web)
endfunction()

# The test helpers' hooks: a test program is a module node runs, and
# node_test.js hands the tests' VARNOKT_ and QT_ variables over through ENV.
function(varnokt_platform_test_program target)
  target_link_options(${target} PRIVATE -sEXPORTED_RUNTIME_METHODS=ENV)
endfunction()
function(varnokt_platform_test_command out name target)
  set(${out} ${VARNOKT_NODE} --no-experimental-fetch ${VARNOKT_NODE_TEST} $<TARGET_FILE:${target}>
      PARENT_SCOPE)
endfunction()

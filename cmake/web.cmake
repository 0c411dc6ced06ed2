# Browser build settings (emscripten, against a static single-threaded Qt).

# The Qt-Core tests run under node; the runner takes the verdict from QtTest's
# totals, since the module gives no exit status back.
find_program(VARNOKT_NODE NAMES node nodejs REQUIRED)
set(VARNOKT_NODE_TEST ${PROJECT_SOURCE_DIR}/cmake/tests/node_test.js)

# The program waits in the page as it waits on the desktop, in its own loop
# and in the message box; asyncify lets it return to the browser meanwhile
# and carry on where it stood.
function(varnokt_web_program target)
  target_link_options(${target} PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -Oz)
endfunction()

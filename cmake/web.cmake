# Browser build settings (emscripten, against a static single-threaded Qt).

# The Qt-Core tests run under node; the runner takes the verdict from QtTest's
# totals, since the module gives no exit status back.
find_program(VARNOKT_NODE NAMES node nodejs REQUIRED)
set(VARNOKT_NODE_TEST ${PROJECT_SOURCE_DIR}/cmake/tests/node_test.js)

# The program waits in the page as it waits on the desktop, in its own loop
# and in the message box; asyncify lets it return to the browser meanwhile
# and carry on where it stood. It instruments only the functions that can be
# on the stack at one of those waits (web_asyncify.txt: the game's own, the
# std::function that shows the box and Qt's path from processEvents and
# QDialog::exec down to the wait), which keeps the download a fifth smaller
# than instrumenting everything. A function missing from it stops the program
# at the first wait through it: the end-to-end run waits in both places.
# Entries the optimizer inlined away draw a warning at link time; they stay
# for a build where it does not.
function(varnokt_web_program target)
  set(waits ${PROJECT_SOURCE_DIR}/cmake/web_asyncify.txt)
  target_link_options(${target} PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
                                        -sASYNCIFY_ONLY=@${waits} -Oz)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${waits})
endfunction()

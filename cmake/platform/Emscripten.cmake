# Browser build settings (Debian's emscripten, the standard library alone):
# the page's own elements are the window, so no toolkit is linked; the tests
# of the rules and of the page's shell run under node, the page in Chromium.
find_program(VARNOKT_NODE NAMES node nodejs REQUIRED)
# Emscripten's loader would fetch the .wasm by its path where node has fetch.
set(VARNOKT_NODE_RUN ${VARNOKT_NODE} --no-experimental-fetch)

# What this platform builds beside the rules, and its program's front end.
set(VARNOKT_PLATFORM_DIRS shell/web/browser app packaging/web)
set(VARNOKT_FRONT_END varnokt_web)

# No exceptions and no C++ streams in the program: nothing in it throws, and
# what cannot be allocated ends the page's program, which the page reports.
add_compile_options(-fno-exceptions -fno-rtti)

# The program waits for the page's next delivery and for the box as it waits
# on the desktop, inside handle_event; asyncify lets it return to the browser
# meanwhile and carry on where it stood. The page's contract
# (shell/web/contract.json) names the module's factory.
file(READ ${PROJECT_SOURCE_DIR}/shell/web/contract.json VARNOKT_CONTRACT)
string(JSON VARNOKT_WEB_FACTORY GET "${VARNOKT_CONTRACT}" factory)
# Asyncify instruments every function that might be on the stack during a
# wait, and any indirect call might lead to one; allocation and destruction
# never wait (the program sets no new handler, no destructor opens the box),
# so they are left as they are: 3.6 KB less gzip. Spaces are written as
# '.' and commas as '?' in these names.
set(VARNOKT_NEVER_WAITS "std::__2::__libcpp_allocate(unsigned.long?.unsigned.long)" "*::~*")
list(JOIN VARNOKT_NEVER_WAITS "," VARNOKT_NEVER_WAITS)
function(varnokt_platform_program target)
  target_link_options(${target} PRIVATE -Oz -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384
    "-sASYNCIFY_REMOVE=[${VARNOKT_NEVER_WAITS}]"
    -sMODULARIZE=1 -sEXPORT_NAME=${VARNOKT_WEB_FACTORY} -sENVIRONMENT=web -sFILESYSTEM=0
    -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=4MB -sTOTAL_STACK=131072
    -sDYNAMIC_EXECUTION=0 -sTEXTDECODER=2)
endfunction()
function(varnokt_platform_shell target)
endfunction()

# The facts file, written by the tool under node on the real file system.
function(varnokt_platform_facts target output)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${VARNOKT_NODE_RUN} $<TARGET_FILE:${target}> ${output}
                     DEPENDS ${target}
                     COMMENT "Facts of the control table for the scripts (facts.sh)" VERBATIM)
  add_custom_target(varnokt_facts_file ALL DEPENDS ${output})
endfunction()

# A test program is a script node runs to its end: its exit status is the
# verdict, and the tests' VARNOKT_ and GTEST_ variables reach it.
set(VARNOKT_NODE_ENV ${PROJECT_SOURCE_DIR}/cmake/tests/node_env.js)
function(varnokt_platform_gtest_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                                        -sEXPORTED_RUNTIME_METHODS=ENV --pre-js ${VARNOKT_NODE_ENV})
endfunction()
function(varnokt_platform_gtest_command out name target)
  set(${out} ${VARNOKT_NODE_RUN} $<TARGET_FILE:${target}> PARENT_SCOPE)
endfunction()

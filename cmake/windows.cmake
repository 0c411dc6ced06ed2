# Windows build settings (MinGW-w64, cross-compiled against a static Qt).
# One self-contained .exe: the C and C++ runtimes and winpthreads linked in,
# unused sections dropped.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-static -Wl,--gc-sections)

# The tests run under Wine (CMAKE_CROSSCOMPILING_EMULATOR), where a test's
# standard output may reach neither a pipe nor a file: QtTest writes its report
# to a file with -o, and the wrapper prints it and keeps the exit status.
set(VARNOKT_WINE_TEST ${PROJECT_SOURCE_DIR}/cmake/tests/wine_test.sh)
function(varnokt_platform_test_command out name target)
  set(${out} ${VARNOKT_WINE_TEST} "${CMAKE_CROSSCOMPILING_EMULATOR}" $<TARGET_FILE:${target}>
             ${CMAKE_CURRENT_BINARY_DIR}/${name}.txt PARENT_SCOPE)
endfunction()

# Widget tests run on the offscreen platform as on Linux; a static Qt links
# only the windows platform plugin unless told otherwise.
function(varnokt_platform_test_program target)
  qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
endfunction()

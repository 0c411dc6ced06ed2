# Windows build settings (MinGW-w64, cross-compiled against a static Qt):
# the desktop's shell on Qt Widgets, tested under Wine.
# One self-contained .exe: the C and C++ runtimes and winpthreads linked in,
# unused sections dropped.
add_compile_options(-ffunction-sections -fdata-sections)
# MinGW's GCC 12 at -O3 warns of overlapping copies inside std::string's own
# concatenation where there are none (GCC bug 105329); the Linux builds keep
# the warning.
add_compile_options(-Wno-restrict)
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

# The GoogleTest programs are console programs, whose output Wine passes on.
function(varnokt_platform_gtest_command out name target)
  set(${out} "${CMAKE_CROSSCOMPILING_EMULATOR}" $<TARGET_FILE:${target}> PARENT_SCOPE)
endfunction()

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Widgets)
find_package(Qt6 6.4 COMPONENTS Test)
set(CMAKE_AUTOMOC ON)

# What this platform builds beside the rules, and its program's front end.
set(VARNOKT_PLATFORM_DIRS shell app packaging/windows bench)
set(VARNOKT_FRONT_END varnokt_shell)
# The start-up benchmark starts programs with posix_spawn.
set(VARNOKT_HAS_POSIX_SPAWN OFF)
set(VARNOKT_PLATFORM_SHELL_SOURCES platform_windows.cpp)
function(varnokt_platform_shell target)
endfunction()
function(varnokt_platform_program target)
endfunction()
# The facts are written under Wine, once its prefix is up, by the test that needs them.
function(varnokt_platform_facts target output)
endfunction()

# Linux build settings: the desktop's shell on Debian's Qt Widgets, its
# Debian package and the benchmarks.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Widgets)
find_package(Qt6 6.4 COMPONENTS Test)
set(CMAKE_AUTOMOC ON)

# What this platform builds beside the rules, and its program's front end.
set(VARNOKT_PLATFORM_DIRS shell app packaging bench)
set(VARNOKT_FRONT_END varnokt_shell)
# The page's script runs under the host's node among the quick tests.
set(VARNOKT_PAGE_SCRIPT_TEST ON)
# The start-up benchmark starts programs with posix_spawn.
set(VARNOKT_HAS_POSIX_SPAWN ON)
set(VARNOKT_PLATFORM_SHELL_SOURCES platform_linux.cpp)
# The caption's name change goes to AT-SPI on Qt's own D-Bus connection.
function(varnokt_platform_shell target)
  find_package(Qt6 REQUIRED COMPONENTS DBus)
  target_link_libraries(${target} PRIVATE Qt6::DBus)
endfunction()
function(varnokt_platform_program target)
endfunction()
# The facts file, written by the tool at build time.
function(varnokt_platform_facts target output)
  add_custom_command(OUTPUT ${output} COMMAND ${target} ${output} DEPENDS ${target}
                     COMMENT "Facts of the control table for the scripts (facts.sh)")
  add_custom_target(varnokt_facts_file ALL DEPENDS ${output})
endfunction()

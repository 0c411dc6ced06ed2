# Shared build settings: warnings, assertions kept on, the test helpers and
# their platform hooks, the tests' kinds, the optional tools' summary, the
# package files' names and the contact address check.

# Assertions guard programmer mistakes and stay on in every build type.
foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
  string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
endforeach()

function(varnokt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(VARNOKT_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The platform hooks of the test helpers. These are the desktop's: a test
# program as it is, run directly. A platform's own file
# (cmake/platform/<System>.cmake), included after this one, defines them anew.
#
# varnokt_platform_test_program(TARGET): what a test program needs on the
# platform beyond linking Qt Test (a plugin, a link option).
function(varnokt_platform_test_program target)
endfunction()
# varnokt_platform_test_command(OUT NAME TARGET): sets OUT, in the caller's
# scope, to the command line of test NAME that runs test program TARGET and
# whose exit status is the verdict.
function(varnokt_platform_test_command out name target)
  set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
endfunction()

# The kinds of test, as ctest labels (ctest -L unit):
#   unit        the rules, the journal and the build's own checks, in seconds
#   widget      the shell's widgets on Qt's offscreen platform
#   end-to-end  the real program from outside, on a display of its own
#   reader      what a screen reader gets
#   package     the packages and the install
# A test helper gives its tests VARNOKT_TEST_KIND, which a tests folder sets
# (unit where none does); other tests are labelled by the call below.
# no-sanitize is a label beside these: left out under the sanitizers.
set(VARNOKT_TEST_KIND unit)

# varnokt_test_labels(KIND TEST...): adds the label KIND to the tests,
# keeping the labels they have.
function(varnokt_test_labels kind)
  foreach(test ${ARGN})
    set_property(TEST ${test} APPEND PROPERTY LABELS ${kind})
  endforeach()
endfunction()

# varnokt_add_test_program(name SOURCES a.cpp ... LIBS lib ...): a QtTest
# program, built but not yet run.
function(varnokt_add_test_program name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  varnokt_warnings(${name})
  varnokt_platform_test_program(${name})
endfunction()

# varnokt_add_test_run(name PROGRAM [GTEST] [ENV VAR=value ...]): one run of a
# test program (QtTest, or GoogleTest with GTEST), the way the platform runs it
# (under Wine for Windows, under node for the browser).
function(varnokt_add_test_run name program)
  cmake_parse_arguments(T "GTEST" "" "ENV" ${ARGN})
  if(T_GTEST)
    varnokt_platform_gtest_command(command ${name} ${program})
  else()
    varnokt_platform_test_command(command ${name} ${program})
  endif()
  add_test(NAME ${name} COMMAND ${command})
  varnokt_test_labels(${VARNOKT_TEST_KIND} ${name})
  if(T_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENV}")
  endif()
endfunction()

# varnokt_add_test(name SOURCES a.cpp ... LIBS lib ... [ENV VAR=value ...])
function(varnokt_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  varnokt_add_test_program(${name} SOURCES ${T_SOURCES} LIBS ${T_LIBS})
  varnokt_add_test_run(${name} ${name} ENV ${T_ENV})
endfunction()

# The tests of the rules, the journal, the seam and the toolkit-free shell
# parts are GoogleTest programs, built from Debian's googletest sources with
# the project's own toolchain, so the very same tests run on the desktop,
# under Wine and under node. The widget tests stay QtTest programs.
set(VARNOKT_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: googletest)")
macro(varnokt_add_googletest)
  if(NOT TARGET GTest::gtest_main)
    if(NOT EXISTS ${VARNOKT_GOOGLETEST_SOURCE}/CMakeLists.txt)
      message(FATAL_ERROR "GoogleTest's sources are missing at ${VARNOKT_GOOGLETEST_SOURCE} (Debian: googletest)")
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${VARNOKT_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  endif()
endmacro()

# The platform hooks of a GoogleTest program, as for QtTest above.
function(varnokt_platform_gtest_program target)
endfunction()
function(varnokt_platform_gtest_command out name target)
  set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
endfunction()

# varnokt_add_gtest(name SOURCES a.cpp ... LIBS lib ... [ENV VAR=value ...]):
# a GoogleTest program and its run.
function(varnokt_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  varnokt_warnings(${name})
  varnokt_platform_gtest_program(${name})
  varnokt_add_test_run(${name} ${name} GTEST ENV ${T_ENV})
endfunction()

# varnokt_optional_tool(NAME PATH TEST...): an optional tool looked for
# (PATH empty or NOTFOUND when missing) and the tests it enables, for the
# summary varnokt_tool_summary() prints at the end of the configure.
function(varnokt_optional_tool name path)
  list(JOIN ARGN " " tests)
  if(path)
    set(line "${name}: ${path}, runs ${tests}")
  else()
    set(line "${name}: not found, left out: ${tests}")
  endif()
  set_property(GLOBAL APPEND PROPERTY VARNOKT_OPTIONAL_TOOLS "${line}")
endfunction()
function(varnokt_tool_summary)
  get_property(lines GLOBAL PROPERTY VARNOKT_OPTIONAL_TOOLS)
  if(lines)
    list(JOIN lines "\n--   " text)
    message(STATUS "Optional tools for the tests:\n--   ${text}")
  endif()
endfunction()

# varnokt_package_file(VAR FILE): a package the build makes, for the scripts,
# which find it by its exact name as VAR in packages.sh in the build folder.
function(varnokt_package_file var file)
  set_property(GLOBAL APPEND PROPERTY VARNOKT_PACKAGE_FILES "${var}='${file}'")
endfunction()
function(varnokt_write_package_files)
  get_property(lines GLOBAL PROPERTY VARNOKT_PACKAGE_FILES)
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packages.sh
       CONTENT "# The packages this build folder makes (sourced by the scripts).\n${text}\n" @ONLY)
endfunction()

# Qt's Russian texts (the box's button, the journal's context menu) compiled
# into the shell, for platforms with no system copy (Windows, the browser); an
# embedded qt.conf points Qt's translations path at them.
function(varnokt_embed_qt_translations)
  set(qm /usr/share/qt6/translations/qtbase_ru.qm)
  if(NOT EXISTS ${qm})
    message(FATAL_ERROR "${qm} is missing (Debian: qt6-translations-l10n)")
  endif()
  set(conf ${PROJECT_SOURCE_DIR}/data/qt.conf)
  set_source_files_properties(${qm} PROPERTIES QT_RESOURCE_ALIAS qtbase_ru.qm)
  set_source_files_properties(${conf} PROPERTIES QT_RESOURCE_ALIAS qt.conf)
  qt_add_resources(varnokt_shell qt_translations PREFIX /qt/translations FILES ${qm})
  qt_add_resources(varnokt_shell qt_conf PREFIX /qt/etc FILES ${conf})
endfunction()

# The address is compiled into a string literal on a journal line of its own.
if(VARNOKT_CONTACT_ADDRESS MATCHES "[\r\n]")
  message(FATAL_ERROR "VARNOKT_CONTACT_ADDRESS must be a single line")
endif()
if(VARNOKT_CONTACT_ADDRESS STREQUAL "")
  message(FATAL_ERROR "VARNOKT_CONTACT_ADDRESS must not be empty")
endif()
string(REPLACE "\\" "\\\\" VARNOKT_CONTACT_ADDRESS_ESCAPED "${VARNOKT_CONTACT_ADDRESS}")
string(REPLACE "\"" "\\\"" VARNOKT_CONTACT_ADDRESS_ESCAPED "${VARNOKT_CONTACT_ADDRESS_ESCAPED}")

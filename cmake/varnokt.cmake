# Shared build settings: warnings, assertions kept on, the test helper and the
# contact address check.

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

# varnokt_add_test_program(name SOURCES a.cpp ... LIBS lib ...): a QtTest
# program, built but not yet run.
function(varnokt_add_test_program name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  varnokt_warnings(${name})
  if(WIN32)
    varnokt_windows_test(${name})
  elseif(EMSCRIPTEN)
    # node_test.js hands the tests' VARNOKT_ and QT_ variables over through it.
    target_link_options(${name} PRIVATE -sEXPORTED_RUNTIME_METHODS=ENV)
  endif()
endfunction()

# varnokt_add_test_run(name PROGRAM [ENV VAR=value ...]): one run of a test
# program, under Wine for the Windows build.
function(varnokt_add_test_run name program)
  cmake_parse_arguments(T "" "" "ENV" ${ARGN})
  if(WIN32)
    add_test(NAME ${name} COMMAND ${VARNOKT_WINE_TEST} "${CMAKE_CROSSCOMPILING_EMULATOR}"
                                  $<TARGET_FILE:${program}> ${CMAKE_CURRENT_BINARY_DIR}/${name}.txt)
  elseif(EMSCRIPTEN)
    add_test(NAME ${name} COMMAND ${VARNOKT_NODE} --no-experimental-fetch ${VARNOKT_NODE_TEST}
                                  $<TARGET_FILE:${program}>)
  else()
    add_test(NAME ${name} COMMAND ${program})
  endif()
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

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
  endif()
endfunction()

# varnokt_add_test_run(name PROGRAM [ENV VAR=value ...]): one run of a test
# program, under Wine for the Windows build.
function(varnokt_add_test_run name program)
  cmake_parse_arguments(T "" "" "ENV" ${ARGN})
  if(WIN32)
    add_test(NAME ${name} COMMAND ${VARNOKT_WINE_TEST} "${CMAKE_CROSSCOMPILING_EMULATOR}"
                                  $<TARGET_FILE:${program}> ${CMAKE_CURRENT_BINARY_DIR}/${name}.txt)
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

# The address is compiled into a string literal on a journal line of its own.
if(VARNOKT_CONTACT_ADDRESS MATCHES "[\r\n]")
  message(FATAL_ERROR "VARNOKT_CONTACT_ADDRESS must be a single line")
endif()
if(VARNOKT_CONTACT_ADDRESS STREQUAL "")
  message(FATAL_ERROR "VARNOKT_CONTACT_ADDRESS must not be empty")
endif()
string(REPLACE "\\" "\\\\" VARNOKT_CONTACT_ADDRESS_ESCAPED "${VARNOKT_CONTACT_ADDRESS}")
string(REPLACE "\"" "\\\"" VARNOKT_CONTACT_ADDRESS_ESCAPED "${VARNOKT_CONTACT_ADDRESS_ESCAPED}")

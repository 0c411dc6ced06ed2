# Every test of the build folder has one of the kinds `ctest -L` selects by,
# so that a run of one kind, or of all the kinds, leaves none out.
execute_process(
  COMMAND ${CTEST_COMMAND} --test-dir ${BINARY_DIR} -N -LE "^(unit|widget|end-to-end|reader|package)$"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest -N failed:\n${out}${err}")
endif()
if(NOT out MATCHES "Total Tests: 0\n")
  message(FATAL_ERROR "tests without a kind (varnokt_test_labels):\n${out}")
endif()

# Configuring with a contact address that spans two lines must fail with a
# clear message, before anything is built.
set(scratch ${BINARY_DIR}/contact_address_check)
file(REMOVE_RECURSE ${scratch})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${scratch} "-DVARNOKT_CONTACT_ADDRESS=a@example.org\nBcc: b@example.org"
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
file(REMOVE_RECURSE ${scratch})
if(rc EQUAL 0)
  message(FATAL_ERROR "a two-line contact address was accepted")
endif()
if(NOT err MATCHES "must be a single line")
  message(FATAL_ERROR "configure failed for another reason:\n${err}")
endif()

# The page's calls as contract.json holds them, for the scripts that write
# and check the contract's sides.
# contract_params(JSON CALL TYPES NAMES): the call's parameters in order,
# their types (int, bool, text) and their names.
function(contract_params json call types names)
  set(t "")
  set(n "")
  string(JSON count LENGTH "${json}" page_calls ${call} params)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(k RANGE ${last})
      string(JSON param GET "${json}" page_calls ${call} params ${k})
      if(NOT param MATCHES "^(int|bool|text) ([a-z_]+)$")
        message(FATAL_ERROR "contract.json: ${call}'s parameter \"${param}\" is not \"int|bool|text NAME\"")
      endif()
      list(APPEND t ${CMAKE_MATCH_1})
      list(APPEND n ${CMAKE_MATCH_2})
    endforeach()
  endif()
  set(${types} "${t}" PARENT_SCOPE)
  set(${names} "${n}" PARENT_SCOPE)
endfunction()

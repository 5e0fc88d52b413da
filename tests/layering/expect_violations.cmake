# Runs the layering check on a tree that breaks it: the check must fail,
# name every include in EXPECTED (a list of regular expressions) and none of
# the files in ALLOWED (both comma-separated regular expressions).
string(REPLACE "," ";" EXPECTED "${EXPECTED}")
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -P ${CHECK}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that breaks the layering:\n${out}${err}")
endif()
foreach(expected IN LISTS EXPECTED)
  if(NOT err MATCHES "${expected}")
    message(FATAL_ERROR "the report does not name \"${expected}\":\n${err}")
  endif()
endforeach()
foreach(allowed IN LISTS ALLOWED)
  if(err MATCHES "${allowed}")
    message(FATAL_ERROR "the report names ${allowed}, which keeps the layering:\n${err}")
  endif()
endforeach()

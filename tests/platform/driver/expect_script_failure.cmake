# Runs a play script that must fail and checks how it fails: exit code 1 and
# a report matching EXPECTED (a regular expression) on stderr.
execute_process(COMMAND ${PROGRAM} --headless --quiet --script ${SCRIPT}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "exit code ${code}, wanted 1\n${out}${err}")
endif()
if(NOT err MATCHES "${EXPECTED}")
  message(FATAL_ERROR "the report does not match \"${EXPECTED}\":\n${err}")
endif()
if(out MATCHES "ok")
  message(FATAL_ERROR "a failed script printed a success summary:\n${out}")
endif()

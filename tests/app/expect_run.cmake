# Runs PROGRAM with ARGS (a ;-list) and checks how it ends: exit code CODE,
# stdout and stderr together matching OUTPUT and, when given, not matching
# REJECT (both regular expressions).
execute_process(COMMAND ${PROGRAM} ${ARGS}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL CODE)
  message(FATAL_ERROR "exit code ${code}, wanted ${CODE}\n${out}")
endif()
if(NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "the output does not match \"${OUTPUT}\":\n${out}")
endif()
if(DEFINED REJECT AND out MATCHES "${REJECT}")
  message(FATAL_ERROR "the output matches \"${REJECT}\":\n${out}")
endif()

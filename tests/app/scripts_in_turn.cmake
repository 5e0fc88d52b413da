# Runs play scripts one after another on one preferences folder, which
# starts empty, as the game runs on a phone from one launch to the next.
# -DPROGRAM=... -DPREFS=dir -DSCRIPTS=a.play;b.play
file(REMOVE_RECURSE "${PREFS}")
file(MAKE_DIRECTORY "${PREFS}")
foreach(script IN LISTS SCRIPTS)
  execute_process(COMMAND "${PROGRAM}" --headless --quiet --prefs "${PREFS}" --script "${script}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${script} failed (exit ${code}):\n${out}${err}")
  endif()
  message(STATUS "${out}")
endforeach()

# The monkey on a phone whose preferences were set beforehand (a copy of
# PREFS_FILE in a fresh folder WORK), as it plays after a grown-up's
# settings: -DPROGRAM=... -DPREFS_FILE=prefs.json -DWORK=dir -DSEED=N -DEVENTS=N
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
configure_file("${PREFS_FILE}" "${WORK}/prefs.json" COPYONLY)
execute_process(COMMAND "${PROGRAM}" --monkey ${EVENTS} --seed ${SEED} --quiet --prefs "${WORK}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the monkey failed (exit ${code}):\n${out}${err}")
endif()
message(STATUS "${out}")

# The monkey twice with one seed: the same summary, the same log and the
# same trace; the trace, run as a play script, plays to the same game time.
file(MAKE_DIRECTORY ${WORK})
foreach(run 1 2)
  file(REMOVE ${WORK}/log${run})
  execute_process(COMMAND ${PROGRAM} --monkey ${EVENTS} --seed ${SEED} --quiet
      --log ${WORK}/log${run} --monkey-trace ${WORK}/trace${run}.play
    RESULT_VARIABLE code OUTPUT_VARIABLE summary${run} ERROR_VARIABLE errors)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "monkey run ${run} ended with ${code}:\n${summary${run}}${errors}")
  endif()
endforeach()
if(NOT summary1 STREQUAL summary2)
  message(FATAL_ERROR "the same seed gave two summaries:\n${summary1}\n${summary2}")
endif()
foreach(kind log trace)
  set(suffix "")
  if(kind STREQUAL trace)
    set(suffix .play)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${kind}1${suffix} ${WORK}/${kind}2${suffix}
    RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "the same seed wrote two different ${kind}s: ${WORK}/${kind}1${suffix} ${WORK}/${kind}2${suffix}")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --headless --seed ${SEED} --quiet --script ${WORK}/trace1.play
  RESULT_VARIABLE code OUTPUT_VARIABLE replay ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the trace does not replay (${code}):\n${replay}${errors}")
endif()
string(REGEX MATCH "[0-9.]+ s of game time" played "${summary1}")
string(REGEX MATCH "[0-9.]+ s of game time" replayed "${replay}")
if(NOT played OR NOT played STREQUAL replayed)
  message(FATAL_ERROR "the monkey played ${played}, its trace ${replayed}:\n${summary1}\n${replay}")
endif()

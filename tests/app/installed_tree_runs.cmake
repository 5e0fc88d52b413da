# Installs the build into a fresh prefix, moves the whole tree elsewhere and
# runs the game from there, in a folder of its own: the installed program
# must find its data by its own place, never by the build or source tree.
set(first ${WORK}/installed)
set(moved ${WORK}/moved-away)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)

# A run passes when it exits 0 and logs no error or warning (a picture,
# sound or scene it could not read).
function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}/elsewhere
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0 OR out MATCHES "(error|warning): ")
    message(FATAL_ERROR "${what} failed (exit code ${code}):\n${out}")
  endif()
endfunction()

run("installing" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${first})
file(RENAME ${first} ${moved})
run("a picture from the moved tree" ${moved}/bin/cocoa-road --shot ${WORK}/shot.png --scene 1)
file(SIZE ${WORK}/shot.png bytes)
if(bytes LESS 10000)
  message(FATAL_ERROR "the picture is ${bytes} bytes: nothing was drawn")
endif()
run("a play script from the moved tree" ${moved}/bin/cocoa-road --headless --script ${SCRIPT})
file(REMOVE_RECURSE ${WORK})

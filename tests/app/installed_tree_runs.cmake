# Installs the build into a fresh prefix as the README says (the program
# stripped), moves the whole tree elsewhere and runs the game from there, in
# a folder of its own: the installed program must find its data by its own
# place, never by the build or source tree. Given MAX_BYTES, the whole
# installed game (program, scenes, art, sounds, font) must fit in it.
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

run("installing" ${CMAKE_COMMAND} --install ${BUILD} --strip --prefix ${first})
if(DEFINED MAX_BYTES)
  file(GLOB_RECURSE installed LIST_DIRECTORIES false ${first}/*)
  set(total 0)
  foreach(f ${installed})
    file(SIZE ${f} bytes)
    math(EXPR total "${total} + ${bytes}")
  endforeach()
  file(GLOB program ${first}/bin/*)
  file(SIZE ${program} program_bytes)
  if(total GREATER MAX_BYTES)
    message(FATAL_ERROR "the installed game is ${total} bytes (the program ${program_bytes}), over ${MAX_BYTES}")
  endif()
endif()
file(RENAME ${first} ${moved})
run("a picture from the moved tree" ${moved}/bin/cocoa-road --shot ${WORK}/shot.png --scene 1)
file(SIZE ${WORK}/shot.png bytes)
if(bytes LESS 10000)
  message(FATAL_ERROR "the picture is ${bytes} bytes: nothing was drawn")
endif()
run("a play script from the moved tree" ${moved}/bin/cocoa-road --headless --script ${SCRIPT})
file(REMOVE_RECURSE ${WORK})

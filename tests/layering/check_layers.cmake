# The layering of the sources: platform < frame < interaction < levels < app.
# A file may include headers of its own layer and of the layers below it;
# nothing under them includes the tests, benchmarks or tools; and the game
# (frame, interaction, levels) includes neither SDL nor Box2D, which only the
# engine layer talks to. tests/, bench/ and tools/ themselves are not checked.
#
#   cmake -DROOT=<source tree> -P check_layers.cmake
#
# Prints every offending include as file:line and fails when there is one.
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_layers.cmake")
endif()

set(layers platform frame interaction levels app)
set(outside tests bench tools)
set(engine_only_libraries "SDL" "SDL2/" "box2d/")

set(found 0)
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} own)
  file(GLOB_RECURSE files RELATIVE ${ROOT}
    ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.hpp ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.cc)
  list(SORT files)
  foreach(f IN LISTS files)
    file(READ ${ROOT}/${f} text)
    string(REGEX MATCHALL "#[ \t]*include[ \t]*[\"<][^\">]+[\">]" includes "${text}")
    foreach(inc IN LISTS includes)
      string(REGEX REPLACE "^#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]$" "\\1" path "${inc}")
      string(REGEX MATCH "^[^/]+" top "${path}")
      set(why "")
      list(FIND layers "${top}" theirs)
      if(theirs GREATER own)
        set(why "${layer} includes the higher layer ${top}")
      elseif("${top}" IN_LIST outside)
        set(why "${layer} includes ${top}/")
      elseif(own GREATER 0 AND own LESS 4)
        foreach(lib IN LISTS engine_only_libraries)
          string(FIND "${path}" "${lib}" at)
          if(at EQUAL 0)
            set(why "game code includes ${path}, which only platform/ may use")
          endif()
        endforeach()
      endif()
      if(why)
        # The line number: newlines before the include.
        string(FIND "${text}" "${inc}" offset)
        string(SUBSTRING "${text}" 0 ${offset} before)
        string(REGEX MATCHALL "\n" breaks "${before}")
        list(LENGTH breaks line)
        math(EXPR line "${line} + 1")
        message("${f}:${line}: #include \"${path}\": ${why}")
        math(EXPR found "${found} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "${found} include(s) against the layering")
endif()
message("layering ok: platform < frame < interaction < levels < app")

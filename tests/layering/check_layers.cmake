# The layering of the sources: platform < frame < interaction < levels < app.
# A file may include headers of its own layer and of the layers below it;
# nothing under them includes the tests, benchmarks or tools; and the game
# (frame, interaction, levels) includes neither SDL nor Box2D, which only the
# engine layer talks to. tests/, bench/ and tools/ themselves are not checked.
#
# Inside platform/ each folder stands on a floor and includes only its own
# headers and those of the floors below it (docs/DESIGN.md draws them). A
# header in a detail/ folder belongs to the folder that holds it: only files
# under that folder include it.
#
#   cmake -DROOT=<source tree> -P check_layers.cmake
#
# Prints every offending include as file:line and fails when there is one.
cmake_minimum_required(VERSION 3.21)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_layers.cmake")
endif()

set(layers platform frame interaction levels app)
set(outside tests bench tools)
set(engine_only_libraries "SDL" "SDL2/" "box2d/")

# platform/'s floors from the ground up, one entry a floor; backend/ is one
# folder for this (its sdl/ and web/ share their insides); "." is the files
# at the top of platform/ itself.
set(platform_floors
  "core"
  "assets prefs physics tween"
  "audio"
  "render"
  "input"
  "engine"
  "scene_io ads"
  "backend"
  "driver"
  ".")

# The floor of a path under platform/ ("platform/render/ui.h"), or -1.
function(platform_floor path out_folder out_floor)
  if(path MATCHES "^platform/([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
  else()
    set(folder ".")
  endif()
  set(floor -1)
  set(n 0)
  foreach(entry IN LISTS platform_floors)
    string(REPLACE " " ";" folders "${entry}")
    if(folder IN_LIST folders)
      set(floor ${n})
    endif()
    math(EXPR n "${n} + 1")
  endforeach()
  set(${out_folder} ${folder} PARENT_SCOPE)
  set(${out_floor} ${floor} PARENT_SCOPE)
endfunction()

set(found 0)
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} own)
  file(GLOB_RECURSE files RELATIVE ${ROOT}
    ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.hpp ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.cc)
  list(SORT files)
  foreach(f IN LISTS files)
    if(layer STREQUAL "platform")
      platform_floor(${f} own_folder own_floor)
    endif()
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
      elseif(path MATCHES "^(.*)/detail/")
        set(owner ${CMAKE_MATCH_1})
        string(FIND "${f}" "${owner}/" at)
        if(NOT at EQUAL 0)
          set(why "a header inside ${owner}/, for its own files only")
        endif()
      elseif(own GREATER 0 AND own LESS 4)
        foreach(lib IN LISTS engine_only_libraries)
          string(FIND "${path}" "${lib}" at)
          if(at EQUAL 0)
            set(why "game code includes ${path}, which only platform/ may use")
          endif()
        endforeach()
      endif()
      if(NOT why AND layer STREQUAL "platform" AND top STREQUAL "platform")
        platform_floor(${path} their_folder their_floor)
        if(own_floor EQUAL -1)
          set(why "platform/${own_folder}/ stands on no floor (tests/layering/check_layers.cmake)")
        elseif(NOT their_folder STREQUAL own_folder AND NOT their_floor LESS own_floor)
          set(why "platform/${own_folder} includes platform/${their_folder}, which is not on a floor below it")
        endif()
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
string(REPLACE ";" " < " floors "${platform_floors}")
message("layering ok: platform < frame < interaction < levels < app; inside platform: ${floors}")

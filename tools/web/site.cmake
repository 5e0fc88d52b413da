# The page around the program (tools/web/build.sh). cocoa-road.js and
# .wasm are linked here, the game's data packed into cocoa-road.data (with
# its loader cocoa-road-data.js), and the target `web-site` lays it all out
# with the page, the manifest, the icons and the service worker in site/.
set(COCOA_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

file(GLOB_RECURSE COCOA_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/backend/web/*.cpp)
target_sources(platform_sdl PRIVATE ${COCOA_WEB_SOURCES})

set_target_properties(cocoa-road PROPERTIES SUFFIX ".js")
target_link_options(cocoa-road PRIVATE
  $<$<CONFIG:Release>:-O3>
  # A phone has memory to spare for a scene's pictures; growing copies it all.
  -sINITIAL_MEMORY=134217728 -sALLOW_MEMORY_GROWTH=1
  # The files, for the page and for tests that read what a play script wrote.
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  # What SDL's audio asks of emscripten's library: its callbacks, and the
  # sound started on the first touch, click or key (browsers hold it until then).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${COCOA_WEB_DIR}/library_funcs.json
  "SHELL:--pre-js ${COCOA_WEB_DIR}/pre.js")
set_property(TARGET cocoa-road APPEND PROPERTY LINK_DEPENDS ${COCOA_WEB_DIR}/pre.js ${COCOA_WEB_DIR}/library_funcs.json)

# The data: the same folder the desktop reads (/data), and the play scripts
# for ?script= (/scripts).
file(GLOB_RECURSE COCOA_WEB_DATA CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scenes/* ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/scripts/*)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/cocoa-road.data ${CMAKE_BINARY_DIR}/cocoa-road-data.js
  COMMAND ${Python3_EXECUTABLE} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py cocoa-road.data
          --preload ${CMAKE_SOURCE_DIR}/scenes@/data/scenes ${CMAKE_SOURCE_DIR}/assets@/data/assets
          ${COCOA_FONT}@/data/assets/fonts/ComicNeue-Bold.otf ${CMAKE_SOURCE_DIR}/scripts@/scripts
          --exclude *.md --js-output=cocoa-road-data.js --no-node
  DEPENDS ${COCOA_WEB_DATA} ${COCOA_FONT}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing the game's data for the browser")

find_program(COCOA_RSVG rsvg-convert REQUIRED)
file(GLOB COCOA_WEB_PAGE CONFIGURE_DEPENDS ${COCOA_WEB_DIR}/page/*)
add_custom_target(web-site ALL
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSITE=${CMAKE_BINARY_DIR}/site -DPAGE=${COCOA_WEB_DIR}/page
          -DICON=${CMAKE_SOURCE_DIR}/assets/sprites/title/mascot_pod.svg -DRSVG=${COCOA_RSVG}
          -P ${COCOA_WEB_DIR}/make_site.cmake
  DEPENDS cocoa-road ${CMAKE_BINARY_DIR}/cocoa-road.data ${CMAKE_BINARY_DIR}/cocoa-road-data.js ${COCOA_WEB_PAGE}
          ${COCOA_WEB_DIR}/make_site.cmake
  COMMENT "Laying out the site in ${CMAKE_BINARY_DIR}/site")

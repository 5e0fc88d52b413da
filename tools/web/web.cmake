# The browser build (tools/web/build.sh): emscripten's compiler and the
# libraries built for it from Debian's sources, found through
# CMAKE_PREFIX_PATH. Included before the libraries are looked for.

# The game throws and catches (scene files, the play driver).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# emscripten's libc++ has coroutines only under std::experimental, which
# clang 14 warns of at every co_await.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The desktop's window loop and picture thread are left out (the browser
# has its own loop and no threads), and with them the helpers only they use.
add_compile_options(-Wno-unused-function)

# SDL2_image's package file asks for libpng even when stb reads its PNGs.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
# Only static archives were built; the game links them by the names the
# desktop's shared libraries have.
foreach(lib SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

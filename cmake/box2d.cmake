# Box2D for the engine's physics (target box2d::box2d).
#
# Built here from Debian's source package when tools/box2d/fetch_source.sh
# has unpacked it (tools/setup.sh runs it), with the library's step timers
# switched off: Debian's build reads the clock several times in every
# island of every step (and in every time-of-impact search) for figures
# the game never reads, a few percent of a busy frame. The script also
# applies the patches in tools/box2d/ (a cheap test that rules out most
# polygon pairs of a heap before the costly one; the contact solver reuses
# a body's rotation while its angle is unchanged instead of taking the sine
# and cosine again). Otherwise the system's
# library is used; the physics is the same to the last bit either way.
set(COCOA_BOX2D_SOURCE "${CMAKE_SOURCE_DIR}/.deps/box2d" CACHE PATH
    "Box2D's unpacked source package; the system library is used when it is missing")

if(EXISTS "${COCOA_BOX2D_SOURCE}/src/dynamics/b2_world.cpp")
  file(GLOB_RECURSE COCOA_BOX2D_SOURCES "${COCOA_BOX2D_SOURCE}/src/*.cpp")
  list(FILTER COCOA_BOX2D_SOURCES EXCLUDE REGEX "/src/common/b2_timer\\.cpp$")
  add_library(box2d_from_source STATIC ${COCOA_BOX2D_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/box2d_timer_off.cpp)
  target_include_directories(box2d_from_source SYSTEM PUBLIC "${COCOA_BOX2D_SOURCE}/include"
                             PRIVATE "${COCOA_BOX2D_SOURCE}/src")
  # Its own code, not ours: none of our warnings.
  target_compile_options(box2d_from_source PRIVATE -w)
  add_library(box2d::box2d ALIAS box2d_from_source)
  message(STATUS "Box2D: from ${COCOA_BOX2D_SOURCE}, step timers off")
  # The unpacked source notes the patches it was made with; older ones
  # still build, only without what the newer ones bring.
  file(GLOB COCOA_BOX2D_PATCHES "${CMAKE_SOURCE_DIR}/tools/box2d/*.patch")
  list(SORT COCOA_BOX2D_PATCHES)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${COCOA_BOX2D_PATCHES})
  set(cocoa_box2d_patch_text "")
  foreach(cocoa_box2d_patch ${COCOA_BOX2D_PATCHES})
    file(READ "${cocoa_box2d_patch}" cocoa_box2d_one_patch)
    string(APPEND cocoa_box2d_patch_text "${cocoa_box2d_one_patch}")
  endforeach()
  string(SHA256 cocoa_box2d_patches_hash "${cocoa_box2d_patch_text}")
  set(cocoa_box2d_applied "")
  if(EXISTS "${COCOA_BOX2D_SOURCE}/.cocoa-patches")
    file(STRINGS "${COCOA_BOX2D_SOURCE}/.cocoa-patches" cocoa_box2d_applied LIMIT_COUNT 1)
  endif()
  if(NOT cocoa_box2d_applied STREQUAL cocoa_box2d_patches_hash)
    message(WARNING "Box2D's source in ${COCOA_BOX2D_SOURCE} predates tools/box2d/*.patch: run tools/box2d/fetch_source.sh")
  endif()
else()
  find_package(box2d REQUIRED)
  message(STATUS "Box2D: the system library (tools/box2d/fetch_source.sh builds it with its timers off)")
endif()

# The game opens addresses in one place only: frame/ads/links.cpp, which
# opens the game's own fixed addresses behind the parental gate. Any other
# game file that reaches the platform's open_url is named as file:line.
#
#   cmake -DROOT=<source tree> -P one_way_out.cmake
cmake_minimum_required(VERSION 3.20)
set(found 0)
foreach(layer frame interaction levels app)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  list(SORT files)
  foreach(f IN LISTS files)
    if(f STREQUAL "frame/ads/links.cpp")
      continue()
    endif()
    file(STRINGS ${ROOT}/${f} lines)
    set(n 0)
    foreach(line IN LISTS lines)
      math(EXPR n "${n} + 1")
      if(line MATCHES "open_url[ \t]*\\(")
        message("${f}:${n}: opens an address outside frame/ads/links.cpp")
        set(found 1)
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "addresses must be opened through links::open")
endif()

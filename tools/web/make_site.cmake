# Lays out the site: cmake -DBUILD=... -DSITE=... -DPAGE=... -DICON=... -DRSVG=... -P make_site.cmake
# The service worker's cache is named by a digest of every other file, so
# a new build replaces the old files and an unchanged one keeps them.
file(MAKE_DIRECTORY ${SITE}/icons)
foreach(f cocoa-road.js cocoa-road.wasm cocoa-road.data cocoa-road-data.js)
  file(COPY_FILE ${BUILD}/${f} ${SITE}/${f} ONLY_IF_DIFFERENT)
endforeach()
foreach(f index.html page.js manifest.webmanifest)
  file(COPY_FILE ${PAGE}/${f} ${SITE}/${f} ONLY_IF_DIFFERENT)
endforeach()

# The icon: the mascot on the sky of the title, inside the middle 75 %, so
# a phone's round or squircle mask never cuts it.
file(READ ${ICON} art)
string(REGEX REPLACE "<\\?xml[^>]*>" "" art "${art}")
string(REGEX MATCH "<svg[^>]*>" root "${art}")
string(REGEX REPLACE " (width|height)=\"[^\"]*\"" "" placed "${root}")
string(REPLACE "<svg" "<svg x=\"64\" y=\"64\" width=\"384\" height=\"384\"" placed "${placed}")
string(REPLACE "${root}" "${placed}" art "${art}")
file(WRITE ${BUILD}/icon.svg
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">"
  "<rect width=\"512\" height=\"512\" fill=\"#8fd3f4\"/>${art}</svg>\n")
foreach(size 192 512)
  if(NOT EXISTS ${SITE}/icons/icon-${size}.png OR ${BUILD}/icon.svg IS_NEWER_THAN ${SITE}/icons/icon-${size}.png)
    execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${SITE}/icons/icon-${size}.png ${BUILD}/icon.svg
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "the ${size} px icon could not be drawn")
    endif()
  endif()
endforeach()

set(files index.html page.js manifest.webmanifest cocoa-road.js cocoa-road.wasm cocoa-road-data.js cocoa-road.data
          icons/icon-192.png icons/icon-512.png)
set(all "")
set(list "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND all "${f} ${h}\n")
  string(APPEND list "  './${f}',\n")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${PAGE}/sw.js sw)
string(REPLACE "@VERSION@" "${version}" sw "${sw}")
string(REPLACE "  @FILES@\n" "${list}" sw "${sw}")
file(WRITE ${SITE}/sw.js.new "${sw}")
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)

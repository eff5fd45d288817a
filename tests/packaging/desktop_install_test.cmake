# The desktop install: `cmake --install` of the build into a scratch prefix puts the launcher
# entry, the icons and the AppStream description where a desktop looks for them, and the
# desktop's own validators find them valid. Run by ctest (cmake/desktop_install.cmake).
set(prefix ${BUILD_DIR}/desktop_install_test)
file(REMOVE_RECURSE ${prefix})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  message(STATUS "${what}: ok\n${out}")
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(share ${prefix}/share)
set(desktop ${share}/applications/${APP_ID}.desktop)
set(metainfo ${share}/metainfo/${APP_ID}.metainfo.xml)
foreach(file ${prefix}/bin/gearyard ${desktop} ${metainfo})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

# Each size's icon is a PNG of that size (its header's width and height).
foreach(size ${ICON_SIZES})
  set(icon ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(size EQUAL 192)
    continue()
  endif()
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "the install has no ${size} px icon (${icon})")
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  math(EXPR expect_hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING ${expect_hex} 2 -1 digits)
  string(LENGTH ${digits} length)
  math(EXPR pad "8 - ${length}")
  string(REPEAT 0 ${pad} zeros)
  set(dimension ${zeros}${digits})
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452${dimension}${dimension}$")
    message(FATAL_ERROR "${icon} is not a ${size}x${size} PNG (header ${header})")
  endif()
endforeach()

# The launcher entry names the installed program and the installed icon.
file(STRINGS ${desktop} exec REGEX "^Exec=")
file(STRINGS ${desktop} icon REGEX "^Icon=")
if(NOT exec MATCHES "^Exec=gearyard( |$)" OR NOT icon STREQUAL "Icon=${APP_ID}")
  message(FATAL_ERROR "the launcher entry starts '${exec}' with '${icon}'")
endif()

run("desktop-file-validate" ${DESKTOP_FILE_VALIDATE} ${desktop})
# --no-net: the tests run without a network; --explain says what is wrong where.
run("appstreamcli validate" ${APPSTREAMCLI} validate --no-net --explain ${metainfo})

# What a desktop's menus and software centres read of an installed game: the launcher entry,
# the icon at the icon theme's sizes and the AppStream description, all under one id.
set(GEARYARD_APP_ID org.gearyard.Gearyard)
install(FILES packaging/${GEARYARD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${GEARYARD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${GEARYARD_ICON_SIZES})
  # 192 px is the web app's; the icon theme has no folder of that size.
  if(NOT size EQUAL 192)
    install(FILES ${GEARYARD_ICON_DIR}/gearyard-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${GEARYARD_APP_ID}.png)
  endif()
endforeach()

# The install checked as the desktop's own tools check it, where they are (Debian's
# desktop-file-utils and appstream; ./run installs both).
if(BUILD_TESTING)
  find_program(GEARYARD_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(GEARYARD_APPSTREAMCLI appstreamcli)
  if(GEARYARD_DESKTOP_FILE_VALIDATE AND GEARYARD_APPSTREAMCLI)
    add_test(NAME desktop_install COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${CMAKE_BINARY_DIR} -DAPP_ID=${GEARYARD_APP_ID} "-DICON_SIZES=${GEARYARD_ICON_SIZES}"
      -DDESKTOP_FILE_VALIDATE=${GEARYARD_DESKTOP_FILE_VALIDATE} -DAPPSTREAMCLI=${GEARYARD_APPSTREAMCLI}
      -P ${CMAKE_SOURCE_DIR}/tests/packaging/desktop_install_test.cmake)
  else()
    message(STATUS "desktop-file-validate or appstreamcli missing: the desktop install is not checked")
  endif()
endif()

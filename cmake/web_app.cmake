# The browser build as an installable web app: beside the page (index.*), its manifest, the
# icons it names, and the service worker stamped with the build's version
# (web/stamp_worker.mjs), made again whenever the page is linked or one of them changes.
set(_gy_web_out $<TARGET_FILE_DIR:gearyard>)
set(_gy_web_node node)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 _gy_web_node)
endif()
set(_gy_web_stamp ${CMAKE_BINARY_DIR}/service_worker.js)
add_custom_command(OUTPUT ${_gy_web_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
          ${GEARYARD_ICON_DIR}/gearyard-192.png ${GEARYARD_ICON_DIR}/gearyard-512.png
          ${GEARYARD_ICON_DIR}/gearyard-maskable-512.png ${_gy_web_out}
  COMMAND ${_gy_web_node} ${CMAKE_SOURCE_DIR}/web/stamp_worker.mjs ${_gy_web_out}
  DEPENDS gearyard gearyard_icons ${GEARYARD_ICON_FILES}
          ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/service_worker.js
          ${CMAKE_SOURCE_DIR}/web/stamp_worker.mjs ${CMAKE_SOURCE_DIR}/web/app_files.mjs
  COMMENT "Stamping the web app's service worker")
add_custom_target(gearyard_web_app ALL DEPENDS ${_gy_web_stamp})

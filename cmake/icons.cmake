# The game's icon: drawn by our own program (src/app/icon_maker) into ${GEARYARD_ICON_DIR}, as
# gearyard-<size>.png and gearyard-maskable-512.png; the target gearyard_icons makes them.
set(GEARYARD_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(GEARYARD_ICON_SIZES 16 22 24 32 48 64 128 192 256 512)
set(_gy_icon_sources ${CMAKE_SOURCE_DIR}/src/app/icon_maker/main.cpp ${CMAKE_SOURCE_DIR}/src/app/icon_maker/icon_art.cpp)

if(EMSCRIPTEN)
  # The browser build's compiler makes wasm: the icons are drawn by the machine's own compiler's
  # program (the desktop's libstb, which ./run installs in both cases).
  find_program(GEARYARD_HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(_gy_icon_maker ${CMAKE_BINARY_DIR}/gearyard_icon_maker)
  add_custom_command(OUTPUT ${_gy_icon_maker}
    COMMAND ${GEARYARD_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR}/src -isystem /usr/include/stb
            ${_gy_icon_sources} -lstb -o ${_gy_icon_maker}
    DEPENDS ${_gy_icon_sources} ${CMAKE_SOURCE_DIR}/src/app/icon_maker/icon_art.h
    COMMENT "Building the icon maker for this machine")
else()
  add_executable(gearyard_icon_maker ${_gy_icon_sources})
  target_include_directories(gearyard_icon_maker PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(gearyard_icon_maker PRIVATE PkgConfig::STB)
  set(_gy_icon_maker gearyard_icon_maker)
endif()

set(GEARYARD_ICON_FILES ${GEARYARD_ICON_DIR}/gearyard-maskable-512.png)
foreach(size ${GEARYARD_ICON_SIZES})
  list(APPEND GEARYARD_ICON_FILES ${GEARYARD_ICON_DIR}/gearyard-${size}.png)
endforeach()
add_custom_command(OUTPUT ${GEARYARD_ICON_FILES}
  COMMAND ${_gy_icon_maker} ${GEARYARD_ICON_DIR} ${GEARYARD_ICON_SIZES}
  DEPENDS ${_gy_icon_maker}
  COMMENT "Drawing the game's icons")
add_custom_target(gearyard_icons ALL DEPENDS ${GEARYARD_ICON_FILES})

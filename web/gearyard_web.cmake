# The browser build's third-party libraries, made by web/deps.sh into the folder holding this file
# (installed there as gearyard-web.cmake). Under emcmake:
#   include(${GEARYARD_WEB_PREFIX}/gearyard-web.cmake)
#   target_link_libraries(game PRIVATE web::SDL2 web::SDL2_ttf ... web::headers)
#   target_link_options(game PRIVATE ${GEARYARD_WEB_LINK_OPTIONS})
#
# Imported targets (all static, includes as on the desktop):
#   web::SDL2        SDL2: video (WebGL through EGL/GLES), audio, events, timers; no joystick,
#                    haptics, sensors or threads.                          <SDL.h>
#   web::SDL2_ttf    SDL2_ttf over freetype (no harfbuzz, zlib, png).    <SDL_ttf.h>
#   web::SDL2_mixer  SDL2_mixer without codec libraries: chunks and WAVE. <SDL_mixer.h>
#   web::bullet      LinearMath, BulletCollision, BulletDynamics, single precision like the
#                    desktop's.                                           <btBulletDynamicsCommon.h>
#   web::sqlite3     SQLite, single-threaded, no extension loading.      <sqlite3.h>
#   web::imgui       Dear ImGui with its SDL2 and OpenGL3 backends, the latter for OpenGL ES 3
#                    (WebGL2: init it with "#version 300 es").            <imgui.h>, <backends/imgui_impl_sdl.h>
#   web::stb         stb_image, stb_image_write, stb_truetype, stb_rect_pack compiled, as Debian's
#                    libstb.                                              <stb_image.h>
#   web::gtest, web::gmock, web::gtest_main
#                    GoogleTest and GoogleMock without threads, for tests run under node.
#                                                                         <gtest/gtest.h>, <gmock/gmock.h>
#   web::headers     glm, nlohmann-json, tinygltf, CLI11, and fmt header-only (FMT_HEADER_ONLY); also turns
#                    on C++ exceptions (-fexceptions), compiling and linking.
# GEARYARD_WEB_LINK_OPTIONS: what an executable needs on top: WebGL2 only, a growing heap,
# IDBFS for saved data and the fetch API.
cmake_minimum_required(VERSION 3.16)
include_guard(GLOBAL)

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "gearyard-web.cmake is for the browser build: configure with emcmake")
endif()

set(_gy_web "${CMAKE_CURRENT_LIST_DIR}")
set(_gy_inc "${_gy_web}/include")

function(_gearyard_web_lib name file)
  if(NOT EXISTS "${_gy_web}/lib/${file}")
    message(FATAL_ERROR "${_gy_web}/lib/${file} is missing: run web/deps.sh")
  endif()
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${_gy_web}/lib/${file}")
endfunction()

_gearyard_web_lib(web::SDL2 libSDL2.a)
target_include_directories(web::SDL2 SYSTEM INTERFACE "${_gy_inc}/SDL2")
# SDL's audio resumes the page's AudioContext on the first input and calls back through dynCall:
# -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]. It is read from a response
# file because CMake's Makefile and Ninja generators both mangle a '$' in a link option.
target_link_options(web::SDL2 INTERFACE "@${_gy_web}/lib/sdl2_link.rsp")

_gearyard_web_lib(web::freetype libfreetype.a)
_gearyard_web_lib(web::SDL2_ttf libSDL2_ttf.a)
target_link_libraries(web::SDL2_ttf INTERFACE web::SDL2 web::freetype)

_gearyard_web_lib(web::SDL2_mixer libSDL2_mixer.a)
target_link_libraries(web::SDL2_mixer INTERFACE web::SDL2)

_gearyard_web_lib(web::BulletDynamics libBulletDynamics.a)
_gearyard_web_lib(web::BulletCollision libBulletCollision.a)
_gearyard_web_lib(web::LinearMath libLinearMath.a)
add_library(web::bullet INTERFACE IMPORTED GLOBAL)
target_include_directories(web::bullet SYSTEM INTERFACE "${_gy_inc}/bullet")
target_link_libraries(web::bullet INTERFACE web::BulletDynamics web::BulletCollision web::LinearMath)

_gearyard_web_lib(web::sqlite3 libsqlite3.a)
target_include_directories(web::sqlite3 SYSTEM INTERFACE "${_gy_inc}")

_gearyard_web_lib(web::imgui libimgui.a)
target_include_directories(web::imgui SYSTEM INTERFACE "${_gy_inc}/imgui")
target_compile_definitions(web::imgui INTERFACE IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(web::imgui INTERFACE web::SDL2)

_gearyard_web_lib(web::stb libstb.a)
target_include_directories(web::stb SYSTEM INTERFACE "${_gy_inc}/stb")

_gearyard_web_lib(web::gtest libgtest.a)
target_include_directories(web::gtest SYSTEM INTERFACE "${_gy_inc}")
_gearyard_web_lib(web::gmock libgmock.a)
target_link_libraries(web::gmock INTERFACE web::gtest)
_gearyard_web_lib(web::gtest_main libgtest_main.a)
target_link_libraries(web::gtest_main INTERFACE web::gtest)

# glm, nlohmann, CLI and fmt link to the host's -dev packages: only these folders, never all of
# /usr/include, whose glibc headers would shadow emscripten's libc.
add_library(web::headers INTERFACE IMPORTED GLOBAL)
target_include_directories(web::headers SYSTEM INTERFACE "${_gy_inc}")
target_compile_definitions(web::headers INTERFACE FMT_HEADER_ONLY)
# emscripten compiles without catching C++ exceptions unless asked: a throw (fmt's, json's, the
# engine's checked access) would end the program instead of reaching the callback's catch.
target_compile_options(web::headers INTERFACE -fexceptions)
target_link_options(web::headers INTERFACE -fexceptions)

set(GEARYARD_WEB_LINK_OPTIONS
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -lidbfs.js
  # Debian's emscripten crashes minifying the .html it writes.
  -sMINIFY_HTML=0)

# The generated models: the model maker (src/app/model_maker) runs on the build machine and
# writes <build>/models/*.glb from the game's data; they install to share/gearyard/models and
# the browser build packs them at /models. The browser build cannot run its own (wasm)
# programs, so it builds the maker with the host's compiler, or takes one built before:
# -DGEARYARD_MODEL_MAKER=/path/to/model_maker.
set(GEARYARD_MODELS_DIR ${CMAKE_BINARY_DIR}/models)
set(GEARYARD_MODEL_MAKER "" CACHE FILEPATH "A model maker built for the build machine (browser builds)")
file(GLOB GEARYARD_MODEL_MAKER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/model_maker/*)
list(APPEND GEARYARD_MODEL_MAKER_SOURCES ${CMAKE_SOURCE_DIR}/src/effects/figure_measures.h ${CMAKE_SOURCE_DIR}/src/effects/figure_measures.cpp)
set(GEARYARD_MODEL_FILES car jeep truck vehicles character crane garage outdoor)
list(TRANSFORM GEARYARD_MODEL_FILES PREPEND ${GEARYARD_MODELS_DIR}/)
list(TRANSFORM GEARYARD_MODEL_FILES APPEND .glb)
set(GEARYARD_MODEL_DATA ${CMAKE_SOURCE_DIR}/assets/garage.json ${CMAKE_SOURCE_DIR}/assets/outdoor.json
  ${CMAKE_SOURCE_DIR}/assets/figure.json)

if(GEARYARD_MODEL_MAKER)
  set(maker ${GEARYARD_MODEL_MAKER})
  set(maker_depends ${GEARYARD_MODEL_MAKER})
elseif(EMSCRIPTEN)
  include(ExternalProject)
  # A plain host build: none of emcmake's toolchain or its compilers.
  ExternalProject_Add(model_maker_host
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/src/app/model_maker
    BINARY_DIR ${CMAKE_BINARY_DIR}/model_maker_host
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++ -UCMAKE_TOOLCHAIN_FILE
    CMAKE_CACHE_ARGS -DCMAKE_TOOLCHAIN_FILE:FILEPATH=
    BUILD_ALWAYS TRUE
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/model_maker_host/model_maker)
  set(maker ${CMAKE_BINARY_DIR}/model_maker_host/model_maker)
  set(maker_depends model_maker_host ${maker})  # the target builds it, the file remakes the models
else()
  add_subdirectory(src/app/model_maker)
  set(maker $<TARGET_FILE:model_maker>)
  set(maker_depends model_maker)
endif()

add_custom_command(OUTPUT ${GEARYARD_MODEL_FILES}
  COMMAND ${maker} --assets ${CMAKE_SOURCE_DIR}/assets --out ${GEARYARD_MODELS_DIR}
  DEPENDS ${maker_depends} ${GEARYARD_MODEL_DATA} ${GEARYARD_MODEL_MAKER_SOURCES}
  COMMENT "Making the models"
  VERBATIM)
add_custom_target(gearyard_models ALL DEPENDS ${GEARYARD_MODEL_FILES})
install(FILES ${GEARYARD_MODEL_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/gearyard/models)

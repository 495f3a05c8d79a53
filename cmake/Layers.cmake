# One library per folder under src/, and the directions in which they may use each other.
#
# Every layer is compiled against a view of src/ of its own (build/layers/<Layer>/) that
# holds only the folders it may use. A folder it may not use is there too, as headers that
# stop the build with a message naming the rule, so a wrong-way include fails at once with
# a reason instead of waiting for a review. Third-party libraries are private to the
# layers that call them; no public header includes one, so gameplay code cannot reach
# SDL, OpenGL or the mixer by accident.
#
# The layers are object libraries: a program gets every object file of every layer, so
# the component types that register themselves during static initialisation are never
# dropped by the linker.

# Lowest first. Game is the composition root: it alone knows every folder.
set(LOUDMERE_LAYERS Platform Engine Physics Graphics Audio Gameplay UI Editor Game)
set(LOUDMERE_USES_Platform "")
set(LOUDMERE_USES_Engine Platform)
set(LOUDMERE_USES_Physics Engine)
# Physics only for the collider outlines of the debug pass.
set(LOUDMERE_USES_Graphics Engine Platform Physics)
set(LOUDMERE_USES_Audio Engine Platform)
set(LOUDMERE_USES_Gameplay Engine Graphics Physics Audio)
set(LOUDMERE_USES_UI Engine Graphics Physics Audio)
# Platform for the keyboard and mouse the GUI reads, the same seams the input system reads.
set(LOUDMERE_USES_Editor Engine Platform Graphics Physics Audio)
set(LOUDMERE_USES_Game Platform Engine Physics Graphics Audio Gameplay UI Editor)

set(LOUDMERE_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layers)

# Writes build/layers/<layer>/: a link to each folder the layer may use, and under
# forbidden/ one stub per header of every other folder.
function(loudmere_layer_view layer)
  set(view ${LOUDMERE_LAYER_VIEWS}/${layer})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view}/forbidden)
  set(allowed ${layer} ${LOUDMERE_USES_${layer}})
  string(REPLACE ";" ", " uses "${LOUDMERE_USES_${layer}}")
  if(uses STREQUAL "")
    set(uses "nothing")
  endif()
  foreach(folder ${LOUDMERE_LAYERS})
    if(folder IN_LIST allowed)
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
      continue()
    endif()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src/${folder}
         ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    foreach(header ${headers})
      file(WRITE ${view}/forbidden/${folder}/${header}
           "#error \"src/${layer} may not include ${folder}/${header}: ${layer} uses ${uses} "
           "(the layers are drawn in docs/engine.md)\"\n")
    endforeach()
  endforeach()
endfunction()

# Settings every layer shares: the trace level, where the data lives, glm's defaults.
add_library(loudmere_settings INTERFACE)
target_compile_definitions(loudmere_settings INTERFACE
  LOUDMERE_TRACE_LEVEL=${LOUDMERE_TRACE_LEVEL}
  LOUDMERE_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
  LOUDMERE_INSTALLED_DATA_DIR="${LOUDMERE_INSTALLED_DATA_DIR}"
  GLM_FORCE_CTOR_INIT)
target_include_directories(loudmere_settings SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
target_link_libraries(loudmere_settings INTERFACE glm::glm)

# The third-party libraries each layer calls itself.
set(LOUDMERE_EXTERNAL_Platform PkgConfig::SDL2 PkgConfig::SDL2_MIXER)
set(LOUDMERE_EXTERNAL_Engine PkgConfig::SDL2 GLEW::GLEW OpenGL::GL)
set(LOUDMERE_EXTERNAL_Graphics PkgConfig::SDL2 GLEW::GLEW OpenGL::GL ${SOIL_LIBRARY})
# The editor is the GUI library's binding to SDL's events and OpenGL.
set(LOUDMERE_EXTERNAL_Editor PkgConfig::SDL2 GLEW::GLEW OpenGL::GL PkgConfig::IMGUI)

set(LOUDMERE_LAYER_TARGETS "")
foreach(layer ${LOUDMERE_LAYERS})
  loudmere_layer_view(${layer})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  if(NOT sources)
    continue()
  endif()
  string(TOLOWER ${layer} lower)
  set(target loudmere_${lower})
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PRIVATE ${LOUDMERE_LAYER_VIEWS}/${layer})
  # Searched last: only what the view above does not hold reaches a stub.
  target_include_directories(${target} PRIVATE ${LOUDMERE_LAYER_VIEWS}/${layer}/forbidden)
  target_compile_options(${target} PRIVATE ${LOUDMERE_WARNINGS})
  target_link_libraries(${target} PUBLIC loudmere_settings PRIVATE ${LOUDMERE_EXTERNAL_${layer}})
  list(APPEND LOUDMERE_LAYER_TARGETS ${target})
endforeach()
target_include_directories(loudmere_graphics SYSTEM PRIVATE ${SOIL_INCLUDE_DIR})

# Programs above every layer (the game, tests, benchmarks, fuzzers) link this: every
# object file, every library, and all of src/ to include from.
add_library(loudmere_all INTERFACE)
target_include_directories(loudmere_all INTERFACE ${CMAKE_SOURCE_DIR}/src)
foreach(target ${LOUDMERE_LAYER_TARGETS})
  target_sources(loudmere_all INTERFACE $<TARGET_OBJECTS:${target}>)
  add_dependencies(loudmere_all ${target})
endforeach()
# The objects need every library some layer calls; the tests also read pictures with SOIL.
set(externals "")
foreach(layer ${LOUDMERE_LAYERS})
  list(APPEND externals ${LOUDMERE_EXTERNAL_${layer}})
endforeach()
list(REMOVE_DUPLICATES externals)
target_link_libraries(loudmere_all INTERFACE loudmere_settings ${externals})
target_include_directories(loudmere_all SYSTEM INTERFACE ${SOIL_INCLUDE_DIR})

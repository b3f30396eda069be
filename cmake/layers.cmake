# SPDX-License-Identifier: GPL-3.0-or-later
# The program's layers: one folder under src/ and one static library each,
# linked to the layers below it that it may use and to nothing else.
#
# Each library's headers are reachable only through its own include root,
# a directory in the build tree that holds nothing but a link named after
# the folder. A file of one layer that includes a header of a layer it may
# not use therefore fails to compile, and check_layer_includes.cmake, run
# before each library is built, names the include and the rule it breaks
# (including the terminal library's headers outside the terminal layer).

set(ORARIO_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)
set(ORARIO_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_layer_includes.cmake)

# orario_layer(NAME [USES layer...] [TERMINAL_LIBRARY])
function(orario_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "TERMINAL_LIBRARY" "" "USES")
  set(folder ${PROJECT_SOURCE_DIR}/src/${name})
  set(root ${ORARIO_LAYER_ROOTS}/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)

  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  set(target orario_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root})
  foreach(used ${LAYER_USES})
    target_link_libraries(${target} ${scope} orario_${used})
  endforeach()

  orario_check_includes(${target} "${name}" "${LAYER_USES}" ${LAYER_TERMINAL_LIBRARY} ${sources} ${headers})
endfunction()

# Checks the includes of `files` before `target` is built: quoted includes
# only of the folder's own layer and of `uses`, no way out of the include
# roots, and the terminal library's headers only where `terminal` is true.
function(orario_check_includes target layer uses terminal)
  set(files ${ARGN})
  set(stamp ${CMAKE_BINARY_DIR}/layers/${target}.checked)
  string(REPLACE ";" "," uses_list "${uses}")
  string(REPLACE ";" "," files_list "${files}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} "-DUSES=${uses_list}" -DTERMINAL_LIBRARY=${terminal}
            "-DFILES=${files_list}" -P ${ORARIO_LAYER_CHECK}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${ORARIO_LAYER_CHECK}
    COMMENT "Checking the includes of ${layer}"
    VERBATIM)
  add_custom_target(${target}_includes ALL DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

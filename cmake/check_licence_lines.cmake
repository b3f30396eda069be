# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DROOT=dir -P check_licence_lines.cmake: every source file of the
# project names its licence in an SPDX line among its first three lines.
file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.sh
     ${ROOT}/benchmark/*.cpp ${ROOT}/benchmark/*.h ${ROOT}/fuzz/*.cpp ${ROOT}/scripts/*
     ${ROOT}/cmake/*.cmake ${ROOT}/packaging/*.cmake)
file(GLOB_RECURSE lists RELATIVE ${ROOT} ${ROOT}/src/CMakeLists.txt ${ROOT}/tests/CMakeLists.txt
     ${ROOT}/benchmark/CMakeLists.txt ${ROOT}/fuzz/CMakeLists.txt)
list(APPEND sources CMakeLists.txt run test bench soak bench-instructions .ci/run man/orario.1.in ${lists})
set(missing "")
foreach(source IN LISTS sources)
  if(NOT EXISTS ${ROOT}/${source})
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} head LIMIT_COUNT 3)
  string(FIND "${head}" "SPDX-License-Identifier: GPL-3.0-or-later" at)
  if(at EQUAL -1)
    list(APPEND missing ${source})
  endif()
endforeach()
if(missing)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "no SPDX line in:\n  ${missing}")
endif()
message(STATUS "every source file names its licence")

# SPDX-License-Identifier: GPL-3.0-or-later
# The workbook writer's soname, which the program opens at run time, and for
# the Debian package the dependency dpkg-shlibdeps cannot see in a library
# that is not linked: the one the library's own package declares (shlibs).
find_library(ORARIO_XLSXWRITER_FILE NAMES xlsxwriter HINTS ${XLSXWRITER_LIBRARY_DIRS} REQUIRED)
execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${ORARIO_XLSXWRITER_FILE} OUTPUT_VARIABLE ORARIO_XLSXWRITER_HEADERS
                RESULT_VARIABLE read)
if(NOT read EQUAL 0 OR NOT ORARIO_XLSXWRITER_HEADERS MATCHES "SONAME +([^\n ]+)")
  message(FATAL_ERROR "no soname found in ${ORARIO_XLSXWRITER_FILE}")
endif()
set(ORARIO_XLSXWRITER_SONAME ${CMAKE_MATCH_1})

find_program(ORARIO_DPKG_QUERY dpkg-query)
set(ORARIO_XLSXWRITER_DEPENDS "")
if(ORARIO_DPKG_QUERY)
  get_filename_component(library ${ORARIO_XLSXWRITER_FILE} DIRECTORY)
  execute_process(COMMAND ${ORARIO_DPKG_QUERY} -S ${library}/${ORARIO_XLSXWRITER_SONAME}
                  OUTPUT_VARIABLE owner RESULT_VARIABLE found ERROR_QUIET)
  if(found EQUAL 0 AND owner MATCHES "^([^:,]+)(:[^:,]+)?: ")
    set(package ${CMAKE_MATCH_1}${CMAKE_MATCH_2})
    execute_process(COMMAND ${ORARIO_DPKG_QUERY} --control-path ${package} shlibs
                    OUTPUT_VARIABLE shlibs_path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${shlibs_path}")
      # "libxlsxwriter 4 libxlsxwriter4 (>= 1.1.4)": the soname's name and
      # version, then the dependency.
      string(REGEX REPLACE "^(.+)\\.so\\.(.+)$" "\\1 \\2 " soname_start ${ORARIO_XLSXWRITER_SONAME})
      file(STRINGS ${shlibs_path} shlibs)
      foreach(line ${shlibs})
        string(FIND "${line}" "${soname_start}" at)
        if(at EQUAL 0)
          string(LENGTH "${soname_start}" length)
          string(SUBSTRING "${line}" ${length} -1 ORARIO_XLSXWRITER_DEPENDS)
          break()
        endif()
      endforeach()
    endif()
  endif()
endif()
message(STATUS "Workbook writer: ${ORARIO_XLSXWRITER_SONAME}, package ${ORARIO_XLSXWRITER_DEPENDS}")

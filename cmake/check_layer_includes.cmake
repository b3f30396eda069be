# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DLAYER=name -DUSES=a,b -DTERMINAL_LIBRARY=ON|OFF -DFILES=x.cpp,y.h -P check_layer_includes.cmake
#
# Fails, naming every offending line, when one of FILES includes a header of
# a layer other than LAYER and USES, reaches out of the include roots with
# "..", or (without TERMINAL_LIBRARY) includes a curses or terminfo header.

cmake_minimum_required(VERSION 3.22)

string(REPLACE "," ";" uses "${USES}")
string(REPLACE "," ";" files "${FILES}")
set(allowed ${LAYER} ${uses})
string(REPLACE ";" ", " allowed_text "${allowed}")
# The headers of the terminal library: curses in all its builds, terminfo.
set(terminal_headers "^(n?curses(w)?/.*|n?curses\\.h|ncursesw?\\.h|term\\.h|term_entry\\.h|termcap\\.h|unctrl\\.h|eti\\.h|panel\\.h|menu\\.h|form\\.h|tic\\.h)$")

set(problems "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(included ${CMAKE_MATCH_1})
      if(included MATCHES "(^|/)\\.\\.(/|$)")
        string(APPEND problems "${file}: ${line}: reaches out of the include roots\n")
      elseif(included MATCHES "^([^/]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed)
          string(APPEND problems "${file}: ${line}: ${LAYER} may not use ${CMAKE_MATCH_1} (it may use ${allowed_text})\n")
        endif()
      else()
        string(APPEND problems "${file}: ${line}: a project header is included by its folder, as \"layer/name.h\"\n")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]*)>")
      if(CMAKE_MATCH_1 MATCHES "${terminal_headers}" AND NOT TERMINAL_LIBRARY)
        string(APPEND problems "${file}: ${line}: only the terminal layer includes the terminal library\n")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  message(NOTICE "${problems}")  # as they are: an error message would wrap them
  message(FATAL_ERROR "Includes that break the layering (above)")
endif()

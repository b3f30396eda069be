# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE=doc.md -DSOURCE_ROOT=dir -DOUTPUT=file -DMAP="a=b|c=d" [-DGZIP=gzip] -P installed_document.cmake
#
# A document as installed in the doc folder: each relative link to a file of
# the sources names that file as installed beside it (MAP: the source path,
# from SOURCE_ROOT, = the installed name); a link to a file not installed
# keeps its text and says where it is in the sources; a part between the
# lines <!-- source-only --> and <!-- /source-only --> is left out with a
# note.
# With GZIP and an OUTPUT ending in .gz, the result is compressed as Debian
# wants: gzip -9n, no name or time inside.

file(READ ${SOURCE} text)
get_filename_component(source_folder ${SOURCE} DIRECTORY)
file(RELATIVE_PATH from_root ${SOURCE_ROOT} ${source_folder})

string(REPLACE "|" ";" pairs "${MAP}")

# The parts only a checkout has.
set(note "*(Left out of this installed copy: it is about the source tree, and is in its README.md.)*")
string(REGEX REPLACE "\n<!-- source-only -->\n[^<]*(<[^!][^<]*)*\n<!-- /source-only -->\n" "\n${note}\n" text
                     "${text}")
if(text MATCHES "\n<!-- /?source-only -->\n")
  message(FATAL_ERROR "${SOURCE}: a <!-- source-only --> part without its end, or holding a comment")
endif()

string(REGEX MATCHALL "\\[[^]\n]*\\]\\([^)\n]*\\)" links "${text}")
list(REMOVE_DUPLICATES links)
foreach(link IN LISTS links)
  string(REGEX REPLACE "^\\[([^]\n]*)\\]\\(([^)\n]*)\\)$" "\\1" label "${link}")
  string(REGEX REPLACE "^\\[([^]\n]*)\\]\\(([^)\n]*)\\)$" "\\2" target "${link}")
  # Pages on the web, mail addresses and anchors of the same document stay.
  if(target MATCHES "^[a-z]+:" OR target MATCHES "^#" OR target MATCHES "^/")
    continue()
  endif()
  string(FIND "${target}" "#" hash)
  if(hash EQUAL -1)
    set(path "${target}")
    set(anchor "")
  else()
    string(SUBSTRING "${target}" 0 ${hash} path)
    string(SUBSTRING "${target}" ${hash} -1 anchor)
  endif()
  # The path from the root of the sources, without ./, ../ or a final /.
  if(from_root STREQUAL "")
    set(joined "${path}")
  else()
    set(joined "${from_root}/${path}")
  endif()
  cmake_path(NORMAL_PATH joined OUTPUT_VARIABLE joined)
  string(REGEX REPLACE "/$" "" joined "${joined}")
  set(installed "")
  foreach(pair IN LISTS pairs)
    string(REGEX REPLACE "=.*$" "" key "${pair}")
    if(key STREQUAL joined)
      string(REGEX REPLACE "^[^=]*=" "" installed "${pair}")
    endif()
  endforeach()
  if(installed STREQUAL "")
    set(replacement "${label} (in the source tree: `${joined}`)")
  else()
    set(replacement "[${label}](${installed}${anchor})")
  endif()
  string(REPLACE "${link}" "${replacement}" text "${text}")
endforeach()

if(GZIP AND OUTPUT MATCHES "\\.gz$")
  string(REGEX REPLACE "\\.gz$" "" plain ${OUTPUT})
  file(WRITE ${plain} "${text}")
  execute_process(COMMAND ${GZIP} -9nf ${plain} COMMAND_ERROR_IS_FATAL ANY)
else()
  file(WRITE ${OUTPUT} "${text}")
endif()

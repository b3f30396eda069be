# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install and cpack -G DEB: the program, its manual page, the
# timetables to start from and the documents, where the program's hints,
# --help and manual page say they are.

include(GNUInstallDirs)

# Named by the program and its manual page: under the prefix this build is
# configured with, whatever --prefix a later install is given.
set(ORARIO_EXAMPLES_DIR ${CMAKE_INSTALL_FULL_DATADIR}/orario/examples)
set(ORARIO_DOCS_DIR ${CMAKE_INSTALL_FULL_DOCDIR})
find_program(ORARIO_GZIP gzip)

# The documents installed beside each other in the doc folder, compressed
# with gzip -9n when over 4 kB as Debian's policy asks, their links to each
# other rewritten to the installed names (packaging/installed_document.cmake).
# MAP: each file of the sources a document may link to = its installed name.
file(GLOB ORARIO_DOC_PAGES RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
set(ORARIO_DOCUMENTS README.md ${ORARIO_DOC_PAGES})
set(ORARIO_DOCUMENT_MAP "docs=." "LICENSE=copyright")
set(ORARIO_INSTALLED_DOCUMENTS "")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORARIO_DOCUMENTS})
foreach(document IN LISTS ORARIO_DOCUMENTS)
  get_filename_component(name ${document} NAME)
  file(SIZE ${PROJECT_SOURCE_DIR}/${document} size)
  if(ORARIO_GZIP AND size GREATER 4096)
    string(APPEND name .gz)
  endif()
  set(ORARIO_INSTALLED_NAME_${document} ${name})
  list(APPEND ORARIO_DOCUMENT_MAP "${document}=${name}")
endforeach()
if(ORARIO_GZIP)
  list(APPEND ORARIO_DOCUMENT_MAP "packaging/changelog=changelog.gz")
else()
  list(APPEND ORARIO_DOCUMENT_MAP "packaging/changelog=changelog")
endif()
string(REPLACE ";" "|" ORARIO_DOCUMENT_MAP_ARGUMENT "${ORARIO_DOCUMENT_MAP}")
foreach(document IN LISTS ORARIO_DOCUMENTS)
  set(installed ${CMAKE_BINARY_DIR}/doc/${ORARIO_INSTALLED_NAME_${document}})
  add_custom_command(
    OUTPUT ${installed}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/${document} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}
            -DOUTPUT=${installed} "-DMAP=${ORARIO_DOCUMENT_MAP_ARGUMENT}" -DGZIP=${ORARIO_GZIP}
            -P ${PROJECT_SOURCE_DIR}/packaging/installed_document.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/${document} ${PROJECT_SOURCE_DIR}/packaging/installed_document.cmake
    COMMENT "The installed copy of ${document}"
    VERBATIM)
  list(APPEND ORARIO_INSTALLED_DOCUMENTS ${installed})
endforeach()
add_custom_target(orario_documents ALL DEPENDS ${ORARIO_INSTALLED_DOCUMENTS})

# Where the hints find the files: beside an install, from the program's own
# folder (whatever prefix it was installed under); in the checkout, from the
# build folder; else under the configured prefix.
file(RELATIVE_PATH ORARIO_BIN_TO_EXAMPLES ${CMAKE_INSTALL_FULL_BINDIR} ${ORARIO_EXAMPLES_DIR})
file(RELATIVE_PATH ORARIO_BIN_TO_DOCS ${CMAKE_INSTALL_FULL_BINDIR} ${ORARIO_DOCS_DIR})
set(ORARIO_FILE_FORMAT_NAME ${ORARIO_INSTALLED_NAME_docs/file-format.md})
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/installed_files.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             ORARIO_EXAMPLES_DIR="${ORARIO_EXAMPLES_DIR}" ORARIO_DOCS_DIR="${ORARIO_DOCS_DIR}"
             ORARIO_BIN_TO_EXAMPLES="${ORARIO_BIN_TO_EXAMPLES}" ORARIO_BIN_TO_DOCS="${ORARIO_BIN_TO_DOCS}"
             ORARIO_FILE_FORMAT_NAME="${ORARIO_FILE_FORMAT_NAME}" ORARIO_CHECKOUT_DIR="${PROJECT_SOURCE_DIR}"
             ORARIO_BUILD_DIR="$<TARGET_FILE_DIR:orario>")

# The manual page with those folders in it (a hyphen written as groff's
# minus, so that a path copied from the page works), compressed as Debian's
# man expects and lintian asks; gzip -n keeps no name or time in it.
string(REPLACE "-" "\\-" ORARIO_MAN_EXAMPLES_DIR "${ORARIO_EXAMPLES_DIR}")
string(REPLACE "-" "\\-" ORARIO_MAN_DOCS_DIR "${ORARIO_DOCS_DIR}")
string(REPLACE "-" "\\-" ORARIO_MAN_FILE_FORMAT_NAME "${ORARIO_FILE_FORMAT_NAME}")
set(ORARIO_MAN_PAGE ${CMAKE_BINARY_DIR}/man/orario.1)
configure_file(man/orario.1.in ${ORARIO_MAN_PAGE} @ONLY)
set(ORARIO_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
if(ORARIO_GZIP)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORARIO_CHANGELOG})
  execute_process(COMMAND ${ORARIO_GZIP} -9nkf ${ORARIO_MAN_PAGE} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${ORARIO_GZIP} -9nc ${ORARIO_CHANGELOG} OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz
                  COMMAND_ERROR_IS_FATAL ANY)
  set(ORARIO_INSTALLED_PAGE ${ORARIO_MAN_PAGE}.gz)
  set(ORARIO_INSTALLED_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
else()
  set(ORARIO_INSTALLED_PAGE ${ORARIO_MAN_PAGE})
  set(ORARIO_INSTALLED_CHANGELOG ${ORARIO_CHANGELOG})
endif()

install(TARGETS orario RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ORARIO_INSTALLED_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES examples/CORSI.INP examples/VUOTO.INP DESTINATION ${CMAKE_INSTALL_DATADIR}/orario/examples)
install(FILES ${ORARIO_INSTALLED_DOCUMENTS} packaging/copyright ${ORARIO_INSTALLED_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: cpack -G DEB in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr (packaging/refuse_local_prefix.cmake says so
# to any other).
set(ORARIO_MAINTAINER "orario maintainers <maintainers@users.noreply.c-seed-dfeec9b6.example>"
    CACHE STRING "The Debian package's Maintainer field")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orario)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen editor of a school's weekly lesson timetable")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "orario edits, in an 80 x 25 or 80 x 50 terminal, the weekly lesson timetable\n"
       "of a school with two parallel sections, A and B, with the mouse or the\n"
       "keyboard. A course shared by a year of section B gets the same lessons there,\n"
       "and each course's hours left follow its lessons. It also prints a timetable\n"
       "as an HTML page, one class a page, and writes its lessons as CSV and as a\n"
       "workbook for spreadsheets (XLSX), a sheet a class. Its texts are Italian.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORARIO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The workbook writer is opened at run time, not linked: its package is named
# here, and CPack adds what dpkg-shlibdeps finds.
if(ORARIO_XLSXWRITER_DEPENDS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ORARIO_XLSXWRITER_DEPENDS}")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/refuse_local_prefix.cmake)
include(CPack)

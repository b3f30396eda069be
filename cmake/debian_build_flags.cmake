# SPDX-License-Identifier: GPL-3.0-or-later
# The flags Debian builds its packages with, from dpkg-buildflags with every
# hardening feature asked for: the stack protector, _FORTIFY_SOURCE, full
# RELRO with BIND_NOW; PIE, and CET's control-flow protection where the
# compiler has it. On by default in a build for /usr, the package's, where
# dpkg-buildflags (dpkg-dev) is installed.

find_program(ORARIO_DPKG_BUILDFLAGS dpkg-buildflags)
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND ORARIO_DPKG_BUILDFLAGS AND NOT ORARIO_SANITIZE AND NOT ORARIO_FUZZ)
  set(ORARIO_DEBIAN_BUILDFLAGS_DEFAULT ON)
else()
  set(ORARIO_DEBIAN_BUILDFLAGS_DEFAULT OFF)
endif()
option(ORARIO_DEBIAN_BUILDFLAGS "Build with the hardening flags dpkg-buildflags gives, as Debian's packages are"
       ${ORARIO_DEBIAN_BUILDFLAGS_DEFAULT})

if(ORARIO_DEBIAN_BUILDFLAGS)
  if(NOT ORARIO_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "ORARIO_DEBIAN_BUILDFLAGS needs dpkg-buildflags (Debian package dpkg-dev), "
                        "or configure with -DORARIO_DEBIAN_BUILDFLAGS=OFF")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Run in the sources, so that -ffile-prefix-map takes their path out.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${ORARIO_DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE ORARIO_DEB_${kind}
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  # Before the build type's own, as CXXFLAGS in the environment would be:
  # its optimisation still decides.
  set(CMAKE_CXX_FLAGS "${ORARIO_DEB_CPPFLAGS} ${ORARIO_DEB_CXXFLAGS} ${CMAKE_CXX_FLAGS}")
  set(CMAKE_EXE_LINKER_FLAGS "${ORARIO_DEB_LDFLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
  set(CMAKE_SHARED_LINKER_FLAGS "${ORARIO_DEB_LDFLAGS} ${CMAKE_SHARED_LINKER_FLAGS}")
  set(CMAKE_MODULE_LINKER_FLAGS "${ORARIO_DEB_LDFLAGS} ${CMAKE_MODULE_LINKER_FLAGS}")
  # dpkg-buildflags leaves PIE to the compiler's default; asked for here
  # whatever that is.
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # What newer dpkg-buildflags add, where this one does not: CET's
  # control-flow protection and the stack-clash protection.
  include(CheckCXXCompilerFlag)
  foreach(flag -fcf-protection -fstack-clash-protection)
    string(MAKE_C_IDENTIFIER "ORARIO_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known} AND NOT ORARIO_DEB_CXXFLAGS MATCHES "${flag}")
      string(APPEND CMAKE_CXX_FLAGS " ${flag}")
    endif()
  endforeach()
endif()

# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before each generator. A Debian package installs under /usr:
# one built for /usr/local would put its files where the package manager
# does not go, and its program would name /usr/local's folders.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_PACKAGING_INSTALL_PREFIX MATCHES "^/usr/local(/|$)")
  message(FATAL_ERROR "The Debian package installs under /usr: configure the build with "
                      "-DCMAKE_INSTALL_PREFIX=/usr (and -DCMAKE_BUILD_TYPE=Release), then run cpack -G DEB again.")
endif()

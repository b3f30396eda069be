# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by ./run, ./test, ./bench and ./soak: installs the Debian packages
# the project needs with apt-get when run as root, or prints the apt-get line
# to run as root.

# The program itself (pkg-config finds the terminfo library and the
# workbook writer for CMake).
orario_build_packages=(cmake ninja-build g++ pkg-config libncurses-dev libxlsxwriter-dev)
# The tests: GoogleTest, the terminal emulator of the end-to-end tests, and
# man and groff for the manual page's check, and the independent reader of
# the workbook export.
orario_test_packages=(libgtest-dev libvterm-dev man-db groff-base libxml2-dev libpng-dev python3-openpyxl)
orario_packages=("${orario_build_packages[@]}" "${orario_test_packages[@]}")
# Only the fuzz step of ./test, which is skipped without them.
orario_optional_packages=(clang libclang-rt-14-dev)
# Only ./test: the browser that prints the HTML export, and the PDF tools that
# count and read its pages; the tests that need them say so and skip without.
orario_browser_packages=(chromium poppler-utils)
# Only ./test: the Debian package's check (dpkg-shlibdeps for its Depends
# and dpkg-buildflags for its flags, file to find what to ask it about,
# lintian to judge the package, devscripts' hardening-check for its
# hardening); the test says what is missing and skips without them.
orario_package_packages=(dpkg-dev file lintian devscripts)
# Only ./bench: the programs its figures are set beside, and callgrind for
# the instructions of a press.
orario_bench_packages=(less vim valgrind)
# Only ./look-in-xterm: xterm in a virtual X server, its screenshots and
# their comparison.
orario_xterm_packages=(xterm xvfb x11-apps imagemagick)

orario_missing_packages() {
  local p missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

# Returns 0 when every package named is installed afterwards. apt-get's own
# messages are shown, so that a failure says why.
orario_install_packages() {
  local missing
  missing=$(orario_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: $missing"
    echo "As root, run:"
    echo "  apt-get install -y $missing"
    return 1
  fi
  echo "Installing with apt-get: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || echo "apt-get update failed; installing from the package lists already here" >&2
  # shellcheck disable=SC2086
  if ! apt-get install -y -q $missing; then
    echo "apt-get could not install: $missing" >&2
    return 1
  fi
}

# Sourced by ./run, ./test and ./bench: installs the Debian packages the
# project builds with, or says which apt-get line to run.
orario_packages=(cmake ninja-build g++ libncurses-dev libgtest-dev libvterm-dev pkg-config libxml2-dev libpng-dev)
orario_optional_packages=(clang libclang-rt-14-dev)
# Only ./test: the browser that prints the HTML export, and the PDF tools that
# count and read its pages; the tests that need them say so and skip without.
orario_browser_packages=(chromium poppler-utils)
# Only ./bench: the programs its figures are set beside.
orario_bench_packages=(less vim)

orario_missing_packages() {
  local p missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

orario_install_packages() {
  local missing
  missing=$(orario_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null || true
    # shellcheck disable=SC2086
    apt-get install -y -qq $missing >/dev/null
  else
    echo "Missing Debian packages. Run:"
    echo "  sudo apt-get install -y $missing"
    return 1
  fi
}

#!/usr/bin/env bash
# What configure does when an outside package is missing:
#   packages.sh SOURCE_DIR GENERATOR CXX_COMPILER
#
# - each library the build needs, hidden, stops the configure with a message that names its
#   Debian package;
# - the benchmarks turned off, Google Benchmark is not needed; valgrind missing, only the test
#   that runs under it is left out, with a message.
#
# A package is hidden from one scratch configure through CMake's own switches, so it stays
# installed for everything else and no special rights are needed: find_package(NAME) is turned
# off with CMAKE_DISABLE_FIND_PACKAGE_NAME, pkg-config looks in an empty folder, and
# QUORVANE_VALGRIND, the cache variable in which tests/help keeps valgrind's path, is given as
# empty, which find_program takes as the answer instead of searching. Nothing is built.
set -euo pipefail
source=$1 generator=$2 compiler=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/no-pc-files"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# configure_into FOLDER [cmake arguments...]: the exit code of a scratch configure; its output in
# FOLDER.log.
configure_into() {
  local build=$1; shift
  mkdir -p "$build/.cmake/api/v1/query"
  touch "$build/.cmake/api/v1/query/codemodel-v2"
  cmake -S "$source" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_WERROR=ON -DQUORVANE_SANITIZE=OFF \
    -DQUORVANE_BUILD_UI=ON -DQUORVANE_BUILD_TESTS=ON -DQUORVANE_BUILD_BENCH=ON "$@" \
    >"$build.log" 2>&1
}

# Each hidden library, and the package that the message must name.
while read -r hidden package; do
  build=$tmp/without-$hidden
  if [ "$hidden" = pkg-config-xcb ]; then
    PKG_CONFIG_LIBDIR=$tmp/no-pc-files configure_into "$build" && status=0 || status=$?
  else
    configure_into "$build" "-DCMAKE_DISABLE_FIND_PACKAGE_$hidden=ON" && status=0 || status=$?
  fi
  if [ "$status" -eq 0 ]; then
    fail "configure without $hidden passed"
  elif ! tr '\n' ' ' <"$build.log" | grep -qF "install the Debian package $package"; then
    tail -n 20 "$build.log"
    fail "configure without $hidden did not name the package $package"
  fi
done <<'CASES'
CLI11 libcli11-dev
Qt6 qt6-base-dev
JPEG libjpeg-dev
GTest libgtest-dev
benchmark libbenchmark-dev
Simavr libsimavr-dev
pkg-config-xcb libxcb1-dev
CASES

# Without the benchmarks, Google Benchmark is not looked for; without valgrind, one test goes.
build=$tmp/optional
configure_into "$build" -DQUORVANE_BUILD_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DQUORVANE_VALGRIND= || { cat "$build.log"; fail "configure without benchmarks and valgrind"; }
said="valgrind not found: the test help.DecoderUnderValgrind is left out"
grep -qF -- "$said" "$build.log" || fail "configure did not say: $said"

# What needs them is gone; what does not is still there, which also shows that both listings
# would show a left-out target or test if it had been made.
has_target() {
  grep -Eq "\"name\"[[:space:]]*:[[:space:]]*\"$1\"" "$build"/.cmake/api/v1/reply/codemodel-v2-*.json
}
ctest --test-dir "$build" -N >"$tmp/tests" 2>&1 || { cat "$tmp/tests"; fail "ctest cannot list the tests"; }
has_test() { grep -Eq "Test +#[0-9]+: $1\$" "$tmp/tests"; }
has_target quorvane-cli || fail "the code model has no target quorvane-cli"
has_target scanner_bench && fail "scanner_bench was made without the benchmarks"
has_test 'help\.Window' || fail "ctest lists no test help.Window"
has_test 'help\.DecoderUnderValgrind' && fail "help.DecoderUnderValgrind was made without valgrind"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: each missing library names its package; the benchmarks and valgrind are optional"

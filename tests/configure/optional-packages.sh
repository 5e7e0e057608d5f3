#!/usr/bin/env bash
# The project configures on a machine without Google Benchmark and valgrind, leaving out only
# what needs them, each with a message:
#   optional-packages.sh SOURCE_DIR GENERATOR CXX_COMPILER
#
# Both are hidden from this one scratch configure through CMake's own switches, so the packages
# stay installed for everything else and no special rights are needed: find_package(benchmark)
# is turned off (CMAKE_DISABLE_FIND_PACKAGE_benchmark), and QUORVANE_VALGRIND, the cache
# variable in which tests/help keeps valgrind's path, is given as empty, which find_program
# takes as the answer instead of searching. Nothing is built.
set -euo pipefail
source=$1 generator=$2 compiler=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
build=$tmp/build
touch "$tmp/log"
fail() { cat "$tmp/log"; echo "FAIL: $*"; exit 1; }

# CMake's file API: the configure writes the targets it made into .cmake/api/v1/reply.
mkdir -p "$build/.cmake/api/v1/query"
touch "$build/.cmake/api/v1/query/codemodel-v2"

cmake -S "$source" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_WERROR=ON -DQUORVANE_SANITIZE=OFF \
  -DQUORVANE_BUILD_UI=ON -DQUORVANE_BUILD_TESTS=ON -DQUORVANE_BUILD_BENCH=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DQUORVANE_VALGRIND= >"$tmp/log" 2>&1 ||
  fail "configure without Google Benchmark and valgrind"

for said in "Google Benchmark not found: the benchmark scanner_bench is left out" \
            "valgrind not found: the test help.DecoderUnderValgrind is left out"; do
  grep -qF -- "$said" "$tmp/log" || fail "configure did not say: $said"
done

# What needs them is gone; what does not is still there, which also shows that both listings
# would show a left-out target or test if it had been made.
has_target() {
  grep -Eq "\"name\"[[:space:]]*:[[:space:]]*\"$1\"" "$build"/.cmake/api/v1/reply/codemodel-v2-*.json
}
ctest --test-dir "$build" -N >"$tmp/tests" 2>&1 || { cat "$tmp/tests"; fail "ctest cannot list the tests"; }
has_test() { grep -Eq "Test +#[0-9]+: $1\$" "$tmp/tests"; }

has_target quorvane-cli || fail "the code model has no target quorvane-cli"
has_target scanner_bench && fail "scanner_bench was made without Google Benchmark"
has_test 'help\.Window' || { cat "$tmp/tests"; fail "ctest lists no test help.Window"; }
has_test 'help\.DecoderUnderValgrind' && { cat "$tmp/tests"; fail "help.DecoderUnderValgrind was made without valgrind"; }
echo "PASS: configured without Google Benchmark and valgrind"

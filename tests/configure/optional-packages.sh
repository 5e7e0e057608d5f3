#!/usr/bin/env bash
# The project configures and builds on a machine without Google Benchmark and valgrind, leaving
# out only what needs them, each with a message:
#   optional-packages.sh SOURCE_DIR CXX_COMPILER
#
# Both are hidden in a mount namespace of this test's own (valgrind's program behind a file
# that cannot run, benchmark's CMake package folder behind an empty one), so the packages stay
# installed for everything else. That needs root; otherwise the test is skipped (status 77).
set -euo pipefail
source=$1 compiler=$2

valgrind=$(command -v valgrind || true)
benchmark_dir=$(dirname "$(find /usr/lib /usr/local/lib /usr/share -path '*/cmake/benchmark/benchmarkConfig.cmake' 2>/dev/null | head -n 1)")
if [ "$(id -u)" -ne 0 ] || ! unshare --mount true 2>/dev/null; then
  echo "SKIP: hiding packages needs root and a mount namespace"
  exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/empty"

unshare --mount bash -euo pipefail -c '
  valgrind=$1 benchmark_dir=$2 empty=$3 source=$4 build=$5 compiler=$6
  [ -z "$valgrind" ] || mount --bind /dev/null "$valgrind"
  [ "$benchmark_dir" = . ] || mount --bind "$empty" "$benchmark_dir"
  ! command -v valgrind >/dev/null || [ ! -x "$(command -v valgrind)" ] ||
    { echo "FAIL: valgrind is still there"; exit 1; }
  cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
    -DQUORVANE_WERROR=ON -DQUORVANE_BUILD_UI=ON -DQUORVANE_BUILD_TESTS=ON -DQUORVANE_BUILD_BENCH=ON
  cmake --build "$build" -j 2 --target quorvane-cli
' _ "$valgrind" "$benchmark_dir" "$tmp/empty" "$source" "$tmp/build" "$compiler" >"$tmp/log" 2>&1 ||
  { cat "$tmp/log"; echo "FAIL: configure or build without Google Benchmark and valgrind"; exit 1; }

for said in "Google Benchmark not found: the benchmark scanner_bench is left out" \
            "valgrind not found: the test help.DecoderUnderValgrind is left out"; do
  grep -qF -- "$said" "$tmp/log" || { cat "$tmp/log"; echo "FAIL: configure did not say: $said"; exit 1; }
done
[ -x "$tmp/build/cli/quorvane-cli" ] || { echo "FAIL: no quorvane-cli was built"; exit 1; }
echo "PASS: configured and built without Google Benchmark and valgrind"

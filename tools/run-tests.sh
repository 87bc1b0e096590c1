#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite on a normal build, then the unit tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors in every build
# here. Last, a user's Release build with GCC and with Clang is built (not run), so that it
# stays free of the warnings that only optimisation or the other compiler raise.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh
# The spooler tests print through a PDF queue; they skip only where cupsd cannot run.
if tools/cups-queue.sh; then
  export KORVEL_REQUIRE_SPOOLER=1
else
  echo "No print spooler on this machine: the spooler tests skip." >&2
fi
jobs=$(nproc)
# Qt warns of a missing runtime folder in every test process; a private one keeps that quiet.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_WERROR=ON \
  -DKORVEL_TESTS=ON -DKORVEL_BENCHMARKS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON \
  -DKORVEL_TESTS=ON -DKORVEL_BENCHMARKS=OFF -DKORVEL_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE e2e

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_WERROR=ON \
  -DKORVEL_TESTS=ON -DKORVEL_BENCHMARKS=ON
cmake --build build-release -j "$jobs"
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_WERROR=ON \
  -DKORVEL_TESTS=ON -DKORVEL_BENCHMARKS=ON -DCMAKE_CXX_COMPILER=clang++
cmake --build build-clang -j "$jobs"

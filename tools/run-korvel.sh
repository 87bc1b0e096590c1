#!/usr/bin/env bash
# Sets up, builds and installs korvel into build/install, then starts it through the installed
# launcher, which prepares the user's working folder as an installed copy does.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target korvel korvel-calc
cmake --install build --prefix build/install > /dev/null

exec build/install/bin/korvel "$@"

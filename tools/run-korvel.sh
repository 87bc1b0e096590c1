#!/usr/bin/env bash
# Sets up, builds and starts korvel. The program opens its files in the current folder, so it
# runs in the user's data folder, seeded the first time with the steam table and a sample
# database; a file that is already there is never overwritten.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"

tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target korvel

work="${XDG_DATA_HOME:-$HOME/.local/share}/korvel"
mkdir -p "$work"
for f in binpstm.bin korvel.dat; do
  if [ -f "data/$f" ] && [ ! -e "$work/$f" ]; then
    cp "data/$f" "$work/$f"
  fi
done

cd "$work"
exec "$repo/build/app/korvel" "$@"

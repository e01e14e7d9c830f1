#!/usr/bin/env bash
# What a room sends in a two-player game, by message type, per turn and per
# second (bench/room_traffic.cpp), built in the ordinary build folder.
#
#   bench/room_traffic.sh [POLLS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/builds.sh
brax_configure ordinary >/dev/null
cmake --build "$(brax_build_dir ordinary)" -j 8 --target room_traffic >/dev/null
"$(brax_build_dir ordinary)"/room_traffic "$@"

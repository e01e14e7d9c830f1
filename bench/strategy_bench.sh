#!/usr/bin/env bash
# The strategy's figures and the simulations that check them (their results
# are in strategy/README.md and the top README): the exact figures with the
# time and memory to compute them, a million games of perfect against
# perfect beside the exact chance, the ladder of levels against the perfect
# player (and its chart, docs/strategy-ladder.svg), the approximation for
# three to six players against steady players, and the time of one decision.
# Arguments: games for the check (default 1000000), per seat order for the
# ladder (100000), per seat for more players (3000). Takes some minutes on 15
# cores (the WebAssembly decision too where emscripten is installed).
# BRAX_LADDER_SVG names another file for the chart (for a short trial run).
set -euo pipefail
cd "$(dirname "$0")/.."
check_games=${1:-1000000}
ladder_games=${2:-100000}
players_games=${3:-3000}

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBRAX_TESTS=OFF -DBRAX_RANDOM_PLAY=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target brax_strategy_tool >/dev/null
tool=build-bench/tools/strategy/brax_strategy

# A cache of its own, so that the figures include solving the table.
export XDG_CACHE_HOME=${BRAX_BENCH_CACHE:-$(mktemp -d)}
echo "== figures"; "$tool" figures
echo "== check"; "$tool" check "$check_games"
echo "== ladder"; "$tool" ladder "$ladder_games" "${BRAX_LADDER_SVG:-docs/strategy-ladder.svg}"
echo "== more players"; "$tool" players "$players_games"
echo "== one decision"; "$tool" --threads 1 decision-time
"$tool" write-table "$XDG_CACHE_HOME/page-table.brxw" 16
echo "compact table gzipped: $(gzip -9 -c "$XDG_CACHE_HOME/page-table.brxw" | wc -c) bytes"

# The same decision in WebAssembly, the strategy optimised as the page's build has it (-O2), in Node.
if command -v em++ >/dev/null 2>&1 && command -v node >/dev/null 2>&1; then
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  mkdir -p build-bench/wasm
  em++ -std=c++20 -O2 -fexceptions -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 \
    -I. bench/strategy_decision_wasm.cpp strategy/*.cpp -o build-bench/wasm/strategy_decision.js
  node build-bench/wasm/strategy_decision.js "$XDG_CACHE_HOME/page-table.brxw"
fi

# The build folders, one for each kind of build, and the one way each is
# configured and built. Sourced (from the repository's root) by run.sh,
# scripts/build-web.sh, the suites' library (tests/suites/lib.sh) and the
# benchmarks:
#
#   kind      folder          what it is for
#   play      build-play/     what plays, no tests, no random-play tool, warnings
#                             not errors: ./run.sh play, the page's icon tool, benchmarks
#   ordinary  build/          RelWithDebInfo with the tests, -Werror: most suites
#   sanitize  build-sanitize/ Debug under AddressSanitizer and UBSan, the tests, -Werror
#   fuzz      build-fuzz/     clang under the sanitizers, the fuzzers and random
#                             play, no tests, -Werror
#   web       build-web/      emscripten, optimised for size (scripts/build-web.sh)
#
# Each kind has exactly one folder and each folder one kind, so that nothing
# switches a folder's options back and forth (which recompiles everything) and
# nothing is compiled twice with the same options.
#
#   brax_build_dir KIND                 prints the kind's folder
#   brax_configure KIND [CMAKE_OPTION]  configures it (the options are added last)
#   brax_compile KIND [TARGET...]       builds the targets (all without) in its folder as configured
#   brax_build KIND [TARGET...]         both: configures it with the kind's options alone and builds
#
# The test kinds always make warnings errors; play and web do so when the
# environment's BRAX_WERROR is ON (the suites' library sets it): a player's
# newer compiler with a warning of its own does not stop a player's build.
# One folder is configured and built by one process at a time (a lock in the
# folder), so a build started ahead in the background (tests/suites/lib.sh's
# build_ahead) and a suite's own build of the same folder wait for each other.

brax_build_dir() {
  case $1 in
    play) echo build-play ;;
    ordinary) echo build ;;
    sanitize) echo build-sanitize ;;
    fuzz) echo build-fuzz ;;
    web) echo build-web ;;
    *)
      echo "builds.sh: no build kind '$1' (play, ordinary, sanitize, fuzz, web)" >&2
      return 2
      ;;
  esac
}

# The kind's cmake options.
brax_kind_options() {
  case $1 in
    play) echo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAX_TESTS=OFF -DBRAX_RANDOM_PLAY=OFF -DBRAX_WERROR="${BRAX_WERROR:-OFF}" ;;
    ordinary) echo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAX_TESTS=ON -DBRAX_WERROR=ON ;;
    sanitize) echo -DCMAKE_BUILD_TYPE=Debug -DBRAX_SANITIZE=ON -DBRAX_TESTS=ON -DBRAX_WERROR=ON ;;
    fuzz) echo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAX_SANITIZE=ON -DBRAX_FUZZ=ON -DBRAX_RANDOM_PLAY=ON \
      -DBRAX_TESTS=OFF -DBRAX_WERROR=ON ;;
    # The page is downloaded on phones, and the game needs little speed.
    web) echo -DCMAKE_BUILD_TYPE=MinSizeRel -DBRAX_TESTS=OFF -DBRAX_WERROR="${BRAX_WERROR:-OFF}" ;;
    *) brax_build_dir "$1" >/dev/null ;;
  esac
}

# Runs the command with the kind's folder locked (made if need be).
brax_locked() {  # brax_locked KIND COMMAND...
  local dir
  dir=$(brax_build_dir "$1") || return
  shift
  mkdir -p "$dir"
  (
    flock 9
    "$@"
  ) 9>"$dir/.brax-lock"
}

brax_configure() { brax_locked "$1" brax_configure_unlocked "$@"; }
brax_compile() { brax_locked "$1" brax_compile_unlocked "$@"; }
brax_build() { brax_locked "$1" brax_build_unlocked "$@"; }

# cmake's own report of a configure that went well is not shown, unless it
# warns; a failed one is shown whole, on stderr.
brax_configure_unlocked() {
  local kind=$1
  shift
  local dir options log status=0
  dir=$(brax_build_dir "$kind") || return
  read -r -a options <<<"$(brax_kind_options "$kind")"
  log=$(mktemp)
  case $kind in
    fuzz) CC=clang CXX=clang++ cmake -S . -B "$dir" "${options[@]}" "$@" >"$log" 2>&1 || status=$? ;;
    web) emcmake cmake -S . -B "$dir" "${options[@]}" "$@" >"$log" 2>&1 || status=$? ;;
    *) cmake -S . -B "$dir" "${options[@]}" "$@" >"$log" 2>&1 || status=$? ;;
  esac
  if ((status != 0)) || grep -q 'CMake Warning' "$log"; then cat "$log" >&2; fi
  rm -f "$log"
  return "$status"
}

brax_compile_unlocked() {
  local kind=$1
  shift
  local dir targets=()
  dir=$(brax_build_dir "$kind") || return
  if (($# > 0)); then targets=(--target "$@"); fi
  cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}

brax_build_unlocked() {
  brax_configure_unlocked "$1" && brax_compile_unlocked "$@"
}

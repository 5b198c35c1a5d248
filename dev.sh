#!/usr/bin/env bash
# The one entry point: install, build, run, test, lint and benchmark MotoRoam.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config libsdl2-dev libbullet-dev libglm-dev
          nlohmann-json3-dev libstb-dev libepoxy-dev fonts-dejavu-core googletest libgtest-dev
          libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri libegl1 libgles-dev)
# Pinned, so that every machine formats and checks alike.
LINT_PACKAGES=(clang-format-19 clang-tidy-19)
BUILD_DIR=build
ASAN_DIR=build-asan
JOBS=$(nproc)
# CI builds treat warnings as errors; a player's build does not stop at a newer compiler's warning.
WERROR=OFF
[ "${CI:-}" = true ] && WERROR=ON

setup() { # extra packages...
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

configure() { # dir build-type -DNAME=VALUE...: once, and again when an option's value has changed
  local dir=$1 type=$2; shift 2
  local stale=false option
  [ -f "$dir/build.ninja" ] || stale=true
  for option in "$@"; do
    option=${option#-D}
    grep -q "^${option%%=*}:[A-Z]*=${option#*=}\$" "$dir/CMakeCache.txt" 2>/dev/null || stale=true
  done
  if $stale; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  fi
}

build() { # werror
  configure "$BUILD_DIR" RelWithDebInfo -DMOTOROAM_WERROR="$1"
  cmake --build "$BUILD_DIR" -j "$JOBS"
}

run_tests() { # dir [ctest options...]
  local dir=$1; shift
  (cd "$dir" && ctest --output-on-failure -j "$JOBS" --timeout 600 "$@")
}

# Tests that draw through a real GL context: Mesa's drivers keep allocations they never free and
# are unloaded before the leak check can name them, so these run without leak detection.
GL_TESTS='^(Renderer|Offscreen|Screenshot)'

# Formatting is checked over every tracked C++ file; clang-tidy reads the program's sources (the
# tests' precompiled headers are the compiler's own) through the build's compile database.
lint() {
  configure "$BUILD_DIR" RelWithDebInfo
  local status=0 unformatted
  unformatted=$(git ls-files -z '*.cpp' '*.h' |
    xargs -0 -P "$JOBS" -I{} sh -c 'clang-format-19 --dry-run --Werror "$1" 2>/dev/null || echo "$1"' _ {} | sort)
  if [ -n "$unformatted" ]; then
    echo "$unformatted"
    echo "clang-format: $(echo "$unformatted" | wc -l) files differ from .clang-format (clang-format-19 -i FILE... fixes them)"
    status=1
  fi
  if ! run-clang-tidy-19 -p "$BUILD_DIR" -j "$JOBS" -quiet "^$PWD/(engine|game|app)/" >"$BUILD_DIR/clang-tidy.log" 2>&1; then
    grep -E '(warning|error):' "$BUILD_DIR/clang-tidy.log" | sort -u
    echo "clang-tidy: findings above, in full in $BUILD_DIR/clang-tidy.log"
    status=1
  fi
  [ $status -eq 0 ] && echo "lint: clean"
  return $status
}

case "${1:-}" in
  setup) setup ;;
  build) setup; build "$WERROR" ;;
  play)  setup; build OFF; shift; exec "$BUILD_DIR/motoroam" "$@" ;;
  test)  setup; build "$WERROR"; run_tests "$BUILD_DIR" ;;
  lint)  setup "${LINT_PACKAGES[@]}"; lint ;;
  asan)
    setup
    configure "$ASAN_DIR" Debug -DMOTOROAM_SANITIZE=ON -DMOTOROAM_BENCH=OFF -DMOTOROAM_WERROR="$WERROR"
    cmake --build "$ASAN_DIR" -j "$JOBS"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 run_tests "$ASAN_DIR" -E "$GL_TESTS"
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 run_tests "$ASAN_DIR" -R "$GL_TESTS" ;;
  bench)
    setup
    configure build-bench Release
    cmake --build build-bench -j "$JOBS" --target motoroam_bench motoroam
    shift; build-bench/motoroam_bench "$@"
    bench/whole_runs.sh build-bench/motoroam ;;
  *) echo "usage: ./dev.sh setup|build|play [game options]|test|lint|asan|bench [benchmark options]" >&2; exit 2 ;;
esac

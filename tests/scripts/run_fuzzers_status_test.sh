#!/usr/bin/env bash
# scripts/run-fuzzers tells a crash found (3) from a fuzz build or run that is
# broken (any other failure), since CI lets the first pass and not the second.
# Each case runs it on a stand-in build folder: a Ninja file that builds or
# fails, and a fuzz target that passes, crashes leaving its input, or fails.
set -u
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/fuzz/corpus" "$work/b/fuzz"
cp "$source_dir/scripts/run-fuzzers" "$work/scripts/"
cat >"$work/b/CMakeCache.txt" <<CACHE
CMAKE_GENERATOR:INTERNAL=Ninja
CMAKE_HOME_DIRECTORY:INTERNAL=$work
CMAKE_PROJECT_NAME:STATIC=standin
CMAKE_MAKE_PROGRAM:FILEPATH=$(command -v ninja)
CACHE

build_rule() { printf 'rule r\n  command = %s\nbuild all: r\ndefault all\n' "$1" >"$work/b/build.ninja"; }
target() { printf '#!/bin/sh\n%s\n' "$1" >"$work/b/fuzz/fuzz_standin"; chmod +x "$work/b/fuzz/fuzz_standin"; }
crash='for a; do case $a in -artifact_prefix=*) p=${a#-artifact_prefix=};; esac; done; echo x >"${p}crash-1"; exit 1'

failures=0
check() {
  local what=$1 expected=$2 status=0
  JOBS=1 bash "$work/scripts/run-fuzzers" "$work/b" 1 >"$work/out" 2>&1 || status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAILED: $what: exit $status, expected $expected"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

build_rule false; target 'exit 0'; check "a fuzz build that fails" 1
build_rule true; target 'exit 0'; check "a clean run" 0
build_rule true; target "$crash"; check "a crash with its input" 3
touch -d "-1 hour" "$work/b/fuzz-crashes"/*   # an earlier run's input is no crash of this one
build_rule true; target 'exit 1'; check "a target that fails without an input" 123
[ "$failures" -eq 0 ] && echo "4 passed, 0 failed" || exit 1

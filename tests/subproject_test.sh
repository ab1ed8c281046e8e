#!/usr/bin/env bash
# The library built from the sources inside another project, as FetchContent
# or add_subdirectory builds it: configures and builds tests/subproject, and
# checks that the library alone came along (none of our programs, tests or
# install rules, and none of our compile options on the project's own
# code), that the version comes from the public header and not from the
# command line, and that the project's app writes what yvts writes.
# usage: subproject_test.sh SOURCE_DIR CXX YVTS
set -euo pipefail
source=$1 cxx=$2 yvts=$3
here=$(cd "$(dirname "$0")" && pwd)
cmake=${CMAKE:-cmake} ctest=${CTEST:-ctest}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build=$work/build
"$cmake" -S "$here/subproject" -B "$build" -DYVTS_SOURCE_DIR="$source" \
  -DCMAKE_CXX_COMPILER="$cxx" >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
"$cmake" --build "$build" -j 4 >"$work/build.log" || { cat "$work/build.log"; exit 1; }

passed=0 failed=0
check() {  # description, then a command that succeeds when it holds
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}

tests=$(cd "$build" && "$ctest" -N | sed -n 's/^ *Test *#[0-9]*: *//p')
check "ctest lists the project's own test alone, not: ${tests//$'\n'/ }" [ "$tests" = app_version ]
# By name: were our tests to come along, this one among them would run again.
check "the project's test passes" \
  "$ctest" --test-dir "$build" -R '^app_version$' --no-tests=error --output-on-failure -Q

programs=$(find "$build" -type f \( -name yvts -o -name glyphchart \) -perm -u+x)
check "no program of ours is built: $programs" [ -z "$programs" ]

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
installed=$(cd "$work/prefix" && find . -type f -o -type l | sort)
check "the install holds the project's app alone, not: ${installed//$'\n'/ }" [ "$installed" = ./bin/app ]

# Our options on our sources, none on the project's; no version from the
# command line.
flags_ok() {
  python3 - "$build/compile_commands.json" "$source/src/" <<'PY'
import json, sys
ok = True
for entry in json.load(open(sys.argv[1])):
    command, name = entry["command"], entry["file"]
    ours = name.startswith(sys.argv[2])
    if ("-Wpedantic" in command) != ours:
        print(f"{name}: -Wpedantic {'missing' if ours else 'passed on'}")
        ok = False
    if "YVTS_VERSION" in command:
        print(f"{name}: the version given on the command line")
        ok = False
sys.exit(0 if ok else 1)
PY
}
check "compile options per target" flags_ok

same_output() {  # words...: the app and yvts write the same bytes
  "$yvts" "$@" </dev/null >"$work/want" 2>&1 || true
  "$build/app" yvts "$@" </dev/null >"$work/got" 2>&1 || true
  cmp -s "$work/want" "$work/got"
}
check "app yvts --version" same_output --version
check "app yvts han-geul phyo-si-doen-da" same_output han-geul phyo-si-doen-da
check "app yvts -utf8 -natural hangukeun" same_output -utf8 -natural hangukeun

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]

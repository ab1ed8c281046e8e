#!/usr/bin/env bash
# The installed library, used from outside: installs the build into a fresh
# prefix, builds the project in tests/find_package against it (with CMake's
# find_package, or with the flags pkg-config gives), and checks that its
# app writes what the programs write, byte for byte, with the same status.
# usage: find_package_test.sh find_package|pkg-config BUILD_DIR CXX YVTS GLYPHCHART
# Exits with 77 (skipped) when pkg-config is asked for and missing.
set -euo pipefail
way=$1 build=$2 cxx=$3 yvts=$4 glyphchart=$5
here=$(cd "$(dirname "$0")" && pwd)
if [ "$way" = pkg-config ] && ! command -v pkg-config >/dev/null; then
  echo "pkg-config is missing"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"${CMAKE:-cmake}" --install "$build" --prefix "$work/prefix" >/dev/null
case $way in
  find_package)
    "${CMAKE:-cmake}" -S "$here/find_package" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" \
      -DCMAKE_CXX_COMPILER="$cxx" >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
    "${CMAKE:-cmake}" --build "$work/build" >"$work/build.log" || { cat "$work/build.log"; exit 1; }
    app=$work/build/app
    ;;
  pkg-config)
    pc=$(find "$work/prefix" -name yvts.pc)
    # shellcheck disable=SC2046  # the flags are meant to be split
    "$cxx" -std=c++20 "$here/find_package/main.cpp" \
      $(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs yvts) -o "$work/app"
    app=$work/app
    ;;
  *)
    echo "usage: $0 find_package|pkg-config BUILD_DIR CXX YVTS GLYPHCHART" >&2
    exit 2
    ;;
esac

printf '%s\n' '//optthru' '//delim +' 'han+geul SEOUL Seoul HanGeul' '//capoff' \
  'KOREA <ks:b0a1> *ng [not romanized] bu-bun-i' '   //yvon <<' '<<phyo-si-doen-da' \
  >"$work/lines"
printf '%s\n' '안녕하세요 han-geul' '漢字 text' >"$work/hangul"
head -c 8000 /dev/zero | tr '\0' a >"$work/too-long"

passed=0 failed=0
check() {  # input program words...
  local input=$1 program=$2 want=0 got=0
  shift 2
  local real=$yvts
  [ "$program" = glyphchart ] && real=$glyphchart
  "$real" "$@" <"$input" >"$work/want.out" 2>"$work/want.err" || want=$?
  "$app" "$program" "$@" <"$input" >"$work/got.out" 2>"$work/got.err" || got=$?
  if [ "$want" = "$got" ] && cmp -s "$work/want.out" "$work/got.out" &&
    cmp -s "$work/want.err" "$work/got.err"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $program $* < ${input##*/}: status $got, expected $want"
    diff "$work/want.err" "$work/got.err" | head -5 || true
    cmp "$work/want.out" "$work/got.out" || true
  fi
}
check /dev/null yvts han-geul phyo-si-doen-da
check "$work/lines" yvts
check "$work/lines" yvts -debug2 -debug1
check "$work/hangul" yvts -utf8
check /dev/null yvts -utf8 -width=40 'han-geul 한글'
check /dev/null yvts -bogus
check /dev/null yvts '-?'
check /dev/null yvts --version
check "$work/too-long" yvts
check /dev/null glyphchart
check /dev/null glyphchart -utf8 -width=1000
check /dev/null glyphchart -width=x
echo "$way: $passed passed, $failed failed"
[ "$failed" = 0 ]

#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a user gets there:
# the programs, the man pages, the documents and the completion, which
# completion_test.sh then checks as installed.
# Usage: install_test.sh BUILD_DIR PREFIX SOURCE_DIR
set -u
build=$1 prefix=$2 source=$3
rm -rf "$prefix"
"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null || exit 1
passed=0
failed=0
for file in bin/yvts bin/glyphchart share/man/man1/yvts.1 share/man/man1/glyphchart.1 \
  share/bash-completion/completions/yvts share/bash-completion/completions/glyphchart \
  share/doc/yvts/README.md share/doc/yvts/copyright lib/libyvts.a include/yvts/yvts.h \
  lib/cmake/yvts/yvts-config.cmake lib/cmake/yvts/yvts-config-version.cmake \
  lib/cmake/yvts/yvts-targets.cmake lib/pkgconfig/yvts.pc; do
  if [ -f "$prefix/$file" ]; then
    passed=$((passed + 1))
  else
    echo "not installed: $file"
    failed=$((failed + 1))
  fi
done
if cmp -s "$source/LICENSE" "$prefix/share/doc/yvts/copyright"; then
  passed=$((passed + 1))
else
  echo "share/doc/yvts/copyright is not the LICENSE"
  failed=$((failed + 1))
fi
if [ "$("$prefix/bin/yvts" --version)" = "$("$build/yvts" --version)" ]; then
  passed=$((passed + 1))
else
  echo "the installed yvts does not run"
  failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
[ $failed -eq 0 ] || exit 1
bash "$source/tests/completion_test.sh" "$prefix/share/bash-completion/completions/yvts" \
  "$prefix/share/bash-completion/completions/glyphchart"

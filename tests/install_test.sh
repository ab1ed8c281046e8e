#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a user gets there:
# the programs, the man pages, the documents and the completion, which
# completion_test.sh then checks as installed, and the library; and that
# what only a Debian package has is left out.
# Usage: install_test.sh BUILD_DIR PREFIX SOURCE_DIR
set -u
build=$1 prefix=$2 source=$3
rm -rf "$prefix"
"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null || exit 1
passed=0
failed=0
# The library's folder: lib, or lib/<architecture> on Debian.
libdir=$(cd "$prefix" && dirname "$(find lib -name libyvts.a | head -1)")
for file in bin/yvts bin/glyphchart share/man/man1/yvts.1.gz share/man/man1/glyphchart.1.gz \
  share/bash-completion/completions/yvts share/bash-completion/completions/glyphchart \
  share/doc/yvts/README.md share/doc/yvts/copyright share/doc/yvts/docs/natural.md \
  share/doc/yvts/docs/rr.md share/doc/yvts/docs/chart.png share/doc/yvts/docs/web.png \
  "$libdir/libyvts.a" include/yvts/yvts.h "$libdir/cmake/yvts/yvts-config.cmake" \
  "$libdir/cmake/yvts/yvts-config-version.cmake" "$libdir/cmake/yvts/yvts-targets.cmake" \
  "$libdir/pkgconfig/yvts.pc"; do
  if [ -f "$prefix/$file" ]; then
    passed=$((passed + 1))
  else
    echo "not installed: $file"
    failed=$((failed + 1))
  fi
done
for file in share/doc/yvts/changelog.Debian.gz share/doc/libyvts-dev share/lintian; do
  if [ -e "$prefix/$file" ]; then
    echo "installed, though only the Debian packages have it: $file"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done
if cmp -s "$source/packaging/copyright" "$prefix/share/doc/yvts/copyright"; then
  passed=$((passed + 1))
else
  echo "share/doc/yvts/copyright is not packaging/copyright"
  failed=$((failed + 1))
fi
# Every link of the installed README leads to a file installed beside it.
for link in $(grep -o '](\([^)]*\))' "$prefix/share/doc/yvts/README.md" | sed 's/^](//; s/)$//' |
  grep -v '^[a-z]*:' | sort -u); do
  if [ -f "$prefix/share/doc/yvts/${link%%#*}" ]; then
    passed=$((passed + 1))
  else
    echo "the README links to $link, which is not installed"
    failed=$((failed + 1))
  fi
done
for page in yvts glyphchart; do
  if gzip -dc "$prefix/share/man/man1/$page.1.gz" | cmp -s - "$source/man/$page.1"; then
    passed=$((passed + 1))
  else
    echo "share/man/man1/$page.1.gz is not man/$page.1"
    failed=$((failed + 1))
  fi
done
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

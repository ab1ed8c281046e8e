#!/usr/bin/env bash
# The folders of src/ are layers, each built only on those before it:
# a file may include headers of its own folder and of the folders below,
# never of one above. Reads every #include "folder/..." of src/ and fails
# on one that reaches up, or on a folder missing from the order.
#
#   tests/layering_test.sh SOURCE_DIR
set -euo pipefail
src=${1:?source directory}/src

# From the bottom up.
order=(io encoding text data model lattice settings terminal export band reader keys natural rr latin converter chart api)

rank() {
  local i
  for i in "${!order[@]}"; do
    [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

status=0
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  [ "$(rank "$folder")" -ge 0 ] || { echo "layering: src/$folder is not in the order"; status=1; }
done
while IFS= read -r -d '' file; do
  relative=${file#"$src"/}
  folder=${relative%%/*}
  own=$(rank "$folder")
  while IFS= read -r line; do
    included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$line")
    [ "$included" = "$line" ] && continue
    theirs=$(rank "$included")
    if [ "$theirs" -lt 0 ] || [ "$theirs" -gt "$own" ]; then
      echo "layering: src/$relative includes $included, above $folder: $line"
      status=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
[ $status -eq 0 ] && echo "layering: every include of src/ looks down"
exit $status

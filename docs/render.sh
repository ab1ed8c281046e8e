#!/usr/bin/env bash
# Draws docs/chart.png (the first bands of the glyph chart) and
# docs/sample.png (a line of yvts output) from the release build, and
# docs/hello.png as the README says: yvts -svg drawn by rsvg-convert.
#
# The font is Noto Sans Mono CJK JP, whose Latin letters are exactly half as
# wide as its CJK characters, so the glyphs line up as on a terminal.
# pango-view draws the text: it finds that face through fontconfig, whereas
# ImageMagick's convert takes the first face of the font collection file,
# which is the proportional Noto Sans CJK JP.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
dpkg -s fonts-noto-cjk >/dev/null 2>&1 || need+=(fonts-noto-cjk)
command -v pango-view >/dev/null || need+=(pango1.0-tools)
command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

cmake --preset release >/dev/null
cmake --build --preset release --target yvts glyphchart >/dev/null
bin=build/release

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# render TEXT PNG SIZE: the text on white, SIZE pixels a character cell,
# half of that a column.
render() {
  pango-view -q --font="Noto Sans Mono CJK JP $3" --pixels --language=ja \
    --hinting=full --hint-metrics=on --margin=16 --background=white --foreground=black \
    -o "$2" "$1"
}

# The first five bands; every band ends with an empty line, the last one's
# is left out.
"$bin/glyphchart" -utf8 > "$work/chart.out"
awk -v bands=5 '/^$/ && ++n == bands { exit } { print }' "$work/chart.out" > "$work/chart.txt"
render "$work/chart.txt" docs/chart.png 16

echo '안녕하세요 han-geul phyo-si-doen-da' | "$bin/yvts" -utf8 | sed '${/^$/d}' > "$work/sample.txt"
render "$work/sample.txt" docs/sample.png 24

"$bin/yvts" -svg 안녕하세요 | rsvg-convert > docs/hello.png

ls -l docs/chart.png docs/sample.png docs/hello.png

#!/usr/bin/env bash
# Re-runs scripts/gen-icons on the installed package into the build folder and
# fails on any difference from the committed kavrinicons.h, so the glyph table
# cannot drift from the fonts; then checks that a package outside 2.1.x is
# refused.
#   check-gen-icons.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src="$1"
work="$2"
pkg="$src/node_modules/@phosphor-icons/web"
rm -rf "$work"
mkdir -p "$work"

node "$src/scripts/gen-icons" --out "$work/kavrinicons.h"
diff -u "$src/kavrin/kavrinicons.h" "$work/kavrinicons.h"

for version in 2.0.9 2.2.0 3.1.0 2.1; do
  fake="$work/pkg-$version"
  mkdir -p "$fake"
  ln -s "$pkg/src" "$fake/src"
  printf '{"name": "@phosphor-icons/web", "version": "%s"}\n' "$version" > "$fake/package.json"
  if node "$src/scripts/gen-icons" --package "$fake" --out "$work/refused.h" 2> "$work/err-$version"; then
    echo "gen-icons accepted @phosphor-icons/web $version" >&2
    exit 1
  fi
  grep -q "is not a 2.1.x release" "$work/err-$version"
  [ ! -e "$work/refused.h" ]
done
echo "kavrinicons.h matches @phosphor-icons/web $(node -p "require('$pkg/package.json').version")"

#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the program, the desktop entry and
# the icon land in the folders desktops read, the entry passes
# desktop-file-validate and names the installed program and icon.
set -euo pipefail
build=${1:?usage: install_tree.sh BUILD_DIR}
command -v desktop-file-validate >/dev/null || {
  echo "skipped: desktop-file-validate missing (Debian package desktop-file-utils)"
  exit 77
}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }
entry=$prefix/share/applications/inscribed-angle.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/inscribed-angle.svg
value() { sed -n "s/^$1=//p" "$entry"; }

check "program installed and executable" '[[ -x $prefix/bin/inscribed-angle ]]'
check "desktop entry installed" '[[ -f $entry ]]'
check "desktop-file-validate accepts the entry" 'desktop-file-validate "$entry"'
check "entry starts the installed program" '[[ -x $prefix/bin/$(value Exec) ]]'
check "entry names the installed icon" '[[ $(value Icon) == inscribed-angle && -f $icon ]]'
check "icon is an SVG picture" '[[ $(file -b "$icon") == SVG* ]]'
check "entry is an application in Education and Math" \
  '[[ $(value Type) == Application && $(value Categories) == "Education;Math;" ]]'
check "entry is named 円周角の定理, also in Japanese" \
  '[[ $(value Name) == 円周角の定理 && $(value "Name\[ja\]") == 円周角の定理 ]]'
check "entry has a Japanese and an English comment" \
  '[[ -n $(value Comment) && $(value "Comment\[ja\]") == *円周角* ]]'
check "entry does not ask for a terminal" '[[ $(value Terminal) == false ]]'
exit "$fail"

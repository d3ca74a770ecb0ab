#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the program, the desktop entry and
# the icon land in the folders desktops read, the entry passes
# desktop-file-validate and names the installed program and icon. The
# program starts without the printing libraries and finds the print module
# where it is installed: the print module test, built with the program's own
# loader, is run from beside the installed program.
set -euo pipefail
build=${1:?usage: install_tree.sh BUILD_DIR PRINT_MODULE_TEST}
module_test=${2:?usage: install_tree.sh BUILD_DIR PRINT_MODULE_TEST}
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

mapfile -t modules < <(find "$prefix" -name inscribed-angle-print.so)
check "print module installed once, in a folder of its own under the library folder" \
  '[[ ${#modules[@]} == 1 && ${modules[0]} == "$prefix"/lib*/inscribed-angle/inscribed-angle-print.so ]]'
check "program does not load the printing libraries at start" \
  '! ldd "$prefix/bin/inscribed-angle" | grep -qE "libQt6PrintSupport|libcups"'
check "all libraries of the print module found" '! ldd "${modules[0]}" | grep -q "not found"'
cp "$module_test" "$prefix/bin/"
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false' XDG_RUNTIME_DIR=$prefix/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
check "beside the installed program the print module is found, loaded and prints" \
  '"$prefix/bin/$(basename "$module_test")" >"$prefix/module_test.log" 2>&1 || { cat "$prefix/module_test.log"; false; }'
exit "$fail"

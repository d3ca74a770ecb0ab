#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the program, the desktop entry,
# the AppStream metainfo and the icon land in the folders desktops and
# software centres read, the entry passes desktop-file-validate and names the
# installed program and icon, the metainfo passes appstreamcli and describes
# that entry, and the manual pages are there. The
# program starts without the printing libraries and finds the print module
# where it is installed: the print module test, built with the program's own
# loader, is run from beside the installed program.
set -euo pipefail
build=${1:?usage: install_tree.sh BUILD_DIR PRINT_MODULE_TEST}
module_test=${2:?usage: install_tree.sh BUILD_DIR PRINT_MODULE_TEST}
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || {
    echo "skipped: $tool missing (Debian packages desktop-file-utils, appstream)"
    exit 77
  }
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }
id=org.inscribed_angle.InscribedAngle
entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
icon=$prefix/share/icons/hicolor/scalable/apps/inscribed-angle.svg
# A key of the [Desktop Entry] group; the actions' groups have keys of the same names.
value() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$entry"; }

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

check "metainfo installed" '[[ -f $metainfo ]]'
check "appstreamcli accepts the metainfo" \
  'appstreamcli validate --no-net --explain "$metainfo" >"$prefix/appstream.log" 2>&1 || { cat "$prefix/appstream.log"; false; }'
check "metainfo has the id of the entry and launches it" \
  'grep -qx "  <id>$id</id>" "$metainfo" && grep -q ">$id.desktop</launchable>" "$metainfo"'
check "metainfo provides the installed program" \
  'grep -q "<binary>$(value Exec)</binary>" "$metainfo"'
for page in man1/inscribed-angle.1.gz ja/man1/inscribed-angle.1.gz; do
  check "manual page $page" '[[ $(gzip -dc "$prefix/share/man/$page" | head -n 2) == *".TH INSCRIBED-ANGLE 1 "* ]]'
done
check "licence installed" '[[ -f $prefix/share/doc/inscribed-angle/copyright ]]'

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

#!/usr/bin/env bash
# Builds the Debian package, inspects it and has Debian's own checkers judge
# it (lintian, appstreamcli, desktop-file-validate, hardening-check: any error
# or warning fails), installs it with apt-get as a school's technician would,
# starts the installed program offscreen, and removes it again. It changes the system, so it runs only as root in CI.
# The print module test, built with the program's own loader, is run from
# beside the program in the unpacked package, where it must find the module.
set -euo pipefail
build=${1:?usage: deb_package.sh BUILD_DIR PRINT_MODULE_TEST}
module_test=${2:?usage: deb_package.sh BUILD_DIR PRINT_MODULE_TEST}
if [[ $(id -u) -ne 0 || "${CI:-}" != true ]]; then
  echo "skipped: installs a package system-wide, so runs only as root with CI=true"
  exit 77
fi
for tool in cpack dpkg-deb dpkg-shlibdeps apt-get desktop-file-validate file timeout readelf \
            lintian appstreamcli hardening-check; do
  command -v "$tool" >/dev/null || { echo "FAIL: missing $tool"; exit 1; }
done

work=$(mktemp -d)
installed_here=0
cleanup() {
  if ((installed_here)) && dpkg-query -W -f='${Status}' inscribed-angle 2>/dev/null | grep -q installed; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -q inscribed-angle >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }
id=org.inscribed_angle.InscribedAngle
entry=/usr/share/applications/$id.desktop
metainfo=/usr/share/metainfo/$id.metainfo.xml
doc=/usr/share/doc/inscribed-angle
files=(/usr/bin/inscribed-angle "$entry" "$metainfo"
       /usr/share/icons/hicolor/scalable/apps/inscribed-angle.svg
       /usr/share/man/man1/inscribed-angle.1.gz /usr/share/man/ja/man1/inscribed-angle.1.gz
       "$doc/copyright" "$doc/changelog.gz")

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || {
  echo "FAIL: cpack"; cat "$work/cpack.log"; exit 1
}
debs=("$work"/out/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { echo "FAIL: not exactly one .deb"; exit 1; }
deb=${debs[0]}
echo "built $(basename "$deb")"

dpkg-deb -I "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libcups2 qt6-qpa-plugins \
            fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n; do
  check "depends on $need" '[[ ", $depends," == *", $need"[\ ,]* ]]'
done
check "package name" '[[ $(dpkg-deb -f "$deb" Package) == inscribed-angle ]]'
check "section education" '[[ $(dpkg-deb -f "$deb" Section) == education ]]'
check "maintainer is the project, with an address" \
  '[[ $(dpkg-deb -f "$deb" Maintainer) == "inscribed-angle "*" <"*@*">" ]]'
check "recommends qt6-wayland" '[[ $(dpkg-deb -f "$deb" Recommends) == *qt6-wayland* ]]'
check "description" '[[ -n $(dpkg-deb -f "$deb" Description) ]]'

dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's/^\.//' >"$work/contents"
for f in "${files[@]}"; do check "package holds $f" 'grep -qx "$f" "$work/contents"'; done
# The print module, in a folder of its own under the library folder.
module=$(grep -m 1 -x '/usr/lib[^ ]*/inscribed-angle/inscribed-angle-print.so' "$work/contents" || true)
check "package holds the print module" '[[ -n $module ]]'
((fail == 0)) || exit 1
files+=("$module")
mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
# What Debian's checkers say is shown whole; errors and warnings fail.
check "lintian finds no error and no warning" \
  'lintian --info --pedantic --fail-on error,warning "$deb" | tee "$work/lintian.log"'
check "packaged entry is valid" 'desktop-file-validate "$work/tree$entry"'
check "appstreamcli accepts the packaged metainfo" \
  'appstreamcli validate --no-net --explain "$work/tree$metainfo"'
check "packaged licence is machine-readable" \
  '[[ $(head -n 1 "$work/tree$doc/copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]]'
check "packaged changelog names this version" \
  '[[ $(gzip -dc "$work/tree$doc/changelog.gz" | head -n 1) == "inscribed-angle ($(dpkg-deb -f "$deb" Version)) "* ]]'
# Control flow protection is not asked for: a program is marked with it only
# when every object linked in is, and Debian 12's C library start files are
# not (no program of Debian 12 passes that check).
for elf in /usr/bin/inscribed-angle "$module"; do
  check "$(basename "$elf") is hardened" 'hardening-check --nocfprotection "$work/tree$elf"'
done
check "packaged program is stripped" '[[ $(file -b "$work/tree/usr/bin/inscribed-angle") == *", stripped"* ]]'
check "packaged print module is stripped" '[[ $(file -b "$work/tree$module") == *", stripped"* ]]'
check "packaged program does not load the printing libraries at start" \
  '! readelf -d "$work/tree/usr/bin/inscribed-angle" | grep -qE "libQt6PrintSupport|libcups"'
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false' XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
cp "$module_test" "$work/tree/usr/bin/"
check "beside the packaged program the print module is found, loaded and prints" \
  '"$work/tree/usr/bin/$(basename "$module_test")" >"$work/module_test.log" 2>&1 || { cat "$work/module_test.log"; false; }'
((fail == 0)) || exit 1

installed_here=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/install.log" 2>&1 || {
  echo "FAIL: apt-get install"; cat "$work/install.log"; exit 1
}
check "dpkg lists the package as installed" \
  '[[ $(dpkg-query -W -f="\${Status}" inscribed-angle) == "install ok installed" ]]'
for f in "${files[@]}"; do check "installed $f" '[[ -f $f ]]'; done
check "appstreamcli accepts the installed metainfo" 'appstreamcli validate --no-net "$metainfo"'
check "all libraries of the installed program found" '! ldd /usr/bin/inscribed-angle | grep -q "not found"'
check "all libraries of the installed print module found" '! ldd "$module" | grep -q "not found"'

check "installed program opens and paints its window" \
  'INSCRIBED_EXIT_AFTER_FIRST_PAINT=1 timeout 60 /usr/bin/inscribed-angle >"$work/run.log" 2>&1'
# Left alone, it keeps running until told to stop (timeout's 124).
check "installed program keeps running" \
  '(timeout 3 /usr/bin/inscribed-angle >>"$work/run.log" 2>&1; [[ $? == 124 ]])'

DEBIAN_FRONTEND=noninteractive apt-get remove -y -q inscribed-angle >"$work/remove.log" 2>&1 || {
  echo "FAIL: apt-get remove"; cat "$work/remove.log"; exit 1
}
installed_here=0
check "dpkg no longer knows the package" \
  '! dpkg-query -W -f="\${Status}" inscribed-angle 2>/dev/null | grep -q "installed\|config-files"'
for f in "${files[@]}"; do check "removed $f" '[[ ! -e $f ]]'; done
((fail)) && cat "$work/run.log"
exit "$fail"

#!/usr/bin/env bash
# The game as a player gets it, from a scratch root and never from the build tree:
#   stage: `cmake --install` staged with DESTDIR (what `make install` does under a prefix);
#   deb:   the Debian package of `make package`, unpacked with dpkg -x.
# The menu entry and the AppStream file must pass Debian's validators, the root must run after it
# is moved elsewhere, and the installed program must read its own assets (a version written into
# the installed settings is the one it prints) and save under the XDG data folder.
set -euo pipefail
mode="$1" build="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL ($mode): $*"; exit 1; }

case "$mode" in
  stage)
    DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
    ;;
  deb)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
      { cat "$tmp/cpack.log"; fail "cpack failed"; }
    deb=$(find "$tmp/pkg" -maxdepth 1 -name "eggfarm_*.deb" -print -quit)
    [ -n "$deb" ] || fail "no eggfarm_*.deb in $tmp/pkg"
    [ "$(dpkg-deb -f "$deb" Package)" = eggfarm ] || fail "package name is not eggfarm"
    dpkg -x "$deb" "$tmp/root" || fail "dpkg -x failed"
    # Every library the shipped program loads comes from a package it depends on.
    depends=$(dpkg-deb -f "$deb" Depends)
    grep -qw fonts-nanum <<<"$depends" || fail "the package does not depend on fonts-nanum: $depends"
    libs=$(readelf -d "$tmp/root/usr/bin/eggfarm" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [ -n "$libs" ] || fail "readelf found no library in the shipped program"
    # libcurl is opened at the first download rather than linked: its package is named by hand.
    for lib in $libs libcurl.so.4; do
      path=$(ldconfig -p | awk -v l="$lib" '$1 == l && !found { print $NF; found = 1 }')
      [ -n "$path" ] || fail "$lib is not on this machine"
      real=$(readlink -f "$path")
      pkg=$(dpkg -S "*/$(basename "$(dirname "$real")")/$(basename "$real")" | awk -F: 'NR == 1 { print $1 }')
      [ -n "$pkg" ] || fail "no package holds $real"
      grep -qw -- "$pkg" <<<"$depends" || fail "$lib comes from $pkg, which the package does not depend on: $depends"
    done
    ;;
  *) fail "unknown mode" ;;
esac

r="$tmp/root/usr"
for f in bin/eggfarm share/eggfarm/Data/Settings.json share/applications/eggfarm.desktop \
         share/metainfo/com.eggfarm.game.metainfo.xml share/icons/hicolor/scalable/apps/eggfarm.svg; do
  [ -e "$r/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256; do
  png="$r/share/icons/hicolor/${size}x${size}/apps/eggfarm.png"
  [ -s "$png" ] || fail "no ${size}x${size} icon"
  # The PNG header's width and height (big-endian at bytes 16 and 20).
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done
[ -z "$(find "$r/share/eggfarm" -name '*.py')" ] || fail "the art generators' Python files were installed"

desktop-file-validate "$r/share/applications/eggfarm.desktop" || fail "desktop-file-validate refused the menu entry"
grep -qx 'Name=달걀 농장' "$r/share/applications/eggfarm.desktop" || fail "the menu entry is not named 달걀 농장"
appstreamcli validate --no-net "$r/share/metainfo/com.eggfarm.game.metainfo.xml" ||
  fail "appstreamcli refused the metainfo"

# Moved to another root, as a package unpacked anywhere would be.
mv "$tmp/root" "$tmp/elsewhere"
r="$tmp/elsewhere/usr"
sed -i 's/"version": "[^"]*"/"version": "9.8.7"/' "$r/share/eggfarm/Data/Settings.json"
home="$tmp/home"
mkdir -p "$home"
run() { (cd / && env -u EGGFARM_ASSETS -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" "$r/bin/eggfarm" "$@"); }

[ "$(run --version)" = 9.8.7 ] || fail "--version did not read the installed settings: $(run --version 2>&1)"
run --headless --scene game --frames 90 --now 2026-12-22T10:00:00 --seed 2 || fail "a headless run exited $?"
[ -s "$home/.local/share/eggfarm/save/saves.db" ] || fail "no save under ~/.local/share/eggfarm/save"
run --dump-saves | grep -xF "$(printf 'Cost\tCostGold\tlong\t200')" >/dev/null || fail "the saved gold is not 200"
echo "ok ($mode)"

#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed game as a desktop would see it:
# the files in their places, the desktop entry and metadata valid, and the game running headless from
# another working folder on the assets installed beside it.
# usage: install_test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
app_id=farm.dalvony.DalvonyFarm
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "cmake --install"
  exit 1
}

for file in bin/dalvony share/dalvony/scene share/applications/$app_id.desktop \
  share/metainfo/$app_id.metainfo.xml share/man/man6/dalvony.6; do
  [[ -e $prefix/$file ]] || fail "$file is not installed"
done
for size in 16 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $icon: $(file -b "$icon")"
done

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
# The man page formats without warnings.
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/dalvony.6" 2>&1 >/dev/null | grep . &&
  fail "man page warnings"

# From a working folder that holds nothing of the game, with no display and no source tree to fall back on.
mkdir -p "$work/elsewhere" "$work/empty"
cd "$work/elsewhere"
env -u DISPLAY -u WAYLAND_DISPLAY -u DALVONY_ASSETS_DIR "$prefix/bin/dalvony" --headless --frames 5 \
  --data "$work/data" 2>"$work/run.log"
status=$?
[[ $status -eq 0 ]] || fail "installed game exited with $status"
grep -q "assets from $prefix/share/dalvony" "$work/run.log" || fail "installed game did not use the installed assets"
grep -q "\[error\]" "$work/run.log" && fail "installed game logged errors"
[[ -s $work/data/dalvony.log ]] || fail "no log file in the data folder"
(( failures )) && cat "$work/run.log" >&2

# The environment still names another assets folder.
DALVONY_ASSETS_DIR=$work/empty "$prefix/bin/dalvony" --headless --frames 1 --data "$work/data2" >/dev/null 2>"$work/override.log"
grep -q "asset missing: $work/empty/" "$work/override.log" || fail "DALVONY_ASSETS_DIR did not override"

exit $((failures > 0))

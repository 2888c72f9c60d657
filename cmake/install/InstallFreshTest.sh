#!/bin/sh
# `make install` and `make uninstall` as the README gives them, from a build
# folder that does not exist yet: the install builds everything it copies (the
# program, the desktop entry's template, the samples), and the uninstall leaves
# the prefix exactly as it was.
# The fresh build folder sits in the source folder beside the usual one, where
# git ignores build folders, and goes at the end.
# Usage: InstallFreshTest.sh <source folder>
# A whole build of the program from nothing takes as long as a build: it runs
# where TICKORA_INSTALL_FRESH_TEST=1 (the release check, or by hand), and says
# it was skipped elsewhere.
set -eu
if [ "${TICKORA_INSTALL_FRESH_TEST:-0}" != 1 ]; then
  echo "SKIPPED: set TICKORA_INSTALL_FRESH_TEST=1 to build, install and uninstall from a fresh build folder"
  exit 77
fi
for tool in make update-desktop-database update-mime-database; do
  command -v "$tool" > /dev/null || { echo "SKIPPED: $tool is missing (scripts/install-deps.sh installs it)"; exit 77; }
done
source=$1
fresh=$(mktemp -d "$source/build-install-test-XXXXXX")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tickora-install-fresh-XXXXXX")
trap 'rm -rf "$fresh" "$scratch"' EXIT
rmdir "$fresh"  # the install makes it, as it would the usual build folder
prefix="$scratch/prefix"
mkdir -p "$prefix/share"
echo keep > "$prefix/share/other.txt"

fail() { echo "FAIL: $*" >&2; exit 1; }
snapshot() {
  (cd "$prefix" && find . -print | LC_ALL=C sort | while read -r p; do
    if [ -f "$p" ]; then echo "$p $(sha256sum < "$p" | cut -c1-16)"; else echo "$p"; fi
  done)
}
snapshot > "$scratch/before"

make -s -C "$source" install PREFIX="$prefix" INSTALL_BUILD="$fresh" JOBS="${TICKORA_INSTALL_TEST_JOBS:-4}" \
  > "$scratch/install.log" 2>&1 || { tail -n 40 "$scratch/install.log"; fail "make install from a fresh build folder"; }
[ -x "$prefix/bin/tickora" ] || fail "no program"
[ -f "$prefix/share/applications/tickora.desktop" ] || fail "no desktop entry"
[ -f "$prefix/share/tickora/sounds/timerSound_bip.aif" ] || fail "no samples"

make -s -C "$source" uninstall PREFIX="$prefix" > "$scratch/uninstall.log" 2>&1 \
  || { cat "$scratch/uninstall.log"; fail "make uninstall"; }
snapshot > "$scratch/after"
diff "$scratch/before" "$scratch/after" || fail "make uninstall left the prefix changed"
echo "made, installed and uninstalled from a fresh build folder"

#!/bin/sh
# The install as `make install PREFIX=<folder>` runs it, into a scratch folder
# that already holds another program's desktop entry: afterwards the desktop's
# tools name Tickora for tickora:// links and .zef files and the entry is valid;
# the uninstall then leaves the folder exactly as it was, the other program's
# entry and its database included.
# Prefixes the desktop entry cannot carry are refused, by `make install` and by
# the install itself, before anything is copied or any command in them runs.
# Usage: InstallTest.sh <build folder> <folder of Uninstall.cmake> <source folder>
set -eu
for tool in xdg-mime update-desktop-database update-mime-database desktop-file-validate; do
  command -v "$tool" > /dev/null || { echo "SKIPPED: $tool is missing (scripts/install-deps.sh installs it)"; exit 77; }
done
build=$1
scripts=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tickora-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

fail() { echo "FAIL: $*" >&2; exit 1; }
# Every path of the prefix with, for files, its checksum.
snapshot() {
  (cd "$prefix" && find . -print | LC_ALL=C sort | while read -r p; do
    if [ -f "$p" ]; then echo "$p $(sha256sum < "$p" | cut -c1-16)"; else echo "$p"; fi
  done)
}

source=$3
tab=$(printf '\t')
for hostile in "$scratch/x\`touch $scratch/ran\`" "$scratch/a;b" "$scratch/[a]" "$scratch/a${tab}b" "$scratch/a*"; do
  mkdir -p "$hostile"
  make -s -C "$source" install PREFIX="$hostile" > "$scratch/refused.log" 2>&1 && fail "make install took $hostile"
  grep -q "cannot be installed" "$scratch/refused.log" || { cat "$scratch/refused.log"; fail "no reason for $hostile"; }
  cmake --install "$build" --prefix "$hostile" > "$scratch/refused.log" 2>&1 && fail "the install took $hostile"
  [ -z "$(ls -A "$hostile")" ] || fail "something was copied into $hostile"
  [ ! -e "$scratch/ran" ] || fail "a command in the prefix ran"
  rmdir "$hostile"
done

# A relative prefix is checked as the full path it names: below a folder named
# "c[12]", whose name the scripts' globs would read as a pattern matching the
# sibling "c1", the install and the uninstall refuse it and leave the sibling's
# files alone.
mkdir -p "$scratch/c[12]/rel/share/tickora" "$scratch/c[12]/rel/share/mime/packages" "$scratch/c1/rel/share/mime"
echo "file share/tickora/installed-files.txt" > "$scratch/c[12]/rel/share/tickora/installed-files.txt"
echo sibling > "$scratch/c1/rel/share/mime/keep.txt"
(cd "$scratch/c[12]" && cmake --install "$build" --prefix rel > "$scratch/refused.log" 2>&1) \
  && fail "the install took a relative prefix below c[12]"
grep -q "cannot be installed" "$scratch/refused.log" || { cat "$scratch/refused.log"; fail "no reason for rel"; }
[ ! -e "$scratch/c[12]/rel/bin" ] || fail "something was copied below c[12]"
(cd "$scratch/c[12]" && cmake -DTICKORA_PREFIX=rel -P "$scripts/Uninstall.cmake" > "$scratch/refused.log" 2>&1) \
  && fail "the uninstall took a relative prefix below c[12]"
(cd "$scratch/c[12]" && TICKORA_INSTALL_PREFIX=rel cmake -P "$scripts/PrefixCheck.cmake" > "$scratch/refused.log" 2>&1) \
  && fail "the prefix check took a relative prefix below c[12]"
[ -f "$scratch/c1/rel/share/mime/keep.txt" ] || fail "the uninstall removed a sibling folder's file"
rm -rf "$scratch/c[12]" "$scratch/c1"

# An install cut short still leaves its record: with share/applications a file,
# the desktop entry cannot be copied and the install fails after copying the
# rest; the uninstall then leaves the prefix exactly as it was.
mkdir -p "$prefix/share"
echo "not a folder" > "$prefix/share/applications"
snapshot > "$scratch/before"
cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" 2>&1 && fail "the install into a broken prefix succeeded"
[ -f "$prefix/share/tickora/installed-files.txt" ] || fail "the failed install left no record"
cmake -DTICKORA_PREFIX="$prefix" -P "$scripts/Uninstall.cmake" > "$scratch/uninstall.log" 2>&1 \
  || { cat "$scratch/uninstall.log"; fail "uninstall after a failed install"; }
snapshot > "$scratch/after"
diff "$scratch/before" "$scratch/after" || fail "the uninstall after a failed install left the folder changed"
rm -rf "$prefix"

mkdir -p "$prefix/share/applications" "$scratch/config" "$scratch/none"
cat > "$prefix/share/applications/other.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Other
Exec=other %u
MimeType=x-scheme-handler/other;
ENTRY
update-desktop-database -q "$prefix/share/applications"
snapshot > "$scratch/before"

cmake --install "$build" --prefix "$prefix" --strip > "$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "install"; }
[ -x "$prefix/bin/tickora" ] || fail "no program in $prefix/bin"
if command -v readelf > /dev/null; then
  readelf -S "$prefix/bin/tickora" | grep -q "\.symtab" && fail "the installed program is not stripped"
fi
grep -q "^Exec=$prefix/bin/tickora %U$" "$prefix/share/applications/tickora.desktop" \
  || fail "the desktop entry's Exec is not the bare path xdg-open can run"
[ -f "$prefix/share/tickora/DefaultPreferences.plist" ] || fail "no resources"
[ -d "$prefix/share/tickora/sounds" ] || fail "no samples"
[ -f "$prefix/share/icons/hicolor/scalable/apps/tickora.svg" ] || fail "no icon"
desktop-file-validate "$prefix/share/applications/tickora.desktop" || fail "the desktop entry is not valid"
grep -q "^Exec=$prefix/bin/tickora --shortcut=Goals$" "$prefix/share/applications/tickora.desktop" \
  || fail "the Goals action does not run the installed program"
grep -q "^Exec=$prefix/bin/tickora tickora://transport/start$" "$prefix/share/applications/tickora.desktop" \
  || fail "the ready-made shortcuts are not among the desktop entry's actions"

ask() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$scratch/none" XDG_CONFIG_HOME="$scratch/config" \
    XDG_CONFIG_DIRS="$scratch/none" HOME="$scratch" xdg-mime query "$@"
}
[ "$(ask default x-scheme-handler/tickora)" = "tickora.desktop" ] || fail "tickora:// links: $(ask default x-scheme-handler/tickora)"
[ "$(ask default application/x-tickora-library)" = "tickora.desktop" ] || fail ".zef files: $(ask default application/x-tickora-library)"
[ "$(ask default x-scheme-handler/other)" = "other.desktop" ] || fail "the other program lost its links"
grep -q "application/x-tickora-library" "$prefix/share/mime/globs2" || fail "no .zef type in the MIME database"

# A second install over the first changes nothing the uninstall cannot undo.
cmake --install "$build" --prefix "$prefix" --strip > "$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "reinstall"; }

cmake -DTICKORA_PREFIX="$prefix" -P "$scripts/Uninstall.cmake" > "$scratch/uninstall.log" 2>&1 \
  || { cat "$scratch/uninstall.log"; fail "uninstall"; }
snapshot > "$scratch/after"
diff "$scratch/before" "$scratch/after" || fail "the uninstall left the folder changed"
echo "installed, found by xdg-mime and uninstalled cleanly"

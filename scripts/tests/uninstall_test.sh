#!/bin/sh
# An install notes the folders it makes; uninstalling removes its files and
# those folders once empty, but no folder that was there before, and none
# that still holds a file of someone else's until that is gone.
#   uninstall_test.sh CHECKOUT
set -eu
CHECKOUT=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
PREFIX="$WORK/opt/varnock tool"
BUILD="$WORK/build"
mkdir -p "$BUILD" "$PREFIX/bin"

# What the install does: note the folders, then write its files and the
# manifest (without a line feed after the last line, as CMake writes it).
note() {
  cmake -DCMAKE_INSTALL_PREFIX="$PREFIX" -DVARNOCK_FOLDER_RECORD="$BUILD/install_folders.txt" \
    "-DVARNOCK_INSTALL_FOLDERS=bin;lib;config/template/Varnock" \
    -P "$CHECKOUT/cmake/NoteInstallFolders.cmake"
}
install_files() {
  note
  mkdir -p "$PREFIX/lib" "$PREFIX/config/template/Varnock"
  : >"$PREFIX/bin/varnock"
  : >"$PREFIX/lib/libvarnock-ui.so"
  : >"$PREFIX/config/template/Varnock/Varnock-Substitutions.xml"
  printf '%s\n%s\n%s' "$PREFIX/bin/varnock" "$PREFIX/lib/libvarnock-ui.so" \
    "$PREFIX/config/template/Varnock/Varnock-Substitutions.xml" >"$BUILD/install_manifest.txt"
}
left() { (cd "$WORK" && find opt | sort | tr '\n' ' '); }

install_files
install_files  # a second install over the first
: >"$PREFIX/lib/mine.so"
sh "$CHECKOUT/scripts/uninstall" "$BUILD"
[ "$(left)" = "opt opt/varnock tool opt/varnock tool/bin opt/varnock tool/lib opt/varnock tool/lib/mine.so " ] ||
  fail "after the first uninstall: $(left)"

rm "$PREFIX/lib/mine.so"
sh "$CHECKOUT/scripts/uninstall" "$BUILD"
[ "$(left)" = "opt opt/varnock tool opt/varnock tool/bin " ] || fail "after the second: $(left)"
[ ! -e "$BUILD/install_folders.txt" ] || fail "the note of the folders stays"
echo "uninstalling removes the files and the folders the install made"

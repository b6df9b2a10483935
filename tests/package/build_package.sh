#!/bin/bash
# Makes the Debian package of the build into a fresh folder.
#   build_package.sh CPACK CPACK_CONFIG OUT_DIR
set -eu
rm -rf "$3"
mkdir -p "$3"
"$1" -G DEB --config "$2" -B "$3" >"$3/cpack.log" 2>&1 || { cat "$3/cpack.log"; exit 1; }
ls "$3"/hoshikaze-kenpo_*.deb

#!/usr/bin/env bash
# Builds the Debian package of the suite: build/package/kvero_*.deb
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/setup.sh"

ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev
build_tree "$ROOT/build/package" Release -DKVERO_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
cd "$ROOT/build/package"
cpack -G DEB >/dev/null
ls "$ROOT"/build/package/kvero_*.deb

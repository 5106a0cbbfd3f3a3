#!/usr/bin/env bash
# Takes the README pictures: each program's main window (and the renamer's
# settings and About windows) on a private Xvfb desktop, saved as docs/*.png.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/setup.sh"

ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth x11-utils openbox
build_tree "$ROOT/build/release" Release -DKVERO_SCREENSHOTS=ON -- \
  shoot_rename shoot_translit shoot_map shoot_mailshade shoot_caseflip

# A made-up home with a few music files, so that the lists show something.
home=$(mktemp -d)
wm= xvfb=
trap 'kill $wm $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
for name in "01 - Кино - Группа крови.mp3" "02 - Кино - Звезда по имени Солнце.mp3" \
            "dj sky - BLUE WAVE (REMIX).mp3" "Мельница - Ночная кобыла.flac" "Сплин - Выхода нет.mp3" \
            "index.htm" "Фото с концерта.jpg"; do
  : > "$home/$name"
done

start_private_desktop 190

mkdir -p "$ROOT/docs"
status=0
for program in rename translit map mailshade caseflip; do
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" DISPLAY=$display \
    QT_QPA_PLATFORM=xcb "$ROOT/build/release/packaging/screenshots/shoot_$program" "$ROOT/docs" || status=1
done
ls "$ROOT/docs"/*.png
exit $status

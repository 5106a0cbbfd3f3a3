#!/usr/bin/env bash
# wayland-session.sh gnome|kde COMMAND...
# Runs COMMAND inside a headless Wayland compositor (GNOME's mutter or KDE's
# kwin_wayland) with Xwayland, on a private D-Bus session whose desktop portal
# belongs to that desktop, with a private home and XDG folders, and exits with
# COMMAND's status. Exits with 77 (skipped) and one line saying why when the
# compositor or Xwayland cannot start here. The session ends after
# KVERO_SESSION_SECONDS (90 unless set) whatever COMMAND does.
set -uo pipefail
desktop=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work
# Nothing the programs, the portals or the desktop keep lands in the user's own folders.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
  XDG_STATE_HOME=$work/home/.local/state XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM

skip() { echo "skipped: $*"; exit 77; }

# Inside the session: make the portal see this desktop, then run COMMAND.
# kwin keeps the output and status of its session command to itself, so both
# go through files.
cat >"$work/inner" <<'INNER'
#!/usr/bin/env bash
touch "$XDG_RUNTIME_DIR/started"
# Xwayland may refuse to start, e.g. where /tmp/.X11-unix is not writable by all.
for _ in $(seq 100); do
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
if ! xdpyinfo >/dev/null 2>&1; then
  touch "$XDG_RUNTIME_DIR/no-xwayland"
  exit
fi
dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XAUTHORITY XDG_CURRENT_DESKTOP \
  XDG_SESSION_TYPE XDG_RUNTIME_DIR LANGUAGE >/dev/null 2>&1
"$@" >"$XDG_RUNTIME_DIR/output" 2>&1
echo $? >"$XDG_RUNTIME_DIR/status"
INNER
chmod +x "$work/inner"
export XDG_SESSION_TYPE=wayland LANGUAGE=C
case $desktop in
  gnome)
    command -v mutter >/dev/null || skip "mutter is not installed"
    export XDG_CURRENT_DESKTOP=GNOME
    timeout "${KVERO_SESSION_SECONDS:-90}" dbus-run-session -- mutter --headless --wayland --wayland-display=kvero-wayland \
      --virtual-monitor 1280x1024 -- "$work/inner" "$@" >"$work/compositor.log" 2>&1
    ;;
  kde)
    kwin=$(command -v kwin_wayland) || skip "kwin_wayland is not installed"
    # A file capability on the binary makes it fail in a container that may
    # not grant it; a copy carries none.
    cp "$kwin" "$work/kwin_wayland"
    export XDG_CURRENT_DESKTOP=KDE
    printf '%q ' "$work/inner" "$@" >"$work/command"
    timeout "${KVERO_SESSION_SECONDS:-90}" dbus-run-session -- "$work/kwin_wayland" --virtual --xwayland --socket kvero-wayland \
      --no-lockscreen --exit-with-session="bash $work/command" >"$work/compositor.log" 2>&1
    ;;
  *)
    echo "unknown desktop: $desktop" >&2
    exit 2
    ;;
esac
if [ ! -e "$work/started" ]; then
  tail -n 3 "$work/compositor.log"
  skip "the $desktop compositor did not start"
fi
[ -e "$work/no-xwayland" ] && skip "Xwayland did not start under the $desktop compositor (is /tmp/.X11-unix writable by all, mode 1777?)"
cat "$work/output"
[ -s "$work/status" ] || { echo "the compositor ended before the command"; exit 1; }
exit "$(cat "$work/status")"

#!/usr/bin/env bash
# wayland-session.sh gnome|kde COMMAND...
# Runs COMMAND inside a headless Wayland compositor (GNOME's mutter or KDE's
# kwin_wayland) with Xwayland, on a private D-Bus session whose desktop portal
# belongs to that desktop, and exits with COMMAND's status. Exits with 77
# (skipped) and one line saying why when the compositor cannot start here.
set -uo pipefail
desktop=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM

skip() { echo "skipped: $*"; exit 77; }

# Xwayland refuses a socket folder that not everyone may write to.
if [ -d /tmp/.X11-unix ] && [ "$(id -u)" -eq 0 ] && [ "$(stat -c %U /tmp/.X11-unix)" = root ]; then
  chmod 1777 /tmp/.X11-unix
fi

# Inside the session: make the portal see this desktop, then run COMMAND.
# kwin keeps the output and status of its session command to itself, so both
# go through files.
cat >"$work/inner" <<'INNER'
#!/usr/bin/env bash
touch "$XDG_RUNTIME_DIR/started"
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
    timeout 90 dbus-run-session -- mutter --headless --wayland --wayland-display=kvero-wayland \
      --virtual-monitor 1280x1024 -- "$work/inner" "$@" >"$work/compositor.log" 2>&1
    ;;
  kde)
    kwin=$(command -v kwin_wayland) || skip "kwin_wayland is not installed"
    # A file capability on the binary makes it fail in a container that may
    # not grant it; a copy carries none.
    cp "$kwin" "$work/kwin_wayland"
    export XDG_CURRENT_DESKTOP=KDE
    printf '%q ' "$work/inner" "$@" >"$work/command"
    timeout 90 dbus-run-session -- "$work/kwin_wayland" --virtual --xwayland --socket kvero-wayland \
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
cat "$work/output"
[ -s "$work/status" ] || { echo "the compositor ended before the command"; exit 1; }
exit "$(cat "$work/status")"

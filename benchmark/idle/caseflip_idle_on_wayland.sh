#!/usr/bin/env bash
# caseflip_idle_on_wayland.sh CASEFLIP PERIODS
# Runs inside scripts/wayland-session.sh: starts CASEFLIP, lets the user allow
# its keyboard session where the desktop asks (GNOME), then prints for each of
# PERIODS periods of 10 s one line: "<all> <caseflip>", the processor time of
# caseflip, the compositor and Xwayland together, and of caseflip alone, in %
# of one core.
set -uo pipefail
caseflip=$1
periods=$2

# Nanoseconds on a processor of every thread of the process PID so far.
nanoseconds() {
  local sum=0 first
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r first _ <"$stat" && sum=$((sum + first))
  done
  echo $sum
}

compositor=$PPID
while [ "$(cat /proc/$compositor/comm)" = bash ]; do
  compositor=$(awk '{print $4}' /proc/$compositor/stat)
done
xwayland=
for process in /proc/[0-9]*; do
  if [ "$(cat "$process/comm" 2>/dev/null)" = Xwayland ] && [ "$(awk '{print $4}' "$process/stat")" = "$compositor" ]; then
    xwayland=${process#/proc/}
  fi
done
[ -n "$xwayland" ] || { echo "no Xwayland under the compositor"; exit 1; }

answerer=
if [ "${XDG_CURRENT_DESKTOP:-}" = GNOME ]; then
  /usr/bin/python3 "$(dirname "$0")/../../caseflip/tests/answer_remote_desktop.py" >"$XDG_RUNTIME_DIR/answers" 2>/dev/null &
  answerer=$!
fi
"$caseflip" >/dev/null 2>&1 &
app=$!
trap 'kill $app $answerer 2>/dev/null' EXIT
if [ -n "$answerer" ]; then
  for _ in $(seq 300); do grep -q shared "$XDG_RUNTIME_DIR/answers" && break; sleep 0.1; done
  kill $answerer
  answerer=
fi
# What the start itself takes is not counted.
sleep 3
total() { echo $(($(nanoseconds $app) + $(nanoseconds $compositor) + $(nanoseconds $xwayland))); }
all=$(total)
own=$(nanoseconds $app)
for _ in $(seq "$periods"); do
  sleep 10
  all_now=$(total)
  own_now=$(nanoseconds $app)
  awk -v a=$((all_now - all)) -v o=$((own_now - own)) 'BEGIN { printf "%.3f %.3f\n", a / 1e8, o / 1e8 }'
  all=$all_now
  own=$own_now
done

#!/usr/bin/env bash
# Start-up time, resident memory and idle CPU of the game next to a bare SDL2 window of the
# same size, in one run on a private X server (Xvfb, black root, no window manager).
#
# Start-up is measured from outside: window_probe forks the program and polls the pixels of the
# first window it maps until they are not black, so the figure runs from exec to the first
# presented frame, as a player sees it. It is the median of several runs. Memory is VmRSS a
# second after that frame; idle CPU is the user and system time over the next 10 seconds.
#
#   bench/measure_window.sh [build directory]      (default: build/release)
# The build directory needs the targets quillfen, bare_window and window_probe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=7
idle=10
probe=$build/bench/startup/window_probe
bare=$build/bench/startup/bare_window
game=$build/app/quillfen
for program in "$probe" "$bare" "$game"; do
  [ -x "$program" ] || { echo "measure_window: $program is missing; build it first" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The first free display from :90; Xvfb writes its number once it takes clients.
for n in $(seq 90 189); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  : >"$work/display"
  Xvfb ":$n" -br -nolisten tcp -screen 0 1280x800x24 -displayfd 3 3>"$work/display" \
    >/dev/null 2>&1 &
  xvfb=$!
  while kill -0 "$xvfb" 2>/dev/null && [ ! -s "$work/display" ]; do sleep 0.05; done
  if [ -s "$work/display" ]; then
    export DISPLAY=":$n"
    break
  fi
  wait "$xvfb" 2>/dev/null || true
  xvfb=
done
[ -n "$xvfb" ] || { echo "measure_window: no free X display" >&2; exit 1; }
unset WAYLAND_DISPLAY GDK_SCALE QT_SCALE_FACTOR

# measure <name> <program>: writes <name>.startup (one figure a run) and <name>.rest.
measure() {
  local name=$1 program=$2
  for _ in $(seq "$runs"); do
    "$probe" "$program" | awk '$1 == "startup_ms" { print $2 }' >>"$work/$name.startup"
  done
  "$probe" --idle "$idle" "$program" >"$work/$name.rest"
}
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { awk -v k="$2" '$1 == k { print $2 }' "$work/$1.rest"; }

measure bare "$bare"
measure game "$game"

awk -v bs="$(median "$work/bare.startup")" -v gs="$(median "$work/game.startup")" \
    -v br="$(field bare rss_mib)" -v gr="$(field game rss_mib)" \
    -v bc="$(field bare idle_cpu_s)" -v gc="$(field game idle_cpu_s)" \
    -v runs="$runs" -v idle="$idle" 'BEGIN {
  printf "%-28s %12s %12s %8s\n", "", "bare SDL2", "quillfen", "ratio"
  printf "%-28s %12.1f %12.1f %8.2f\n", "start-up, median of " runs " (ms)", bs, gs, gs / bs
  printf "%-28s %12.1f %12.1f %8.2f\n", "resident memory (MiB)", br, gr, gr / br
  printf "%-28s %12.2f %12.2f %8s\n", "CPU over " idle " idle s (s)", bc, gc, "-"
}'

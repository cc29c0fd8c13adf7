#!/usr/bin/env bash
# Start-up to first frame of vorla against a bare Qt Quick peer.
#
#   bench/startup/run.sh [BUILD_DIR]        (default: <repo>/build; RUNS=20)
#   BASE=/path/to/other/vorla bench/startup/run.sh   also times that binary
#                                                    (an earlier build) in the
#                                                    same alternation, as "base"
#
# Alternates vorla (VORLA_STARTUP_TRACE=exit) and the peer RUNS times each,
# first under the offscreen platform, then under one Xvfb server, setting
# VORLA_STARTUP_T0 just before each exec so the figures include process
# creation. Prints the median and 90th percentile of every trace mark in
# milliseconds, and the ratio of the median first-frame times (targets: at most
# 2.0 offscreen, 1.5 under Xvfb). Every run gets the same fresh, private HOME
# and XDG folders.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$here/build}"
runs="${RUNS:-20}"
vorla="$build/vorla"
peer="$build/bench/startup/startup_peer"
base="${BASE:-}"
for b in "$vorla" "$peer" ${base:+"$base"}; do
  [ -x "$b" ] || { echo "missing $b: build the project first" >&2; exit 1; }
done

tmp="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/config" XDG_DATA_HOME="$tmp/home/data"
export XDG_CACHE_HOME="$tmp/home/cache" XDG_RUNTIME_DIR="$tmp/home/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset VORLA_STARTUP_T0 DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_MESSAGE_PATTERN
samples="$tmp/samples"
: > "$samples"

# run_one PLATFORM NAME BINARY: one traced start, its marks appended to samples.
run_one() {
  local platform="$1" name="$2" bin="$3" err="$tmp/stderr"
  # The origin is taken by the shell itself (no fork) right before the exec.
  if ! VORLA_STARTUP_TRACE=exit VORLA_STARTUP_T0="${EPOCHREALTIME/./}000" \
       timeout 60 "$bin" >/dev/null 2>"$err"; then
    echo "$name failed under $platform:" >&2
    cat "$err" >&2
    exit 1
  fi
  grep -E '^vorla-startup [a-z]+ -?[0-9]+$' "$err" \
    | awk -v p="$platform" -v n="$name" '{ print p, n, $2, $3 }' >> "$samples"
}

series() {
  local platform="$1" i
  for ((i = 0; i < runs; i++)); do
    run_one "$platform" vorla "$vorla"
    run_one "$platform" peer "$peer"
    [ -z "$base" ] || run_one "$platform" base "$base"
  done
}

unset DISPLAY
QT_QPA_PLATFORM=offscreen series offscreen

# One Xvfb server for the whole xcb series; it picks its own free display.
Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp 9>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start:" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
DISPLAY=":$(head -n1 "$tmp/display")" QT_QPA_PLATFORM=xcb series xvfb

# Nearest-rank median and 90th percentile per platform, program and mark.
echo "runs per program and platform: $runs (values in ms since the exec)"
printf '%-10s %-6s %-16s %9s %9s\n' platform prog mark median p90
for platform in offscreen xvfb; do
  for name in vorla ${base:+base} peer; do
    for mark in qguiapplication fonts objects engine firstframe; do
      values="$(awk -v p="$platform" -v n="$name" -v m="$mark" '$1 == p && $2 == n && $3 == m { print $4 }' "$samples" | sort -n)"
      [ -n "$values" ] || continue
      echo "$values" | awk -v p="$platform" -v n="$name" -v m="$mark" '
        { v[NR] = $1 }
        END {
          med = v[int((NR + 1) / 2)]; i90 = int(0.9 * NR + 0.999999); p90 = v[i90]
          printf "%-10s %-6s %-16s %9.1f %9.1f\n", p, n, m, med / 1000, p90 / 1000
        }'
    done
  done
  target=2.0
  [ "$platform" = xvfb ] && target=1.5
  awk -v p="$platform" -v target="$target" '
    $1 == p && $3 == "firstframe" { if ($2 == "vorla") a[++na] = $4; else if ($2 == "peer") b[++nb] = $4; else c[++nc] = $4 }
    function median(x, n,   i, j, t) {
      for (i = 2; i <= n; i++) { t = x[i]; for (j = i - 1; j >= 1 && x[j] > t; j--) x[j + 1] = x[j]; x[j + 1] = t }
      return x[int((n + 1) / 2)]
    }
    END {
      ma = median(a, na); mb = median(b, nb)
      printf "%-10s ratio of median firstframe vorla/peer: %.2f (target <= %.1f: %s)\n", p, ma / mb, target, (ma / mb <= target ? "met" : "missed")
      if (nc > 0) { mc = median(c, nc); printf "%-10s ratio of median firstframe base/peer: %.2f\n", p, mc / mb }
    }' "$samples"
done

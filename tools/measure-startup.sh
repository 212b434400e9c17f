#!/usr/bin/env bash
# Time from process start to the first frame shown in the window, as the program reports it with
# --verbose. Builds nothing: runs an existing binary under a virtual X server a few times and prints
# every run, the median and the load average (other work on the machine skews the figures).
#   tools/measure-startup.sh [BINARY] [RUNS]
#   LH_STARTUP_ARGS="--lang en" tools/measure-startup.sh build/release/littlehelpers 7
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/release/littlehelpers}"
runs="${2:-5}"
if [[ ! -x "$bin" ]]; then
    echo "measure-startup: no program at $bin (build it first, or name it as the first argument)" >&2
    exit 2
fi
if ! command -v xvfb-run >/dev/null; then
    echo "measure-startup: xvfb-run is not installed" >&2
    exit 2
fi
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "measure-startup: the number of runs must be a positive whole number" >&2
    exit 2
fi

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# One run prints the milliseconds it reported, or its whole output when it reported none.
run_once() {
    local out ms
    # shellcheck disable=SC2086
    out="$(xvfb-run -a "$bin" --verbose --seconds 0.3 --data-dir "$data" ${LH_STARTUP_ARGS:-} 2>&1 || true)"
    ms="$(sed -n 's/.*first frame presented after \([0-9][0-9]*\) ms.*/\1/p' <<<"$out" | head -n 1)"
    if [[ -z "$ms" ]]; then
        echo "measure-startup: the program reported no first frame; its output:" >&2
        echo "$out" >&2
        return 1
    fi
    echo "$ms"
}

# An unmeasured first run makes the data folder (the settings store's creation is a synced disk
# write, once per installation), so the measured runs start as every later start does.
first="$(run_once)" || exit 1
echo "first start (data folder made, not counted): $first ms"
times=()
for ((i = 1; i <= runs; i++)); do
    ms="$(run_once)" || exit 1
    echo "run $i: $ms ms"
    times+=("$ms")
done

median="$(printf '%s\n' "${times[@]}" | sort -n | awk '{v[NR] = $1} END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
echo "median of $runs runs: $median ms (load average: $(cut -d' ' -f1-3 /proc/loadavg))"

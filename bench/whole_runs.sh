#!/usr/bin/env bash
# Whole-run measurements of the real game: headless, a ten-minute ride in traffic (peak memory,
# frame times) and the launch into the garage; then in a real window (window_runs.sh). Run by
# ./dev.sh bench after the micro benchmarks.
set -euo pipefail
binary=${1:?usage: whole_runs.sh path/to/motoroam}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ten minutes at 60 frames a second: throttle on, turning right now and then, so the ride keeps
# circling the city blocks among the traffic rather than leaving the map.
{
  echo "0.5 key W down"
  for t in $(seq 4 4 596); do echo "$t key D down"; echo "$t.8 key D up"; done
} > "$work/ride.txt"
/usr/bin/time -f "%M %e" -o "$work/time.txt" "$binary" --headless --data-dir "$work/data" --scene Freeroam --mode traffic \
  --frames 36000 --input "$work/ride.txt" --report "$work/report.json" 2>/dev/null
read -r peak seconds < "$work/time.txt"
python3 - "$work/report.json" "$peak" "$seconds" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
frame = report["frameMs"]
print(f"ten-minute ride in traffic: peak memory {int(sys.argv[2]) / 1024:.0f} MB, {float(sys.argv[3]):.1f} s of wall time, "
      f"frame median {frame['median']:.3f} ms, p95 {frame['p95']:.3f} ms, max {frame['max']:.1f} ms, "
      f"{report['traffic']['activeCars']} cars at the end")
PY

# The frame time a player gets, in a real window at the stored quality level.
"$(dirname "$0")/window_runs.sh" "$binary"

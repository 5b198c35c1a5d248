#!/usr/bin/env bash
# The frame time a player gets: the real game in a real window (Xvfb, 1280x720), with the quality
# level stored in its settings record as the settings menu stores it, standing at a place in the
# world (--fixed-quality: the frame-rate keeper must not step down while it is being measured). Each case runs several times, as other work on the machine moves the figures; it prints
# every run, then the median and the best of the runs' medians. Run by ./dev.sh bench.
#   window_runs.sh path/to/motoroam [runs] [frames]
set -euo pipefail
binary=$(realpath "${1:?usage: window_runs.sh path/to/motoroam [runs] [frames]}")
runs=${2:-3}
frames=${3:-600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, quality level, spawn (empty: the standard spawn point)
cases=(
  "Low at the standard spawn|0|"
  "Medium at the city centre|1|2,0.5,2"
)

# A data folder whose settings record holds `level`, as a player's would after choosing it.
seed() { # folder level
  mkdir -p "$1"
  python3 - "$1/prefs.json" "$2" <<'PY'
import json, sys
settings = {"qualityLevel": int(sys.argv[2]), "musicVolume": 0.0, "calculateMethod": 0, "controlMethod": 0,
            "bikeUpgrades": []}
json.dump({"SettingsSaves": json.dumps(settings, separators=(",", ":"))}, open(sys.argv[1], "w"))
PY
}

echo "windowed runs, 1280x720 under Xvfb, $frames frames each; load before: $(uptime | sed 's/.*load average: //')"
for entry in "${cases[@]}"; do
  IFS='|' read -r name level spawn <<< "$entry"
  : > "$work/medians.txt"
  for run in $(seq "$runs"); do
    data="$work/data-$level-$run"
    seed "$data" "$level"
    spawnOption=(); [ -n "$spawn" ] && spawnOption=(--spawn "$spawn")
    xvfb-run -a -s "-screen 0 1280x720x24" "$binary" --data-dir "$data" --scene Freeroam --mode traffic \
      "${spawnOption[@]}" --frames "$frames" --size 1280x720 --fixed-quality --report "$work/report.json" 2>/dev/null
    python3 - "$work/report.json" "$run" "$level" >> "$work/medians.txt" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
frame, quality = report["frameMs"], report.get("quality", {})
if quality.get("level", int(sys.argv[3])) != int(sys.argv[3]):
    sys.exit(f"the game ran at quality {quality} rather than the stored {sys.argv[3]}")
print(f"{frame['median']:.2f} {frame['p95']:.2f}")
PY
  done
  python3 - "$work/medians.txt" "$name" <<'PY'
import statistics, sys
rows = [tuple(map(float, line.split())) for line in open(sys.argv[1])]
medians, p95s = [r[0] for r in rows], [r[1] for r in rows]
runs = ", ".join(f"{m:.2f}/{p:.2f}" for m, p in rows)
print(f"{sys.argv[2]}: frame median {statistics.median(medians):.2f} ms (best {min(medians):.2f}), "
      f"p95 {statistics.median(p95s):.2f} ms (best {min(p95s):.2f}); runs median/p95: {runs}")
PY
done
echo "load after: $(uptime | sed 's/.*load average: //')"

#!/usr/bin/env bash
# Times the program's start-up to the painted main window, a few runs, in
# fresh settings (the file-association question already answered).
#   bench/startup_time.sh [runs]        offscreen
#   xvfb-run -a bench/startup_time.sh   on an X server
set -euo pipefail
cd "$(dirname "$0")/.."
program="${VANTREL_BUILD_DIR:-build}/bin/Vantrel"
runs="${1:-5}"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/vantrel" "$work/data"
printf 'VantrelRegistry 1\n[Software\\VB and VBA Program Settings\\Vantrel\\Startup]\n"CheckFileAssociation"=s:"no"\n' \
  > "$work/config/vantrel/current-user.reg"

totals=()
for ((i = 1; i <= runs; i++)); do
  log="$work/run$i.log"
  start=$(date +%s%N)
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" VANTREL_STARTUP_TIMES=1 \
    "$program" 2> "$log" & pid=$!
  until grep -q "main window painted" "$log" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { cat "$log"; echo "the program ended before its window was painted"; exit 1; }
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  totals+=($(( (end - start) / 1000000 )))
  if [ "$i" -eq 1 ]; then grep "start-up:" "$log"; fi
done
echo "process start to painted window, ms: ${totals[*]}"
printf '%s\n' "${totals[@]}" | sort -n | awk '{a[NR]=$1} END {print "median:", a[int((NR+1)/2)], "ms"}'

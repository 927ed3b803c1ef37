#!/usr/bin/env bash
# Start-up against the floor: starts the program and a bare Qt window program in turn under one
# Xvfb server, several times each, and prints the median time from exec to the visible main
# window of both, their ratio, and the memory both hold once the window is up.
#
#   bench/startup.sh [build directory (build/bench)] [runs of each (7)]
#
# The program runs from a folder of its own with a preferences file that switches the start
# window off, so that it opens straight into its main window of 840 x 620.
set -euo pipefail

build=${1:-build/bench}
runs=${2:-7}
program="$build/veskaro"
bare="$build/bench/veskaro_bare_window"
watch="$build/bench/veskaro_start_watch"
for f in "$program" "$bare" "$watch"; do
  [ -x "$f" ] || { echo "startup.sh: $f is missing; build it first (make bench)" >&2; exit 1; }
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/veskaro"

# The preferences file: a title line, an empty line, 49 groups of label, value and empty line, and
# a final empty line. The unit lines stay empty and are given their defaults; then language,
# decimal places, carry mode, prompted values, start window, save question, the twenty palette
# families and the window size.
{
  printf 'Die Preferences von VESKARO:\r\n\r\n'
  for _ in $(seq 21); do printf 'unit\r\n\r\n\r\n'; done
  for value in englisch 2 "mit statischen Daten" ja nein ja; do printf 'setting\r\n%s\r\n\r\n' "$value"; done
  for _ in $(seq 20); do printf 'palette\r\nsetzen\r\n\r\n'; done
  printf 'width\r\n840\r\n\r\nheight\r\n620\r\n\r\n\r\n'
} > "$folder/VESKARO Preferences.txt"

# One server for all runs; -br gives the black root against which a first paint shows.
xvfb-run -a -s "-screen 0 1280x1024x24 -br" bash -s "$folder/veskaro" "$bare" "$watch" "$runs" <<'RUNS'
program=$1; bare=$2; watch=$3; runs=$4
declare -a p_ms p_cpu p_rss p_peak b_ms b_cpu b_rss b_peak
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { printf '%s\n' "$@" | sort -g | awk -v m="$(median "$@")" '{ v[NR] = $1 } END { printf "%.0f", (v[NR] - v[1]) / m * 100 }'; }
# measure EXECUTABLE PREFIX NAME RUN: one run under the watcher, its figures added to the arrays
# PREFIX_ms, PREFIX_cpu, PREFIX_rss and PREFIX_peak. A run that shows no window is reported and
# left out.
measure() {
  local -n ms=$2_ms cpu=$2_cpu rss=$2_rss peak=$2_peak
  local line
  if line=$("$watch" "$1" 2>/dev/null); then
    ms+=("$(field startup_ms "$line")"); cpu+=("$(field cpu_ms "$line")")
    rss+=("$(field rss_kb "$line")"); peak+=("$(field peak_kb "$line")")
  else
    echo "startup.sh: run $4 of the $3 showed no window" >&2
  fi
}
for ((i = 1; i <= runs; i++)); do
  measure "$program" p program "$i"
  measure "$bare" b "bare window program" "$i"
done
if [ ${#p_ms[@]} -eq 0 ] || [ ${#b_ms[@]} -eq 0 ]; then
  echo "startup.sh: no run to compare" >&2
  exit 1
fi
pm=$(median "${p_ms[@]}"); bm=$(median "${b_ms[@]}")
pc=$(median "${p_cpu[@]}"); bc=$(median "${b_cpu[@]}")
pr=$(median "${p_rss[@]}"); br=$(median "${b_rss[@]}")
pp=$(median "${p_peak[@]}"); bp=$(median "${b_peak[@]}")
echo
echo "Start-up from exec to the visible main window, median of ${#p_ms[@]} and ${#b_ms[@]} runs, taken in turn:"
printf '  %-34s %8.0f ms (spread %s%%)  processor %6.0f ms\n' "program" "$pm" "$(spread "${p_ms[@]}")" "$pc"
printf '  %-34s %8.0f ms (spread %s%%)  processor %6.0f ms\n' "bare Qt window program" "$bm" "$(spread "${b_ms[@]}")" "$bc"
ratio=$(awk -v a="$pm" -v b="$bm" 'BEGIN { printf "%.2f", a / b }')
cpu_ratio=$(awk -v a="$pc" -v b="$bc" 'BEGIN { printf "%.2f", a / b }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 2) ? "within" : "OUTSIDE" }')
echo "  ratio program / bare                 $ratio  (bound 2: $verdict); processor time $cpu_ratio"
echo
echo "Memory with the main window up and idle, median (resident / peak):"
printf '  %-34s %6.1f MB / %6.1f MB\n' "program" "$(awk -v k="$pr" 'BEGIN { print k / 1024 }')" "$(awk -v k="$pp" 'BEGIN { print k / 1024 }')"
printf '  %-34s %6.1f MB / %6.1f MB\n' "bare Qt window program" "$(awk -v k="$br" 'BEGIN { print k / 1024 }')" "$(awk -v k="$bp" 'BEGIN { print k / 1024 }')"
extra=$(awk -v a="$pr" -v b="$br" 'BEGIN { printf "%.1f", (a - b) / 1024 }')
verdict=$(awk -v e="$extra" 'BEGIN { print (e <= 84) ? "within" : "OUTSIDE" }')
echo "  program - bare                       $extra MB  (bound 64 + 20 MB: $verdict)"
RUNS

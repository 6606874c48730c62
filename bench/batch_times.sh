#!/usr/bin/env bash
# CPU time of whole batch runs of kolvar, as a user starts them: the median task-clock of
# 30 runs each (perf stat), and the instruction count of one run (callgrind) when valgrind
# is installed. Usage: bench/batch_times.sh [PROGRAM]   (default: build/bin/kolvar)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-"$here/../build/bin/kolvar"}
examples="$here/../examples"
largest=$(mktemp --suffix=.kolvar)
trap 'rm -f "$largest"' EXIT
"$here/large_task.py" "$largest"

median_ms() { # runs ARGS 30 times; prints the median task-clock in ms
  for _ in $(seq 30); do
    perf stat -x, -e task-clock "$@" 2>&1 >/dev/null | awk -F, '/task-clock/ {print $1}'
  done | sort -g | awk '{a[NR]=$1} END {printf "%.2f", (a[15]+a[16])/2}'
}
instructions() {
  if command -v valgrind >/dev/null; then
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
      awk '/Collected/ {print $4}'
  else
    echo "-"
  fi
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-36s %12s %16s\n' "command" "median ms" "instructions"
for run in "--version" "--json $examples/simple_beam.kolvar" "--report $examples/simple_beam.kolvar" \
           "--json $largest"; do
  label=${run/$examples\//}
  label=${label/$largest/largest girder}
  # shellcheck disable=SC2086
  printf '%-36s %12s %16s\n' "$label" "$(median_ms "$program" $run)" "$(instructions "$program" $run)"
done

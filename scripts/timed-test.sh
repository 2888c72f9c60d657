#!/usr/bin/env bash
# Configures, builds and runs every test, timing each phase, then prints the
# slowest translation units and tests so the build-time budget stays visible
# in every CI log. Usage: timed-test.sh <preset> <jobs>
set -euo pipefail
preset=${1:-default}
jobs=${2:-$(nproc)}
build=build

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

cached_compiler() { sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true; }

t0=$(now)
compiler_before=$(cached_compiler)
cmake --preset "$preset" >/dev/null
# A folder configured with another compiler (the default preset's GCC, say)
# has its cache deleted on the way, and that run leaves out the preset's own
# settings; a second run puts them in.
if [ -n "$compiler_before" ] && [ "$compiler_before" != "$(cached_compiler)" ]; then
  cmake --preset "$preset" >/dev/null
fi
t1=$(now)
# Only the compile steps of this run count in the table below.
log_start=0
[ -f "$build/.ninja_log" ] && log_start=$(wc -l <"$build/.ninja_log")
cmake --build "$build" -j "$jobs"
t2=$(now)
status=0
(cd "$build" && ctest -j "$jobs" --output-on-failure) | tee "$build/ctest-times.txt" || status=$?
t3=$(now)

echo
echo "== Phase times (s): configure $(elapsed "$t0" "$t1"), build $(elapsed "$t1" "$t2"), test $(elapsed "$t2" "$t3"); jobs $jobs, preset $preset"
echo "== Slowest translation units of this build (s):"
# awk rather than head: head closes the pipe after ten lines, and once the
# sorted list outgrows the pipe's buffer sort dies of SIGPIPE, which pipefail
# turns into a failed run.
tail -n +"$((log_start + 1))" "$build/.ninja_log" | awk -F'\t' '!/^#/ && $4 ~ /\.o$/ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' |
  sort -rn | awk 'NR <= 10'
echo "== Slowest tests (s):"
grep -E "Test +#" "$build/ctest-times.txt" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec.*/\2 \1/' | sort -rn |
  awk 'NR <= 10 { printf "%8.1f  %s\n", $1, $2 }'
exit "$status"

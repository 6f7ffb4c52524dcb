#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# Builds the fuzz targets of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, then runs each (or only the TARGETs named) for
# SECONDS (default 60) from its corpus. Prints the executions of each target; exits non-zero when one found something
# (the input is left in build-fuzz/findings/<target>/: keep it in the corpus once mended).
set -euo pipefail
seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DTN_FUZZ=ON -DTN_BUILD_TESTS=OFF -DTN_BUILD_BENCH=OFF >/dev/null
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for src in "$root"/tests/fuzz/targets/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
for t in "${targets[@]}"; do
  [[ -f "$root/tests/fuzz/targets/$t.cpp" ]] || { echo "no fuzz target named $t" >&2; exit 2; }
done
build_targets=()
for t in "${targets[@]}"; do build_targets+=(--target "fuzz_$t"); done
cmake --build "$build" --parallel "${TN_FUZZ_JOBS:-4}" "${build_targets[@]}"

export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Qt's many small allocations run three times slower under the default fill and quarantine;
# reports still name the bad access in full.
export ASAN_OPTIONS="${ASAN_OPTIONS:-max_malloc_fill_size=0:quarantine_size_mb=32:malloc_context_size=10}"
found=0
for t in "${targets[@]}"; do
  work="$build/work/$t"; findings="$build/findings/$t"
  rm -rf "$work"; mkdir -p "$work" "$findings"
  log="$build/$t.log"
  status=0
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$findings/" "$work" "$root/tests/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  # "Done N runs in S seconds" at a normal end; otherwise the last status line's "#N" (the
  # dictionary printed at the end starts with "#" too).
  execs="$(sed -nE 's/^Done ([0-9]+) runs in.*/\1/p' "$log" | tail -1)"
  [[ -n "$execs" ]] || execs="$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)"
  secs="$(sed -nE 's/^Done [0-9]+ runs in ([0-9]+) second.*/\1/p' "$log" | tail -1)"
  if [[ $status -eq 0 ]]; then
    printf '%-16s %12s executions in %5ss  nothing found\n' "$t" "$execs" "${secs:-?}"
  else
    printf '%-16s %12s executions  FOUND something (see %s, input in %s)\n' "$t" "$execs" "$log" "$findings"
    found=1
  fi
done
exit $found

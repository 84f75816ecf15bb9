#!/usr/bin/env bash
# Runs the fuzz targets built in build-test/ (or $FUZZ_BUILD) side by side, each for SECONDS
# (default 60), on a working corpus seeded from fuzz/corpus/<target>/ (the content target also
# gets every file of content/, behind the byte that picks its reader). Fails when any target
# finds a fault; the input that found it is kept in <build>/findings/<target>/.
#
#   fuzz/run.sh [SECONDS] [TARGET...]      targets: catalogue picture content ghost (default: all)
#   FUZZ_WORK_DIR=DIR fuzz/run.sh 3600     keep and grow the working corpora in DIR
#   FUZZ_BUILD=build-fuzz fuzz/run.sh 3600 an optimised build of them, for long sessions
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(catalogue picture content ghost)
build=${FUZZ_BUILD:-build-test}
bin=$build/fuzz
work=${FUZZ_WORK_DIR:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
# The content target's first byte picks the reader (its table of kinds, in this order).
content_kinds=(cars modifications maps missions ads services daily)

seed() {
  local target=$1 corpus=$work/$1
  mkdir -p "$corpus"
  cp fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  if [ "$target" = content ]; then
    for i in "${!content_kinds[@]}"; do
      { printf '%d' "$i"; cat "content/${content_kinds[$i]}.json"; } > "$corpus/shipped_${content_kinds[$i]}"
    done
  fi
}

options() {
  local target=$1
  echo -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
  echo -artifact_prefix="$build/findings/$target/"
  case $target in
    catalogue) echo -dict=fuzz/json.dict -dict=fuzz/catalogue.dict ;;
    content) echo -dict=fuzz/content.dict -max_len=16384 ;;
    ghost) echo -dict=fuzz/ghost.dict -max_len=32768 ;;
  esac
}

export ASAN_OPTIONS=${FUZZ_ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/logs"
pids=()
for target in "${targets[@]}"; do
  [ -x "$bin/${target}_fuzzer" ] || { echo "error: $bin/${target}_fuzzer is not built" >&2; exit 1; }
  seed "$target"
  mkdir -p "$build/findings/$target"
  # shellcheck disable=SC2046  # the options are words on purpose
  "$bin/${target}_fuzzer" $(options "$target") "$work/$target" > "$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $target: no fault in ${seconds}s ($(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$') runs)"
  else
    failed=1
    echo "fuzz $target: FAULT (log $build/logs/$target.log, input in $build/findings/$target/)" >&2
    tail -n 40 "$build/logs/$target.log" >&2
  fi
done
exit $failed

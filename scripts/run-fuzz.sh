#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each of them
# for a while on a working copy of its seed corpus.
#   scripts/run-fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Defaults: 600 seconds, every target. Findings land in fuzz-corpus-work/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-600}}
shift || true
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
work_dir=${FUZZ_WORK_DIR:-fuzz-corpus-work}

# target -> seed corpus folder under fuzz/corpus
declare -A seeds=(
  [fuzz_sheet_file]=sheet
  [fuzz_settings_files]=settings
  [fuzz_csv_import]=csv
  [fuzz_sheet_json]=json
  [fuzz_password_file]=password
  [fuzz_typed_number]=typed
  [fuzz_gradebook_fill]=gradebook
  [fuzz_roster_file]=roster
  [fuzz_grading_policy]=policy
  [fuzz_recovery_file]=recovery
)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_sheet_file fuzz_settings_files fuzz_csv_import fuzz_sheet_json fuzz_password_file fuzz_typed_number fuzz_gradebook_fill fuzz_roster_file fuzz_grading_policy fuzz_recovery_file)

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLERY_FUZZ=ON -DQUILLERY_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]}"

# Qt and ICU alone take about 150 MB under the sanitizers; let the allocator
# hand freed memory back so that the RSS limit measures the code under test.
export ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_release_to_os_interval_ms=1000:quarantine_size_mb=32}

status=0
for target in "${targets[@]}"; do
  corpus="$work_dir/$target"
  artifacts="$work_dir/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  echo "== $target for ${seconds}s"
  if ! "$build_dir/fuzz/$target" -rss_limit_mb=256 -timeout=10 -max_len=65536 \
      -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$corpus" "fuzz/corpus/${seeds[$target]}"; then
    echo "!! $target found a problem; see $artifacts"
    status=1
  fi
done
exit $status

#!/usr/bin/env bash
# scripts/bench stays runnable: it parses, and every benchmark it reads is one that a
# built benchmark program lists. Usage: script_test.sh SOURCE_DIR BENCH_BIN_DIR
set -uo pipefail
src="$1"
bin="$2"
bash -n "$src/scripts/bench" || { echo "scripts/bench does not parse"; exit 1; }
listed=""
for program in match_frame_bench start_bench match_bench save_bench; do
    names="$("$bin/$program" --benchmark_list_tests 2>/dev/null)" ||
        { echo "$program does not start"; exit 1; }
    listed+="$names"$'\n'
done
failed=0
for name in $(grep -o -E 'BM_[A-Za-z]+' "$src/scripts/bench" | sort -u); do
    if ! grep -q -E "^$name(/|$)" <<<"$listed"; then
        echo "scripts/bench reads $name, which no benchmark program has"
        failed=1
    fi
done
exit "$failed"

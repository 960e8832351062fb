#!/bin/sh
# Builds the parser fuzz target with clang and runs it for $1 seconds
# (default 600), seeded with every recorded server message.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
CXX=clang++ cmake -S "$root" -B "$build" -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j2 --target parser_fuzz
mkdir -p "$build/seeds" "$build/corpus"
for f in "$root"/tests/fixtures/*.txt; do
  grep -v '^#' "$f" | split -l 1 -a 5 - "$build/seeds/$(basename "$f" .txt)_"
done
"$build/fuzz/parser_fuzz" -max_total_time="${1:-600}" \
  -artifact_prefix="$build/" "$build/corpus" "$build/seeds"

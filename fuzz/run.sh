#!/bin/sh
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given seconds:
#
#   fuzz/run.sh [-j N] [seconds] [target ...]   default 600 s, every target
#
# With -j N (default 1) N targets run at once, each on one core: the targets
# are dealt round-robin to N lanes that run their targets in turn.
#
# A target <t> is fuzz/<T>Fuzz.cpp built as build-fuzz/fuzz/<t>_fuzz, with the
# dictionary fuzz/<t>.dict, the hand-made seeds fuzz/seeds/<t>/, the seeds
# that seed_<t> below makes from recordings, and the kept findings
# tests/fixtures/fuzz/<t>/. A new target needs those and its entry in
# fuzz/CMakeLists.txt and TARGETS.
#
# The corpus grows in build-fuzz/corpus/<t>/ and is reused by later runs. A
# run stops at its first finding and leaves it as build-fuzz/<t>-crash-...
# (or -leak-, -timeout-, -oom-); the log is build-fuzz/<t>.log. Once the
# finding is mended, copy it to tests/fixtures/fuzz/<t>/: the tests replay it.
set -eu
TARGETS="parser hear config debugger trainer"
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
jobs=1
if [ "${1:-}" = "-j" ]; then
  jobs=${2:-}
  if [ $# -ge 2 ]; then shift 2; else shift; fi
fi
case $jobs in
  '' | *[!0-9]* | 0) echo "usage: fuzz/run.sh [-j N] [seconds] [target ...]  (N a whole number from 1)" >&2; exit 2 ;;
esac
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=${*:-$TARGETS}

# Perception messages: every recorded message alone, and the first ten
# messages of each recording as one input (connection, side, first sight).
seed_parser() {
  for f in "$root"/tests/fixtures/*.txt; do
    name=$(basename "$f" .txt)
    grep -v '^#' "$f" | split -l 1 -a 5 - "$1/${name}_"
    grep -v '^#' "$f" | head -n 10 > "$1/${name}_start"
  done
}

# Heard messages: every recorded hear percept, heard by the goalkeeper and
# by player 2 of either side.
seed_hear() {
  grep -oh '(hear [^)]*)' "$root"/tests/fixtures/*.txt | sed 's/^(hear //; s/)$//' | sort -u > "$1/heard"
  n=0
  while IFS= read -r heard; do
    n=$((n + 1))
    for player in "1 left" "2 left" "2 right"; do
      printf '%s\n%s\n%s\n%s\n' "$player" "$heard" "$heard" "$heard" > "$1/recorded_${n}_$(echo "$player" | tr ' ' _)"
    done
  done < "$1/heard"
  rm "$1/heard"
}

# Configuration files: the shipped one.
seed_config() {
  cp "$root/Configs/configure.xml" "$1/"
}

# Debugger commands: hand-made seeds only (fuzz/seeds/debugger/).

# Trainer records as the trainer program writes them (an action saved in
# its text format, ended by "#" and a blank line): a wave of the right arm
# that repeats from its second pose, a squat, and a pose held for 2 s,
# arriving whole, two in one read, in reads of a few bytes, and after 10000
# characters without '#'.
seed_trainer() {
  twenty() { n=0; while [ $n -lt 20 ]; do printf '%s ' "$1"; n=$((n + 1)); done; echo; }
  # pose MIN_TIME ARR "20 ANGLES" GAIN PRECISION "20 IMPORTANCE FLAGS"
  pose() { echo "$1 $2"; echo "$3 "; twenty "$4"; twenty "$5"; echo "$6 "; }
  arms="1 1 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0"
  legs="0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1 1 1 1"
  wave=$( echo wave; echo "3 1"
    pose -1 -1 "-90 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0" 5 0.1 "$arms"
    pose 0.2 3 "-150 0 -20 0 60 0 80 0 0 0 0 0 0 0 0 0 0 0 0 0" 8 0.05 "$arms"
    pose 0.2 3 "-150 0 20 0 60 0 20 0 0 0 0 0 0 0 0 0 0 0 0 0" 8 0.05 "$arms"
    echo '#' )
  squat=$( echo squat; echo "2 0"
    pose 0.5 4 "0 0 0 0 0 0 0 0 0 0 0 0 40 40 -80 -80 40 40 0 0" 3 0.1 "$legs"
    pose 0.5 4 "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0" 3 0.1 "$legs"
    echo '#' )
  held=$( echo held; echo "1 0"
    pose -1 2.0 "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0" 1 0.1 "$(twenty 0)"
    echo '#' )
  # $(...) drops the blank line that ends each record.
  printf '0\n%s\n\n' "$wave" > "$1/wave_whole"
  printf '0\n%s\n\n%s\n\n' "$squat" "$held" > "$1/squat_held_one_read"
  printf '7 1 13\n%s\n\n' "$wave" > "$1/wave_small_reads"
  printf '100\n%s\n\n%s\n\n' "$held" "$squat" > "$1/held_squat_pieces"
  { echo 4096; head -c 10001 /dev/zero | tr '\0' x; printf '%s\n\n' "$squat"; } > "$1/squat_after_oversize"
}

CXX=clang++ cmake -S "$root" -B "$build" -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
for t in $targets; do
  cmake --build "$build" -j2 --target "${t}_fuzz"
done

# Fuzzes target $1 for $seconds; false on a finding.
fuzz_target() {
  t=$1
  rm -rf "$build/seeds/$t"
  mkdir -p "$build/seeds/$t" "$build/corpus/$t"
  if command -v "seed_$t" > /dev/null; then
    "seed_$t" "$build/seeds/$t"
  fi
  dirs="$build/corpus/$t $build/seeds/$t"
  for d in "$root/fuzz/seeds/$t" "$root/tests/fixtures/fuzz/$t"; do
    [ -d "$d" ] && dirs="$dirs $d"
  done
  # The longest input: about two of the largest messages, or a configuration
  # file with room to grow, so that a run spends its time on many inputs
  # rather than on a few huge ones; 0 lets libFuzzer choose from the seeds.
  case $t in
    parser) max_len=12288 ;;
    config) max_len=16384 ;;
    *) max_len=0 ;;
  esac
  before=$(ls "$build" | grep -c "^$t-" || true)
  # Stdout and stderr of the player code are closed: it traces a lot. An
  # input counts as hanging after 25 s: on a loaded machine a slow input
  # can take a few seconds.
  # shellcheck disable=SC2086
  if "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=25 -max_len=$max_len -close_fd_mask=3 -print_final_stats=1 \
       -dict="$root/fuzz/$t.dict" -artifact_prefix="$build/$t-" $dirs > "$build/$t.log" 2>&1; then
    result="no finding"
  else
    result="FINDING, see $build/$t.log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$t.log")
  after=$(ls "$build" | grep -c "^$t-" || true)
  echo "$t: ${runs:-?} inputs in ${seconds} s, $((after - before)) new finding file(s): $result"
  [ "$result" = "no finding" ]
}

# Lane $1 of $jobs: every jobs-th target from the $1-th on, in turn. The
# lane's targets are picked first: the seed functions share the shell's
# variables.
lane() {
  picked="" i=0
  for t in $targets; do
    [ $((i % jobs)) -eq "$1" ] && picked="$picked $t"
    i=$((i + 1))
  done
  ok=0
  for t in $picked; do
    fuzz_target "$t" || ok=1
  done
  return $ok
}

pids=""
i=0
while [ $i -lt "$jobs" ]; do
  lane $i &
  pids="$pids $!"
  i=$((i + 1))
done
status=0
for pid in $pids; do
  wait "$pid" || status=1
done
exit $status

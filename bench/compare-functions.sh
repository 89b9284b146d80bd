# The timing helpers of the whole-process comparisons, sourced by compare.sh,
# export-compare.sh and the other compare scripts. They expect $work (a scratch folder) and $runs, and
# compare() the arrays ours and theirs.

# run_once SAMPLES COMMAND...: runs the command, appending "seconds kilobytes"
# to SAMPLES when a file is given.
run_once() {
  local samples=$1
  shift
  local start=$EPOCHREALTIME
  if ! /usr/bin/time -f %M -o "$work/peak" "$@" >"$work/log" 2>&1; then
    echo "compare.sh: failed: $*" >&2
    cat "$work/log" >&2
    return 1
  fi
  local end=$EPOCHREALTIME
  [ -z "$samples" ] || awk -v s="$start" -v e="$end" -v k="$(tail -n 1 "$work/peak")" \
    'BEGIN { printf "%.6f %d\n", e - s, k }' >>"$samples"
}

# median COLUMN FILE
median() {
  awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ratio_line WHAT OURS THEIRS GOAL: "what 1.23x (goal <= 1.50x: met)"; a goal
# of - prints the ratio alone.
ratio_line() {
  awk -v what="$1" -v a="$2" -v b="$3" -v goal="$4" 'BEGIN {
    r = (b > 0) ? a / b : 0
    if (goal == "-") printf "    %-7s %6.2fx\n", what, r
    else printf "    %-7s %6.2fx  (goal <= %.2fx: %s)\n", what, r, goal, (r <= goal) ? "met" : "NOT MET" }'
}

# compare TITLE TOOL TIME_GOAL MEMORY_GOAL, with the arrays ours and theirs
# holding the two commands.
compare() {
  local title=$1 tool=$2 time_goal=$3 memory_goal=$4
  : >"$work/ours" && : >"$work/theirs"
  run_once "" "${ours[@]}" && run_once "" "${theirs[@]}"
  for ((i = 0; i < runs; i++)); do
    run_once "$work/ours" "${ours[@]}"
    run_once "$work/theirs" "${theirs[@]}"
  done
  local ot ok tt tk
  ot=$(median 1 "$work/ours") ok=$(median 2 "$work/ours")
  tt=$(median 1 "$work/theirs") tk=$(median 2 "$work/theirs")
  echo "$title"
  awk -v n="$runs" -v tool="$tool" -v ot="$ot" -v ok="$ok" -v tt="$tt" -v tk="$tk" 'BEGIN {
    printf "    %-10s %8.3f s %8.1f MB   (median of %d)\n", "kit", ot, ok / 1024, n
    printf "    %-10s %8.3f s %8.1f MB\n", tool, tt, tk / 1024 }'
  ratio_line time "$ot" "$tt" "$time_goal"
  ratio_line memory "$ok" "$tk" "$memory_goal"
}

# output_sizes OURS THEIRS GOAL: the size ratio of two written files.
output_sizes() {
  local a b
  a=$(stat -c %s "$1") b=$(stat -c %s "$2")
  ratio_line output "$a" "$b" "$3"
  [ "$(qpdf --show-npages "$1")" = "$(qpdf --show-npages "$2")" ] || echo "    the page counts differ" >&2
}

png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}


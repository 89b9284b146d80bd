# The timing helpers of the whole-process comparisons, sourced by compare.sh,
# export-compare.sh and the other compare scripts. They expect $work (a scratch folder) and $runs, and
# compare() the arrays ours and theirs.

# descendant_peaks PID: until PID and every process found below it have
# ended, samples the peak resident size (VmHWM) of every process below PID's
# own child, the command it runs (a render process, a helper); prints their
# sum in kilobytes, then the processor time in clock ticks of those left
# running by the process that started them (a render process ending by itself
# once the command has gone): no one waits for them, so GNU time counts none
# of their work. A high-water mark only grows, so a sample while the process
# lives finds it. Reads /proc with shell builtins alone, so that sampling
# starts no process but its sleep.
descendant_peaks() {
  local root=$1 pid key value file
  local -A peak=() parent=() ticks=() orphaned=()
  local -a found queue kids stat
  # children_of PID...: the children of the processes, into found.
  children_of() {
    found=()
    for pid in "$@"; do
      for file in /proc/"$pid"/task/*/children; do
        kids=()
        { read -r -a kids <"$file"; } 2>/dev/null || true
        found+=("${kids[@]}")
      done
    done
  }
  # sample PID: its peak and processor time so far; whether its parent has
  # gone (its parent's id changes when it is taken over).
  sample() {
    { while read -r key value _; do
        if [ "$key" = VmHWM: ] && ((value > ${peak[$1]:-0})); then peak[$1]=$value; fi
      done </proc/"$1"/status; } 2>/dev/null || return 0
    # ppid, utime and stime: the 4th, 14th and 15th fields; a render
    # process's name has no spaces.
    { read -r -a stat </proc/"$1"/stat; } 2>/dev/null || return 0
    parent[$1]=${parent[$1]:-${stat[3]}}
    [ "${stat[3]}" = "${parent[$1]}" ] || orphaned[$1]=1
    ticks[$1]=$((stat[13] + stat[14]))
  }
  # alive: whether the command or a process found below it still runs.
  alive() {
    kill -0 "$root" 2>/dev/null && return 0
    for pid in "${!peak[@]}"; do kill -0 "$pid" 2>/dev/null && return 0; done
    return 1
  }
  while alive; do
    children_of "$root"
    children_of "${found[@]}"
    queue=("${found[@]}")
    while ((${#queue[@]})); do
      for pid in "${queue[@]}"; do [ -n "${peak[$pid]:-}" ] || sample "$pid"; done
      children_of "${queue[@]}"
      queue=("${found[@]}")
    done
    for pid in "${!peak[@]}"; do sample "$pid"; done
    sleep 0.05
  done
  local sum=0 left=0
  for pid in "${!peak[@]}"; do sum=$((sum + peak[$pid])); done
  for pid in "${!orphaned[@]}"; do left=$((left + ticks[$pid])); done
  echo "$sum $left"
}

# run_once SAMPLES COMMAND...: runs the command, appending "seconds
# kilobytes processor-seconds" to SAMPLES when a file is given. The
# kilobytes are the peak resident size of the command (GNU time) and of
# every process it starts, added up; the processor time, user and system,
# is the command's own, that of the children it waited for and that of the
# processes left running (see descendant_peaks).
run_once() {
  local samples=$1
  shift
  local start=$EPOCHREALTIME
  /usr/bin/time -f "%M %U %S" -o "$work/peak" "$@" >"$work/log" 2>&1 &
  local timed=$!
  descendant_peaks "$timed" >"$work/descendants" &
  local watcher=$!
  local status=0
  wait "$timed" || status=$?
  local end=$EPOCHREALTIME
  wait "$watcher"
  if ((status != 0)); then
    echo "compare.sh: failed: $*" >&2
    cat "$work/log" >&2
    return 1
  fi
  local peak user system descendants ticks
  read -r peak user system < <(tail -n 1 "$work/peak")
  read -r descendants ticks <"$work/descendants"
  [ -z "$samples" ] || awk -v s="$start" -v e="$end" -v k="$peak" -v d="$descendants" -v u="$user" -v y="$system" \
    -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.6f %d %.3f\n", e - s, k + d, u + y + t / hz }' >>"$samples"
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

# alternate: one warm-up run of each side, then runs of both alternated; the
# medians go to the caller's ot, ok and oc (ours: seconds, kB, processor
# seconds) and tt, tk and tc (theirs), with the arrays ours and theirs
# holding the two commands.
alternate() {
  : >"$work/ours" && : >"$work/theirs"
  run_once "" "${ours[@]}" && run_once "" "${theirs[@]}"
  for ((i = 0; i < runs; i++)); do
    run_once "$work/ours" "${ours[@]}"
    run_once "$work/theirs" "${theirs[@]}"
  done
  ot=$(median 1 "$work/ours") ok=$(median 2 "$work/ours") oc=$(median 3 "$work/ours")
  tt=$(median 1 "$work/theirs") tk=$(median 2 "$work/theirs") tc=$(median 3 "$work/theirs")
}

# compare TITLE TOOL TIME_GOAL MEMORY_GOAL [PROCESSOR_GOAL], with the arrays
# ours and theirs holding the two commands.
compare() {
  local title=$1 tool=$2 time_goal=$3 memory_goal=$4 processor_goal=${5:--}
  local ot ok oc tt tk tc
  alternate
  echo "$title"
  awk -v n="$runs" -v tool="$tool" -v ot="$ot" -v ok="$ok" -v oc="$oc" -v tt="$tt" -v tk="$tk" -v tc="$tc" 'BEGIN {
    printf "    %-10s %8.3f s %8.1f MB %8.3f s processor   (median of %d)\n", "kit", ot, ok / 1024, oc, n
    printf "    %-10s %8.3f s %8.1f MB %8.3f s processor\n", tool, tt, tk / 1024, tc }'
  ratio_line time "$ot" "$tt" "$time_goal"
  ratio_line memory "$ok" "$tk" "$memory_goal"
  ratio_line cpu "$oc" "$tc" "$processor_goal"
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


# Timing how soon pdforvel shows a document, sourced by compare-first-paint.sh
# and compare-package.sh. They expect $work (a scratch folder).

# start_display: starts an X server of this run's own on the first free
# display from :70 (PDFORVEL_BENCH_DISPLAY picks another start), exports
# DISPLAY, and stops the server when the script exits. Answers 1 without
# Xvfb.
start_display() {
  command -v Xvfb >/dev/null || return 1
  local number=${PDFORVEL_BENCH_DISPLAY:-70}
  number=${number#:}
  while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
    number=$((number + 1))
  done
  Xvfb ":$number" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
  display_server=$!
  trap 'kill "$display_server" 2>/dev/null; rm -rf "$work"' EXIT
  export DISPLAY=":$number"
  for ((wait = 0; wait < 100; wait++)); do
    [ -e "/tmp/.X11-unix/X$number" ] && return 0
    sleep 0.05
  done
  echo "first-paint: the X server on :$number did not start" >&2
  return 1
}

# as_returning_user BUILD_DIR: the settings in $work become those of a user
# who has answered the first-run questions, so that no first-run sheet opens
# over the window: launches after the first are what is timed.
as_returning_user() {
  mkdir -p "$work/config/PDFOrvel"
  "$1/bench/pdforvel-bench-fixtures" --returning-user "$work/config/PDFOrvel/PDFOrvel.defaults"
}

# first_paint APP FILE: prints the seconds from APP's launch to its first
# paint of FILE's page, as the application reports it, and ends APP. The
# settings live in $work, so a user's recent documents stay as they are, and
# so do the crash reports: one left by an earlier crash would open its
# window over the document's at every launch.
first_paint() {
  local app=$1 file=$2 log=$work/first-paint.log pid tries
  PDFORVEL_REPORT_FIRST_PAINT=1 XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_STATE_HOME="$work/state" "$app" "$file" >/dev/null 2>"$log" &
  pid=$!
  for ((tries = 0; tries < 600; tries++)); do
    if grep -q '^first page painted' "$log"; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null || true
      # Its render processes end once they see it gone; the next launch
      # should not share the machine with them.
      sleep 0.5
      sed -n 's/^first page painted \([0-9.]*\) s.*/\1/p' "$log"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  echo "first-paint: $app showed no page of $file" >&2
  cat "$log" >&2
  return 1
}

# last_paint_processor_time: the main thread's processor time up to the first
# paint of the last first_paint, which a busy machine inflates far less than
# the time from launch.
last_paint_processor_time() {
  sed -n 's/^first page painted .* after \([0-9.]*\) s of processor time.*/\1/p' "$work/first-paint.log"
}

# median_of FILE: the median of the numbers in FILE, one a line.
median_of() {
  sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Timing how soon pdforvel shows a document, sourced by compare-first-paint.sh
# and compare-package.sh. They expect $work (a scratch folder).

# start_display: starts an X server of this run's own on the first free
# display from :70 (PDFORVEL_BENCH_DISPLAY picks another start), exports
# DISPLAY, and stops the server when the script exits. Answers 1 without
# Xvfb or xdpyinfo.
start_display() {
  command -v Xvfb >/dev/null && command -v xdpyinfo >/dev/null || return 1
  local number=${PDFORVEL_BENCH_DISPLAY:-70} tries wait
  number=${number#:}
  for ((tries = 0; tries < 10; tries++)); do
    while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
      number=$((number + 1))
    done
    # Not reset as each application leaves (it is the server's only client),
    # so that no launch meets a server starting over.
    display_log=$work/display.log
    Xvfb ":$number" -screen 0 1920x1200x24 -nolisten tcp -noreset >/dev/null 2>"$display_log" &
    display_server=$!
    trap 'stop_display; rm -rf "$work"' EXIT
    export DISPLAY=":$number"
    # Ready once it answers a client, not once its socket is there: it makes
    # the socket before its screens and keyboard, and ends if those fail.
    # One that ended is tried again on the next display.
    for ((wait = 0; wait < 100; wait++)); do
      kill -0 "$display_server" 2>/dev/null || break
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.05
    done
    stop_display
    number=$((number + 1))
  done
  echo "first-paint: no X server started from :${PDFORVEL_BENCH_DISPLAY:-70} on" >&2
  return 1
}

# stop_display: stops the X server start_display started, and waits until it
# has gone, so that the next run finds its display free.
stop_display() {
  kill "$display_server" 2>/dev/null
  wait "$display_server" 2>/dev/null || true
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
  if ! kill -0 "$display_server" 2>/dev/null; then
    echo "first-paint: the X server on $DISPLAY had ended; what it said:" >&2
    cat "$display_log" >&2
  fi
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

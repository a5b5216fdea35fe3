# Sourced by the tests that drive the real program on an X server of their own with xdotool.
#   on_own_display "$0" "$@"  re-runs the test under Xvfb when no display is set
#   fail <message>            ends the test with a failure
#   pids+=(<pid>)             programs killed with SIGKILL when the test ends, however it ends
#   window_of <title regex>   the visible top-level window whose title matches, waiting 10 s

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

on_own_display() {
  if [ -z "${DISPLAY:-}" ]; then
    # -noreset: when a killed program was its only client, Xvfb would reset and refuse the
    # restarted one for a moment.
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
  fi
}

pids=()
kill_started() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; }
trap kill_started EXIT

window_of() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

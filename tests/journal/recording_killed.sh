#!/usr/bin/env bash
# recording_killed.sh <naporis executable> <scratch dir>
# The real program on an X server of its own (Xvfb), driven with xdotool: an inspection opened on
# step 4 is reported once and recorded in the journal; reported again with a pause inside the
# journal's transaction (switched on for this test only), the program is killed with SIGKILL in
# that pause. The journal then opens with everything committed before, and the program starts
# on it as on any other.
set -euo pipefail
exe=$(realpath "$1")
scratch=$2

source "$(dirname "$0")/../support/driven_program.sh"
on_own_display "$0" "$@"

rm -rf "$scratch"
mkdir -p "$scratch/data" "$scratch/home/Documents" "$scratch/bin"
# The desktop takes every protocol without opening a word processor.
printf '#!/bin/sh\nexit 0\n' >"$scratch/bin/xdg-open"
chmod +x "$scratch/bin/xdg-open"
export PATH=$scratch/bin:$PATH HOME=$scratch/home XDG_DATA_HOME=$scratch/data
export XDG_DOCUMENTS_DIR=$scratch/home/Documents LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
export QT_QPA_PLATFORM=xcb
journal=$scratch/data/Напорис/journal.sqlite
protocols=$scratch/home/Documents/Протоколы\ проверки\ ПК

# One fire cock, tested and meeting the requirement, on step 4: nothing for the check to list.
cat >"$scratch/start.naporis" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<naporis-inspection version="2" step="4" id="00000000000000000000000000000001">
  <general date="2026-12-10" locality="г. Тула" address="ул. Ленина, 5" object="Школа" />
  <building type="residential" />
  <requirement jets="1" jet-flow="2.5" />
  <results rows="1" nozzle="13" auto-flow="true" auto-compliance="true">
    <row n="1" cock="1" location="1 этаж" defects="Нет" pressure="2,5" />
  </results>
  <conclusion text="" basis="" />
</naporis-inspection>
XML

records() { sqlite3 "$journal" "SELECT count(*) FROM inspections" 2>/dev/null || echo none; }
protocol_count() { find "$protocols" -name '*.docx' 2>/dev/null | wc -l; }

report() { # presses "Отчет" (the forward button at 488, 504 in the window, 75 x 25)
  local main
  main=$(window_of '^start — Напорис 0\.9') || fail "the inspection did not open"
  xdotool windowfocus --sync "$main"
  sleep 0.5
  xdotool mousemove --window "$main" 525 516 click 1
}

wait_for() { # wait_for <seconds> <what> <command...>
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "$what"
    sleep 0.2
  done
}

"$exe" "$scratch/start.naporis" >"$scratch/first.log" 2>&1 &
pids+=($!)
first=$!
report
wait_for 20 "the first report was not recorded: $(cat "$scratch/first.log")" \
  test "$(records)" = 1
kill -9 "$first"
wait "$first" 2>/dev/null || true
echo "recorded the first report"

NAPORIS_JOURNAL_PAUSE_MS=60000 "$exe" "$scratch/start.naporis" >"$scratch/second.log" 2>&1 &
pids+=($!)
second=$!
report
# The protocol is on the disk before the recording commits: the pause is after it.
wait_for 20 "the second protocol was not written" test "$(protocol_count)" = 2
sleep 1
kill -9 "$second"
wait "$second" 2>/dev/null || true
echo "killed with SIGKILL inside the recording's transaction"

[ "$(sqlite3 "$journal" 'PRAGMA integrity_check')" = ok ] || fail "the journal is damaged"
[ "$(records)" = 1 ] || fail "the journal holds $(records) records, not the one committed"
[ "$(sqlite3 "$journal" "SELECT number || '/' || year FROM inspections")" = "1/2026" ] ||
  fail "the committed record lost its number"

# The program starts on the journal as on any other: nothing is set aside, and a report records.
"$exe" "$scratch/start.naporis" >"$scratch/third.log" 2>&1 &
pids+=($!)
report
# The same inspection reported the same day: its record is updated with the third protocol.
third_recorded() {
  sqlite3 "$journal" "SELECT protocol_path FROM inspections" 2>/dev/null | grep -q '(3)\.docx$'
}
wait_for 20 "the third report was not recorded: $(cat "$scratch/third.log")" third_recorded
[ "$(records)" = 1 ] || fail "the third report made a record of its own"
[ -z "$(find "$(dirname "$journal")" -name '*damaged*')" ] || fail "the journal was set aside"
echo "the journal opens with everything committed before the kill"

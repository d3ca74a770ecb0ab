#!/usr/bin/env bash
# The built program, started offscreen, is sent SIGTERM, SIGINT and SIGHUP in
# turn once its window is up: each time it must leave normally, with status
# 0, instead of being killed by the signal.
set -uo pipefail
# Job control, so that the program does not start with SIGINT ignored, as a
# non-interactive shell's background jobs do.
set -m
program=${1:?usage: end_on_signal.sh PROGRAM}
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'
fail=0
for signal in TERM INT HUP; do
  "$program" &
  pid=$!
  # Sent once the program catches it (a signal sent before the handler is
  # set would end it the default way), and its window is up.
  number=$(kill -l "$signal")
  for _ in $(seq 200); do
    caught=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    (( (16#${caught:-0} >> (number - 1)) & 1 )) && break
    sleep 0.05
  done
  sleep 0.5
  kill "-$signal" "$pid"
  wait "$pid"
  status=$?
  if ((status == 0)); then
    echo "ok: SIG$signal ends the program normally"
  else
    echo "FAIL: SIG$signal: exit status $status"
    fail=1
  fi
done
exit "$fail"

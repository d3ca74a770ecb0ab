#!/usr/bin/env bash
# The built program started with a soft limit of 12 open files, as
# `ulimit -Sn 12` leaves it, under a higher hard limit: it raises its soft
# limit to the hard one before it opens anything, its window comes up, and
# SIGTERM ends it normally. A skip (77) where the hard limit is itself low.
set -uo pipefail
# Job control, so that the program does not start with SIGINT ignored.
set -m
program=${1:?usage: open_files.sh PROGRAM}
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'
readonly low=12
hard=$(ulimit -Hn)
if [[ $hard != unlimited ]] && ((hard <= low)); then
  echo "SKIPPED: the hard limit of open files is $hard here"
  exit 77
fi
(ulimit -Sn "$low" && exec "$program") &
pid=$!
# Its window is up once it catches SIGTERM and has had a moment to paint.
number=$(kill -l TERM)
for _ in $(seq 200); do
  caught=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  (((16#${caught:-0} >> (number - 1)) & 1)) && break
  sleep 0.05
done
sleep 0.5
soft=$(awk '/^Max open files/ {print $4}' "/proc/$pid/limits" 2>/dev/null)
kill -TERM "$pid" 2>/dev/null
wait "$pid"
status=$?
fail=0
if [[ "$soft" == "$hard" ]]; then
  echo "ok: the soft limit of open files went from $low to the hard one, $hard"
else
  echo "FAIL: the soft limit of open files is ${soft:-unknown}, the hard one $hard"
  fail=1
fi
if ((status == 0)); then
  echo "ok: the program ended normally"
else
  echo "FAIL: exit status $status"
  fail=1
fi
exit "$fail"

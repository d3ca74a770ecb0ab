#!/usr/bin/env bash
# Runs a print test against a CUPS server of its own: configuration, spool,
# logs and socket live in a temporary folder, the server is reached only
# through CUPS_SERVER, and it is stopped by its pid when the run ends, also on
# failure. The machine's own printing set-up, its default printer and any
# cupsd already running are never touched.
#
# Usage: run_cups_print_test.sh TEST-EXECUTABLE [ARGS...]
# The test finds the queue's name in INSCRIBED_PRINT_QUEUE, the folder the
# PDFs arrive in in INSCRIBED_PRINT_OUT and the server's process in
# INSCRIBED_PRINT_SERVER_PID. Where a mount namespace can be made, the test
# runs in one of its own with a full 64 KiB file system mounted at
# INSCRIBED_FULL_TMPDIR, which goes with the test's process.
#
# Outside CI a server that cannot be set up is a skip (exit 77); with
# CI=true it is a failure.
set -uo pipefail

readonly skip_code=77
readonly queue=InscribedPDF
export PATH="$PATH:/usr/sbin:/sbin"

if (($# < 1)); then
  echo "usage: $0 TEST-EXECUTABLE [ARGS...]" >&2
  exit 2
fi

cannot_run() {
  if [[ "${CI:-}" == true ]]; then
    echo "FAIL: the private print server could not be set up: $*" >&2
    exit 1
  fi
  echo "SKIPPED: the private print server could not be set up: $*" >&2
  echo "SKIPPED: (with CI=true this is a failure)" >&2
  exit "$skip_code"
}

for tool in cupsd lpadmin lpstat cupsenable cupsaccept pdfinfo pdftoppm gs python3; do
  command -v "$tool" >/dev/null || cannot_run "'$tool' is not installed"
done
readonly backend=/usr/lib/cups/backend/cups-pdf
[[ -e "$backend" ]] || cannot_run "the cups-pdf backend is not installed"
[[ -r /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]] || cannot_run "the cups-pdf model is missing"
# cupsd only runs backends like cups-pdf, which must be root, from a root server.
[[ $(id -u) -eq 0 ]] || cannot_run "cups-pdf needs a server started by root"

# A socket's path must stay short.
base=${TMPDIR:-/tmp}
((${#base} <= 16)) || base=/tmp
dir=$(mktemp -d "$base/ia-cups.XXXXXX") || cannot_run "no temporary folder"
server_pid=
watch_pid=

cleanup() {
  local status=$?
  [[ -n "$watch_pid" ]] && kill "$watch_pid" 2>/dev/null
  if [[ -n "$server_pid" ]]; then
    # A test may have left it stopped.
    kill -CONT "$server_pid" 2>/dev/null
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
  if ((status != 0 && status != skip_code)) && [[ -r "$dir/log/error_log" ]]; then
    echo "--- private cupsd error_log (last lines) ---" >&2
    tail -n 40 "$dir/log/error_log" >&2
  fi
  rm -rf "$dir"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The filters run as the unprivileged lp user and must reach the spool.
chmod 755 "$dir"
mkdir -p "$dir"/{spool/tmp,cache,state,log,ppd,out,pdf-spool,pdf-log,gs-tmp,home}
chmod 1777 "$dir/gs-tmp"

cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
User lp
Group lp
SystemGroup root
FileDevice No
EOF

cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel info
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

export CUPS_SERVER="$dir/cups.sock"
# Only the private server counts: no printer chosen by the environment, no
# client settings of the user or the machine.
unset PRINTER LPDEST
export CUPS_SERVERROOT="$dir/client"
mkdir -p "$CUPS_SERVERROOT"
export HOME="$dir/home"

# The backend runs in the server's working folder, where the relative folder
# names given to cups-pdf below are found.
(cd "$dir" && exec cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf") \
  >"$dir/log/cupsd.out" 2>&1 &
server_pid=$!
# Should this script be killed outright, the server and its folder go with it.
script_pid=$$
(
  while kill -0 "$script_pid" 2>/dev/null; do sleep 1; done
  kill -CONT "$server_pid" 2>/dev/null
  kill "$server_pid" 2>/dev/null
  while kill -0 "$server_pid" 2>/dev/null; do sleep 0.2; done
  rm -rf "$dir"
) &
watch_pid=$!

started=0
for _ in $(seq 1 100); do
  if ! kill -0 "$server_pid" 2>/dev/null; then
    server_pid=
    cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tail -n 20 >&2
    cannot_run "cupsd ended at start-up"
  fi
  if lpstat -r 2>/dev/null | grep -q 'is running'; then
    started=1
    break
  fi
  sleep 0.1
done
((started)) || cannot_run "cupsd did not answer on its socket"

lpadmin -p "$queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd ||
  cannot_run "lpadmin could not add the cups-pdf queue"
lpadmin -d "$queue" || cannot_run "lpadmin could not make the queue the default"

# cups-pdf reads the machine's cups-pdf.conf first and then the defaults of
# the queue's own PPD, which lies in this server's folder: its folders are
# set there, so the PDF, its spool and its log stay inside the run's folder.
# A PPD value ends at its first slash, so the names are relative to the
# backend's working folder, which is the server's. cups-pdf cannot create a
# relative folder: were the working folder another, the job would fail
# rather than write anywhere else.
ppd="$dir/ppd/$queue.ppd"
[[ -w "$ppd" ]] || cannot_run "the queue has no PPD at $ppd"
for setting in "Out out" "Spool pdf-spool" "Log pdf-log" "GSTmp gs-tmp"; do
  key=${setting%% *}
  value=${setting#* }
  cat >>"$ppd" <<EOF
*OpenUI *$key/$key: PickOne
*Default$key: $value
*$key Private/Private: ""
*CloseUI: *$key
EOF
done

export INSCRIBED_PRINT_QUEUE="$queue"
# For the test that stops the server to see a hung one.
export INSCRIBED_PRINT_SERVER_PID="$server_pid"
export INSCRIBED_PRINT_OUT="$dir/out"
full_tmp="$dir/full-tmp"
mkdir -p "$full_tmp"
if unshare -m --propagation private true 2>/dev/null; then
  unshare -m --propagation private bash -c '
    full=$1
    shift
    if mount -t tmpfs -o size=64k inscribed-full "$full" 2>/dev/null; then
      head -c 1M /dev/zero >"$full/filler" 2>/dev/null
      export INSCRIBED_FULL_TMPDIR=$full
    fi
    exec "$@"
  ' run-in-namespace "$full_tmp" "$@"
else
  "$@"
fi
status=$?
# Only this script says "skipped".
((status == skip_code)) && status=1
exit "$status"

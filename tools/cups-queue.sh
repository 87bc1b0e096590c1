#!/usr/bin/env bash
# Makes the print spooler ready for the spooler tests: starts cupsd when it is not running, adds
# the PDF queue korvel-pdf, whose jobs cups-pdf writes to /var/spool/cups-pdf/<user>, and the
# queue korvel-reject, which refuses every job. Does nothing that is done already; needs root,
# or sudo.
set -euo pipefail

queue=korvel-pdf
rejecting=korvel-reject
conf=/etc/cups/cups-pdf.conf
out='/var/spool/cups-pdf/${USER}'
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

if ! grep -qxF "Out $out" "$conf"; then
  $sudo sed -i "s|^#\?Out .*|Out $out|" "$conf"
fi

# Adds a queue. lpadmin warns on every queue with a PPD that printer drivers are deprecated: that
# is expected here and left out; anything else it says is shown.
add_queue() {
  local said
  if ! said=$($sudo lpadmin "$@" 2>&1); then
    echo "$said" >&2
    return 1
  fi
  grep -vF "Printer drivers are deprecated" <<<"$said" >&2 || true
}

running() { LC_ALL=C lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

if ! running; then
  $sudo cupsd
  for _ in $(seq 50); do
    running && break
    sleep 0.2
  done
  running || { echo "cupsd does not answer" >&2; exit 1; }
fi

if ! lpstat -v "$queue" >/dev/null 2>&1; then
  add_queue -p "$queue" -E -v cups-pdf:/ -P "$ppd"
fi
# A queue that failed a job earlier may have been stopped.
$sudo cupsenable "$queue"
$sudo cupsaccept "$queue"

# A queue that is there but takes no job, as one that its administrator closed.
if ! lpstat -v "$rejecting" >/dev/null 2>&1; then
  add_queue -p "$rejecting" -E -v cups-pdf:/ -P "$ppd"
fi
$sudo cupsenable "$rejecting"
$sudo cupsreject -r "closed for the tests" "$rejecting"

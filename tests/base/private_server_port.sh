#!/usr/bin/env bash
# The private server's port: drawn outside the range the kernel gives outgoing connections; when
# another program holds it, a drawn port is drawn again and said so, a port given to scripts/db
# start is kept and the message names it; a number past 65535 is no port. A server of its own in a
# fault-* folder of the test server's (./test stops it should this script die first).
#   private_server_port.sh SOURCE_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
[ -n "${QV_TEST_DB_DIR:-}" ] || { echo "no test server (run through ./test)"; exit 77; }
d=$(mktemp -d "$QV_TEST_DB_DIR/fault-port.XXXXXX")
holder=""
cleanup() {
  [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  "$src/scripts/db" stop "$d" >/dev/null 2>&1 || true
  rm -rf "$d"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
hold() {
  perl -MIO::Socket::INET -e '$s = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => $ARGV[0], Listen => 1, ReuseAddr => 1) or die "$!"; sleep 600' "$1" &
  holder=$!
  for _ in $(seq 50); do "$src/scripts/free-port" taken "$1" && return 0; sleep 0.1; done
  fail "could not hold port $1"
}

"$src/scripts/db" start "$d" >/dev/null 2>"$d.err" || fail "the server did not start: $(cat "$d.err")"
first=$(cat "$d/port")
read -r low high </proc/sys/net/ipv4/ip_local_port_range
[ "$first" -lt "$low" ] || [ "$first" -gt "$high" ] || fail "port $first lies in the outgoing range $low-$high"
"$src/scripts/db" stop "$d"

# Another program took the drawn port meanwhile: a new one, said so.
hold "$first"
"$src/scripts/db" start "$d" >/dev/null 2>"$d.err" || fail "the server did not start on a new port: $(cat "$d.err")"
second=$(cat "$d/port")
[ "$second" != "$first" ] || fail "the server kept the taken port $first"
grep -q "port $first of 127.0.0.1 is held by another program" "$d.err" && grep -q "now listens on port $second" "$d.err" \
  || fail "no word of the new port: $(cat "$d.err")"
mariadb-admin --no-defaults --socket="$d/mysqld.sock" -u"$(id -un)" ping >/dev/null || fail "the server does not answer"
"$src/scripts/db" stop "$d"

# A port given is the owner's: never changed behind his back, and the message names it.
if "$src/scripts/db" start "$d" "$first" >/dev/null 2>"$d.err"; then fail "the server started on a port another program holds"; fi
grep -q "port $first of 127.0.0.1 is held by another program" "$d.err" && grep -q "scripts/db start $d PORT" "$d.err" \
  || fail "the message does not say what to do: $(cat "$d.err")"

# Past 65535: refused before anything starts.
rc=0; "$src/scripts/db" start "$d" 109339 >/dev/null 2>"$d.err" || rc=$?
[ "$rc" = 2 ] && grep -q "not a port" "$d.err" || fail "port 109339 was not refused ($rc): $(cat "$d.err")"
rm -f "$d.err"
echo "private server port: drawn outside the outgoing range, drawn again when taken, a given one kept"

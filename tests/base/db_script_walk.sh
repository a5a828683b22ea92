#!/usr/bin/env bash
# scripts/db (quorvane-db of the package) as a one-PC shop's IT person meets it on a fresh machine:
# run from a desktop user's PATH (without /usr/sbin, where the server lives), `create` on a new data
# folder starts the server and makes the books; a statement that fails ends the run with its
# reason, never with "created"; a server that does not start says why; a paused server stops no
# command for good; a nightly backup into a folder not yet made works and is quiet on stderr.
# A server of its own in a fault-* folder of the test server's (./test stops it should this die).
#   db_script_walk.sh SOURCE_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
[ -n "${QV_TEST_DB_DIR:-}" ] || { echo "no test server (run through ./test)"; exit 77; }
t=$(mktemp -d "$QV_TEST_DB_DIR/fault-walk.XXXXXX")
d=$t/books
desktop=/usr/local/bin:/usr/bin:/bin
cleanup() {
  [ ! -f "$d/mysqld.pid" ] || kill -CONT "$(cat "$d/mysqld.pid")" 2>/dev/null || true
  "$src/scripts/db" stop "$d" >/dev/null 2>&1 || true
  rm -rf "$t"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
db() { env PATH="$desktop" "$src/scripts/db" "$@"; }

# The README's one-PC shop: create on a new folder, from the desktop's PATH.
db create "$d" >"$t/out" 2>"$t/err" || fail "create on a new folder failed: $(cat "$t/err")"
grep -q "account database quorvane_account created" "$t/err" || fail "no word of the account database: $(cat "$t/err")"
[ "$(mariadb --no-defaults --socket="$d/mysqld.sock" -u"$(id -un)" -N -e "select count(*) from quorvane_account.db2go")" -gt 0 ] \
  || fail "the account database holds no logins"
grep -q "demo company database qv_demo00001 created" "$t/out" || fail "no demo company: $(cat "$t/out")"

# A statement of the schema that fails: the run ends non-zero, naming it, and says nothing was created.
cp -r "$src/scripts" "$src/schema" "$t/"
# The copy runs the checkout's administration tool, with the schema beside the copied script.
ln -s "$src/build" "$t/build"
{ echo "this is no statement;"; cat "$src/schema/account.sql"; } >"$t/schema/account.sql"
rc=0; env PATH="$desktop" QV_ACCOUNT_DB=qv_walk_broken "$t/scripts/db" create "$d" >"$t/out" 2>"$t/err" || rc=$?
[ "$rc" != 0 ] || fail "create with a failing schema ended with 0: $(cat "$t/err")"
! grep -q "created" "$t/err" "$t/out" || fail "a failed create said created: $(cat "$t/err" "$t/out")"
grep -q "qv_walk_broken could not be made" "$t/err" || fail "no reason for the failed create: $(cat "$t/err")"
mariadb --no-defaults --socket="$d/mysqld.sock" -u"$(id -un)" -e "drop database if exists qv_walk_broken"

# A nightly backup: its folder made, success on standard output only.
db backup "$d" "$t/home/backups/books.sql.gz" >"$t/out" 2>"$t/err" || fail "the backup into a new folder failed: $(cat "$t/err")"
[ -s "$t/home/backups/books.sql.gz" ] || fail "no backup file"
[ ! -s "$t/err" ] || fail "a backup that succeeded wrote on stderr (cron mails it): $(cat "$t/err")"
grep -q "saved in $t/home/backups/books.sql.gz" "$t/out" || fail "the backup did not say where it saved: $(cat "$t/out")"

# Every statement on the server is the administration tool's: with a mariadb client on the PATH
# that notes each call, the commands that ask the server something never call it (backup dumps with
# mariadb-dump; only sql and a restore's load are the client's).
mkdir -p "$t/noted"
printf '#!/bin/sh\necho "mariadb $*" >>"%s"\nexec /usr/bin/mariadb "$@"\n' "$t/noted.log" >"$t/noted/mariadb"
chmod +x "$t/noted/mariadb"
noted() { env PATH="$t/noted:$desktop" "$src/scripts/db" "$@"; }
noted testuser "$d" >"$t/out" 2>"$t/err" || fail "testuser failed: $(cat "$t/err")"
[ -s "$d/test.password" ] || fail "testuser kept no password"
noted upgrade "$d" >"$t/out" 2>"$t/err" || fail "upgrade failed: $(cat "$t/err")"
noted backup "$d" "$t/noted.sql" >"$t/out" 2>"$t/err" || fail "the backup failed: $(cat "$t/err")"
rc=0; noted dropdemo "$d" >"$t/out" 2>"$t/err" </dev/null || rc=$?
[ "$rc" = 2 ] && grep -q "^scripts/db: qv_demo00001 is kept: without a terminal" "$t/err" \
  || fail "dropdemo without a terminal or --yes: exit $rc, $(cat "$t/err")"
[ ! -s "$t/noted.log" ] || fail "scripts/db ran statements of its own through the client: $(cat "$t/noted.log")"

# A paused server: backup and start end with the reason, never wait for good, and keep its port.
port=$(cat "$d/port")
kill -STOP "$(cat "$d/mysqld.pid")"
for command in "backup $d $t/paused.sql" "start $d"; do
  rc=0; timeout 150 env PATH="$desktop" "$src/scripts/db" $command >"$t/out" 2>"$t/err" </dev/null || rc=$?
  [ "$rc" != 124 ] || fail "$command waited for a paused server for good"
  [ "$rc" != 0 ] || fail "$command of a paused server ended with 0"
  grep -q "did not answer" "$t/err" || fail "$command of a paused server gave no reason: $(cat "$t/err")"
  [ "$(cat "$d/port")" = "$port" ] || fail "$command of a paused server changed its port"
done
kill -CONT "$(cat "$d/mysqld.pid")"

# Where the package is all there is, the messages name quorvane-db, never scripts/db.
ln -s "$src/scripts/db" "$t/quorvane-db"
rc=0; env PATH="$desktop" "$t/quorvane-db" restore "$d" "$t/no-such-backup.sql" >"$t/out" 2>"$t/err" || rc=$?
[ "$rc" = 2 ] || fail "a restore of no file ended with $rc"
grep -q "^quorvane-db: no file" "$t/err" && ! grep -q "scripts/db" "$t/err" || fail "quorvane-db named itself otherwise: $(cat "$t/err")"
rc=0; env PATH="$desktop" "$t/quorvane-db" grant "$d" mysql >"$t/out" 2>"$t/err" || rc=$?
[ "$rc" = 2 ] && ! grep -q "scripts/db" "$t/err" || fail "grant on mysql through quorvane-db: $rc $(cat "$t/err")"
db stop "$d"

# A server program that does not run: said at once, with the reason it gave, and where its log is.
mkdir -p "$t/bin"
printf '#!/bin/sh\necho "walk: this server cannot run here" >&2\nexit 1\n' >"$t/bin/mariadbd"
chmod +x "$t/bin/mariadbd"
began=$(date +%s)
rc=0; env PATH="$t/bin:$desktop" "$src/scripts/db" start "$d" >"$t/out" 2>"$t/err" || rc=$?
[ "$rc" != 0 ] || fail "a server that cannot run was started"
grep -q "did not start; its reason is in $d/error.log" "$t/err" || fail "no word of the error log: $(cat "$t/err")"
grep -q "walk: this server cannot run here" "$t/err" || fail "the server's own reason was lost: $(cat "$t/err")"
[ $(($(date +%s) - began)) -lt 20 ] || fail "a server that ended at once was waited for $(($(date +%s) - began)) s"
echo "scripts/db walk: create from a desktop PATH, failures named, a paused server, a nightly backup"

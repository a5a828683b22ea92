#!/usr/bin/env bash
# The one-PC shop of a desktop user who is not root: the README's set-up commands in a fresh data
# folder of that user's (create, a company of its own, the nightly backup line, the server stopped
# and started again as the desktop entry starts it, a restore), then a store test against that
# user's server. Run by root (as CI runs), it makes a plain user of its own and runs everything as
# that user from a copy of the scripts, the schema and the programs it needs: the checkout may lie
# in a folder such a user cannot enter.
#   plain_user.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
[ -n "${QV_TEST_DB_DIR:-}" ] || { echo "no test server (run through ./test)"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then
  home=$(mktemp -d "${TMPDIR:-/tmp}/qv-plain.XXXXXX")
  trap '"$src/scripts/db" stop "$home/data/quorvane/mariadb" >/dev/null 2>&1 || true; rm -rf "$home"' EXIT
  QV_PLAIN_HOME=$home QV_PLAIN_SRC=$src QV_PLAIN_BUILD=$build bash "$src/tests/base/plain_user_steps.sh"
  exit
fi

user=qvplain
if ! id "$user" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/bash "$user" \
    || fail "no plain user could be made"
fi
work=$(mktemp -d /tmp/qv-plain.XXXXXX)
cleanup() {
  local books=$work/home/data/quorvane/mariadb pid
  runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin "$work/src/scripts/db" stop "$books" >/dev/null 2>&1 || true
  # A server its own stop could not end (the steps failed before it answered) goes with the folder.
  pid=$(cat "$books/mysqld.pid" 2>/dev/null || true)
  [[ "$pid" =~ ^[0-9]+$ ]] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/src/build" "$work/home"
cp -r "$src/scripts" "$src/schema" "$src/tests" "$work/src/"
cp -P "$build"/libqv_*.so* "$build/quorvane-admin" "$build/sales_tst_salestore" "$work/src/build/"
chown -R "$user:" "$work"
chmod 755 "$work"
# A desktop session's environment: its own home, the PATH without /usr/sbin, no root.
runuser -u "$user" -- env -i HOME="$work/home" USER="$user" LOGNAME="$user" PATH=/usr/local/bin:/usr/bin:/bin \
  LD_LIBRARY_PATH="$work/src/build" QV_PLAIN_HOME="$work/home" QV_PLAIN_SRC="$work/src" QV_PLAIN_BUILD="$work/src/build" \
  QV_DB_FLUSH_AT_COMMIT=2 bash "$work/src/tests/base/plain_user_steps.sh"
# root upgrading that user's stopped books (a one-PC shop's IT person with sudo): the command acts
# as the owner, so the server it starts and every file it leaves are the user's.
books=$work/home/data/quorvane/mariadb
HOME=$work/home LD_LIBRARY_PATH="$work/src/build" "$work/src/scripts/db" upgrade "$books" >"$work/upgrade.out" 2>&1 || fail "root's upgrade of $user's books: $(cat "$work/upgrade.out")"
pid=$(cat "$books/mysqld.pid" 2>/dev/null || true)
[[ "$pid" =~ ^[0-9]+$ ]] || fail "root's upgrade left no server running: $(cat "$work/upgrade.out")"
[ "$(stat -c %U "/proc/$pid")" = "$user" ] || fail "root's upgrade started the server as $(stat -c %U "/proc/$pid")"
# root's backup into the user's folder of backups and its restore: the dump, the scratch server that
# checks the file and the load run as the user, and the file is the user's.
backups=$work/home/backups
HOME=$work/home LD_LIBRARY_PATH="$work/src/build" "$work/src/scripts/db" backup "$books" "$backups" >"$work/backup.out" 2>&1 \
  || fail "root's backup of $user's books: $(cat "$work/backup.out")"
file=$(ls -t "$backups"/quorvane-*.sql.gz | head -1)
HOME=$work/home LD_LIBRARY_PATH="$work/src/build" "$work/src/scripts/db" restore "$books" "$file" >"$work/restore.out" 2>&1 \
  || fail "root's restore of $user's books: $(cat "$work/restore.out")"
foreign=$(find "$books" "$backups" ! -user "$user" | head -5)
[ -z "$foreign" ] || fail "root's upgrade, backup and restore left files of another user in $user's books: $foreign"
# root's backup to a place the user cannot write (a folder of root's, open or closed to the user; a
# nightly line's ~/backups/ in root's home) and root's restore of a file the user cannot read: the
# backup and the restore run as the user, and say so, leaving nothing.
mkdir -m 755 "$work/rootopen" && mkdir -m 700 "$work/rootclosed"
for target in rootclosed/books.sql.gz rootopen/books.sql rootclosed/backups/; do
  folder=$work/${target%%/*}
  rc=0; HOME=$work/home LD_LIBRARY_PATH="$work/src/build" "$work/src/scripts/db" backup "$books" "$work/$target" >"$work/denied.out" 2>&1 || rc=$?
  [ "$rc" = 2 ] && grep -qF "$user cannot write in $folder (the backup runs as $user" "$work/denied.out" \
    || fail "root's backup to $target that $user cannot write ended $rc: $(cat "$work/denied.out")"
  [ -z "$(ls -A "$folder")" ] || fail "root's refused backup to $target left $(ls -A "$folder")"
done
cp "$file" "$work/rootclosed/"
rc=0; HOME=$work/home LD_LIBRARY_PATH="$work/src/build" "$work/src/scripts/db" restore "$books" "$work/rootclosed/${file##*/}" >"$work/denied.out" 2>&1 || rc=$?
[ "$rc" = 2 ] && grep -qF "cannot be read by $user (the restore runs as $user" "$work/denied.out" \
  || fail "root's restore of a file $user cannot read ended $rc: $(cat "$work/denied.out")"
# Another user who is not root, on the user's running books: refused by name, the server still
# running, no password printed.
for verb in stop env; do
  rc=0; runuser -u nobody -- env -i PATH=/usr/local/bin:/usr/bin:/bin LD_LIBRARY_PATH="$work/src/build" "$work/src/scripts/db" "$verb" "$books" \
    >"$work/other.out" 2>&1 || rc=$?
  [ "$rc" = 2 ] && grep -q "the books of $books belong to the user $user, not to nobody" "$work/other.out" && ! grep -q PASSWORD "$work/other.out" \
    || fail "nobody's $verb of $user's books ended $rc: $(cat "$work/other.out")"
done
pid=$(cat "$books/mysqld.pid" 2>/dev/null || true)
[[ "$pid" =~ ^[0-9]+$ ]] && [ "$(stat -c %U "/proc/$pid" 2>/dev/null)" = "$user" ] || fail "the server of $user's books stopped under another user's stop"
# A copy of the command that the user cannot reach (a checkout in root's home): refused, naming the
# user and the same call through the quorvane-db on the PATH that the user can run; that call works,
# as the user. Before it, nothing is done.
hidden=$work/root-only
mkdir -m 700 "$hidden" && mkdir "$hidden/build"
cp -r "$work/src/scripts" "$work/src/schema" "$hidden/"
cp -P "$work/src/build"/libqv_*.so* "$work/src/build/quorvane-admin" "$hidden/build/"
mkdir "$work/bin" && ln -s "$work/src/scripts/db" "$work/bin/quorvane-db"
rc=0; PATH="$work/bin:$PATH" LD_LIBRARY_PATH="$hidden/build" "$hidden/scripts/db" backup "$books" "$backups/refused/" >"$work/refused.out" 2>&1 || rc=$?
hint="runuser -u $user -- $work/bin/quorvane-db backup $books $backups/refused/"
[ "$rc" = 2 ] && grep -q "belong to the user $user" "$work/refused.out" && grep -qF "run it as $user: $hint;" "$work/refused.out" \
  || fail "root's run of a command $user cannot reach was not refused with a command that runs ($rc): $(cat "$work/refused.out")"
[ ! -e "$backups/refused" ] || fail "the refused backup left $(ls -a "$backups/refused")"
LD_LIBRARY_PATH="$work/src/build" $hint >"$work/hinted.out" 2>&1 || fail "the command the refusal named failed: $(cat "$work/hinted.out")"
[ -z "$(find "$backups/refused" ! -user "$user")" ] && ls "$backups"/refused/quorvane-*.sql.gz >/dev/null \
  || fail "the command the refusal named left no backup of $user's: $(ls -la "$backups/refused")"
# Books holding files another user owns (an earlier version run as root left root's tables behind):
# every command, run by root or by their owner, refuses them, naming how many, the first and the
# chown that gives them back, and does nothing; given back, they are the owner's books again.
HOME=$work/home LD_LIBRARY_PATH="$work/src/build" "$work/src/scripts/db" stop "$books" >"$work/stop.out" 2>&1 || fail "root's stop: $(cat "$work/stop.out")"
chown root: "$books"/data/qv_demo00001/*.ibd
n=$(find "$books" ! -user "$user" | wc -l)
[ "$n" -gt 0 ] || fail "no file of root's was made"
said="$n file(s) of the books of $books belong to another user than their owner $user ($books/data/qv_demo00001/"
for call in "upgrade" "backup $backups/foreign.sql.gz" "start" "create" "restore $file" "appini" "grant qv_demo00001" "sql" "env"; do
  for who in root "$user"; do
    run=(env); [ "$who" = root ] || run=(runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin)
    read -ra words <<<"$call"
    rc=0; "${run[@]}" HOME="$work/home" LD_LIBRARY_PATH="$work/src/build" "$work/src/scripts/db" "${words[0]}" "$books" "${words[@]:1}" \
      </dev/null >"$work/foreign.out" 2>&1 || rc=$?
    [ "$rc" = 2 ] && grep -qF "$said" "$work/foreign.out" && grep -qF "as root: chown -R $user: $books; nothing was done" "$work/foreign.out" \
      || fail "$who's $call of books holding root's files ended $rc: $(cat "$work/foreign.out")"
  done
done
[ ! -e "$backups/foreign.sql.gz" ] && [ ! -e "$books/mysqld.pid" ] || fail "a refused command started the server or wrote a backup"
[ "$(find "$books" ! -user "$user" | wc -l)" = "$n" ] || fail "a refused command changed whose the files are"
chown -R "$user:" "$books"
HOME=$work/home LD_LIBRARY_PATH="$work/src/build" "$work/src/scripts/db" upgrade "$books" >"$work/upgrade.out" 2>&1 \
  || fail "root's upgrade of the books given back: $(cat "$work/upgrade.out")"
echo "root's upgrade, backup and restore of $user's books ran as $user; a command $user cannot reach was refused"

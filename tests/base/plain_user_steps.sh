#!/usr/bin/env bash
# The steps of plain_user.sh, run as the plain user (QV_PLAIN_HOME its home, QV_PLAIN_SRC the
# scripts and schema, QV_PLAIN_BUILD the programs).
set -euo pipefail
fail() { echo "FAIL ($(id -un)): $*" >&2; exit 1; }
[ "$(id -u)" -ne 0 ] || fail "the steps run as root"
src=$QV_PLAIN_SRC
export XDG_DATA_HOME=$QV_PLAIN_HOME/data
d=$XDG_DATA_HOME/quorvane/mariadb
db() { "$src/scripts/db" "$@"; }
t=$QV_PLAIN_HOME/out
mkdir -p "$t"

# create: the server started in the user's data folder, the books made, as ./run makes them.
db create "$d" >"$t/out" 2>"$t/err" || fail "create: $(cat "$t/err")"
grep -q "demo company database qv_demo00001 created" "$t/out" || fail "create made no demo: $(cat "$t/out" "$t/err")"
! grep -qi "denied" "$t/err" || fail "create was denied: $(cat "$t/err")"
[ "$(stat -c %U "$d/data")" = "$(id -un)" ] || fail "the server's data belongs to $(stat -c %U "$d/data")"
# A company of the workshop's own.
echo "pw-ของร้าน" | db newcompany "$d" "ร้านของผู้ใช้" owner >"$t/out" 2>"$t/err" || fail "newcompany: $(cat "$t/err")"
company=$(tail -1 "$t/out")
[[ "$company" =~ ^qv_company[0-9]{5}$ ]] || fail "newcompany printed no company: $(cat "$t/out" "$t/err")"
# The README's nightly backup line: a new folder, quiet on success.
db backup "$d" "$QV_PLAIN_HOME/backups/books-$(date +%F).sql.gz" >"$t/out" 2>"$t/err" || fail "backup: $(cat "$t/err")"
[ ! -s "$t/err" ] || fail "the backup wrote on stderr: $(cat "$t/err")"
grep -q "$company" "$t/out" || fail "the backup does not hold $company: $(cat "$t/out")"
# A folder given for the file: the backup is written into it, and nothing half-made is left.
db backup "$d" "$QV_PLAIN_HOME/backups" >"$t/out" 2>"$t/err" || fail "backup into a folder: $(cat "$t/err")"
ls "$QV_PLAIN_HOME"/backups/quorvane-*.sql.gz >/dev/null 2>&1 || fail "the backup into a folder wrote no file there: $(ls -a "$QV_PLAIN_HOME/backups")"
! ls -a "$QV_PLAIN_HOME/backups" | grep -q '\.part$' || fail "the backup into a folder left a .part: $(ls -a "$QV_PLAIN_HOME/backups")"
# The desktop entry after a reboot: the stopped server started again by the program's command.
db stop "$d"
db start "$d" >"$t/out" 2>"$t/err" || fail "start after stop: $(cat "$t/err")"
# The backup put back.
db restore "$d" "$QV_PLAIN_HOME/backups/books-$(date +%F).sql.gz" >"$t/out" 2>"$t/err" || fail "restore: $(cat "$t/err")"
# The program's account signs in and reads the company.
pw=$(cat "$d/app.password")
[ "$(MYSQL_PWD=$pw mariadb --no-defaults --default-character-set=utf8mb4 -h127.0.0.1 -P"$(cat "$d/port")" -uquorvane -N -e "select cp_comp from \`$company\`.company where cp_no = 1")" = "ร้านของผู้ใช้" ] \
  || fail "the program's account does not read the restored company"
# A store test against the user's own server.
db testuser "$d"
eval "$(db env "$d")"
export QV_TEST_DB_HOST QV_TEST_DB_PORT QV_TEST_DB_USER QV_TEST_DB_PASSWORD QV_TEST_DB_DIR
QV_TEST_SOURCE_DIR=$src QT_QPA_PLATFORM=offscreen "$QV_PLAIN_BUILD/sales_tst_salestore" >"$t/store.log" 2>&1 \
  || { tail -40 "$t/store.log" >&2; fail "the counter-sale store test failed"; }
db stop "$d"
echo "a plain user ran create, newcompany, backup, start, restore and the store test"

# Sourced by the tests of the installed program (installed_folder.sh, installed_package.sh): the
# build folder they install from, a scratch folder of their own that goes with every process they
# started, and the login window of an installed program on an X display of its own.
#   source installed_common.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d /tmp/quorvane-install.XXXXXX)
# stale: a source file whose time a test moved forward, given back its own (kept in $tmp/stale.mtime).
xvfb=""; app=""; stale=""
# Whatever the test started in the background (the program, its display, a package still being
# made or checked) ends with it.
cleanup() {
  local p
  for p in $(jobs -p); do kill "$p" 2>/dev/null || true; done
  [ -z "$stale" ] || touch -r "$tmp/stale.mtime" "$stale"
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Started on an X display of its own, from the link on the PATH (LINK, in a bin/ beside the lib/ of
# the program folder FOLDER), with a workstation's ini in its user's folder naming a server: its
# login window comes up in Thai, and every library of its own it loads is one of FOLDER. Out:
# caption, the title of the login window.
login_window() {
  local link=$1 folder=$2 home=$tmp/home display window found="" lib
  mkdir -p "$home/.config/quorvane"
  cat >"$home/.config/quorvane/quorvane.ini" <<INI
[Connection]
DbServer=${QV_TEST_DB_HOST:-127.0.0.1}
DbPort=${QV_TEST_DB_PORT:-3306}
DbUser=nobody
DbPassword=
AccountDbName=quorvane_account
INI
  if [ -z "$xvfb" ]; then
    exec 3> "$tmp/display"
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  fi
  display=:$(head -1 "$tmp/display")
  [ "$display" != ":" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
  env -u QT_QPA_PLATFORM HOME="$home" DISPLAY="$display" "$link" >"$tmp/app.log" 2>&1 &
  app=$!
  for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || fail "the installed program ended: $(cat "$tmp/app.log")"
    if window=$(DISPLAY="$display" xdotool search --name 'ลงชื่อเข้าใช้งาน' 2>/dev/null); then found=1; break; fi
    sleep 0.2
  done
  [ -n "$found" ] || fail "no login window: $(cat "$tmp/app.log")"
  caption=$(DISPLAY="$display" xdotool getwindowname "$(head -1 <<<"$window")")
  while read -r lib; do
    case "$lib" in "$folder"/*) ;; *) fail "the installed program loaded $lib" ;; esac
  done < <(grep -o '/[^ ]*libqv_[a-z_]*\.so' "/proc/$app/maps" | sort -u)
  grep -q "$folder/libqv_shell_forms.so" "/proc/$app/maps" || fail "the program's own libraries were not loaded"
  kill "$app"; wait "$app" 2>/dev/null || true; app=""
}

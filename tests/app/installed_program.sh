#!/usr/bin/env bash
# A workstation installs the program without compiling: the installed program folder (and the Debian
# package made of it) holds everything the program loads, finds its libraries wherever the folder
# lands, starts to its Thai login window, and the package depends on run-time packages only.
#   installed_program.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d /tmp/quorvane-install.XXXXXX)
xvfb=""; app=""
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/usr" >/dev/null
folder=$tmp/usr/lib/quorvane
for f in quorvane quorvane-passwd Report/rptQuote.json images/quorvane.png translations/qv_th.qm; do
  [ -e "$folder/$f" ] || fail "the program folder lacks $f"
done
[ ! -e "$folder/Report/Data.db" ] || fail "a staging file was installed into Report/"
[ "$(readlink "$tmp/usr/bin/quorvane")" = ../lib/quorvane/quorvane ] || fail "bin/quorvane does not lead to the program folder"
[ -f "$tmp/usr/share/applications/quorvane.desktop" ] || fail "no desktop entry"

# Every installed program and library finds the others beside itself, never in the build folder.
for elf in "$folder"/quorvane "$folder"/quorvane-passwd "$folder"/*.so; do
  runpath=$(readelf -d "$elf" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = '$ORIGIN' ] || fail "$(basename "$elf") has RUNPATH '$runpath'"
done

# Moved elsewhere, as a copied folder or a package lands: it still runs, with its own libraries.
mv "$tmp/usr" "$tmp/moved"
folder=$tmp/moved/lib/quorvane
echo secret | "$tmp/moved/bin/quorvane-passwd" | grep -q '^\$argon2id\$' || fail "the installed quorvane-passwd does not hash"

# Started on an X display of its own, from the link on the PATH, with a workstation's ini in its
# user's folder naming a server: its login window comes up in Thai.
home=$tmp/home
mkdir -p "$home/.config/quorvane"
cat >"$home/.config/quorvane/quorvane.ini" <<INI
[Connection]
DbServer=${QV_TEST_DB_HOST:-127.0.0.1}
DbPort=${QV_TEST_DB_PORT:-3306}
DbUser=nobody
DbPassword=
AccountDbName=quorvane_account
INI
exec 3> "$tmp/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
display=:$(head -1 "$tmp/display")
[ "$display" != ":" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
env -u QT_QPA_PLATFORM HOME="$home" DISPLAY="$display" "$tmp/moved/bin/quorvane" >"$tmp/app.log" 2>&1 &
app=$!
found=""
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || fail "the installed program ended: $(cat "$tmp/app.log")"
  if DISPLAY="$display" xdotool search --name 'ลงชื่อเข้าใช้งาน' >/dev/null 2>&1; then found=1; break; fi
  sleep 0.2
done
[ -n "$found" ] || fail "no login window: $(cat "$tmp/app.log")"
while read -r lib; do
  case "$lib" in "$folder"/*) ;; *) fail "the installed program loaded $lib" ;; esac
done < <(grep -o '/[^ ]*libqv_[a-z_]*\.so' "/proc/$app/maps" | sort -u)
grep -q "$folder/libqv_shell_forms.so" "/proc/$app/maps" || fail "the program's own libraries were not loaded"
kill "$app"; wait "$app" 2>/dev/null || true; app=""

# The package: the same files under /usr, depending on what the program links, and on no -dev
# package, compiler or server.
(cd "$tmp" && cpack -G DEB -B "$tmp/pkg" --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$tmp"/pkg/quorvane_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
case ", $depends," in *-dev,*|*mariadb-server*|*g++*|*cmake*) fail "the package depends on $depends" ;; esac
contents=$(dpkg-deb -c "$deb")
for f in lib/quorvane/quorvane lib/quorvane/libqv_base.so lib/quorvane/translations/qv_th.qm bin/quorvane; do
  grep -q "\./usr/$f\( ->.*\)\?$" <<<"$contents" || fail "the package lacks /usr/$f"
done
libraries=$(ldconfig -p)
needed=$(for elf in "$folder"/quorvane "$folder"/*.so; do readelf -d "$elf"; done |
  sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -v '^libqv_' | sort -u)
for lib in $needed; do
  path=$(awk -v n="$lib" '$1 == n { print $NF }' <<<"$libraries" | head -1)
  [ -n "$path" ] || fail "$lib is not on this machine"
  pkg=$({ dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path"; } | sed -n '1s/:.*//p')
  case ", $depends," in *", $pkg,"*) ;; *) fail "the program needs $lib of $pkg, which the package does not depend on" ;; esac
done
for plugin in sqldrivers/libqsqlmysql.so sqldrivers/libqsqlite.so; do
  pkg=$(dpkg -S "qt6/plugins/$plugin" | sed -n '1s/:.*//p')
  case ", $depends," in *", $pkg,"*) ;; *) fail "the package does not depend on $pkg, which holds $plugin" ;; esac
done
echo "installed program: folder, links, login window and package checked"

#!/usr/bin/env bash
# A workstation installs the program without compiling: the installed program folder (and the Debian
# package made of it) holds everything the program loads, finds its libraries wherever the folder
# lands, starts to its Thai login window, and the package depends on run-time packages only.
#   installed_program.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d /tmp/quorvane-install.XXXXXX)
xvfb=""; app=""; stale=""
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  [ -z "$stale" ] || touch -r "$tmp/stale.mtime" "$stale"
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Packaging builds only what the package holds, never every test first.
if [ -f "$build/build.ninja" ]; then
  for t in package install; do
    ! ninja -C "$build" -t query "CMakeFiles/$t.util" | grep -qx '    all' || fail "the $t target builds every test first"
  done
fi
# Installing compiles nothing (`sudo cmake --install` compiled as root in the user's build folder):
# a build older than one of its sources, or one never built, is refused with the command to run
# first, and the build folder is left as it was.
src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
stale=$src/src/base/Version.cpp
touch -r "$stale" "$tmp/stale.mtime"
touch "$stale"
log_before=$(wc -l <"$build/.ninja_log")
if cmake --install "$build" --prefix "$tmp/refused" >"$tmp/refused.log" 2>&1; then
  fail "a build older than its sources was installed: $(cat "$tmp/refused.log")"
fi
grep -q "older than its sources.*cmake --build $build --target installable" <(tr -s '\n' ' ' <"$tmp/refused.log") ||
  fail "the refusal does not say what to build: $(cat "$tmp/refused.log")"
[ "$(wc -l <"$build/.ninja_log")" = "$log_before" ] || fail "installing built something: $(tail -3 "$build/.ninja_log")"
[ ! -e "$tmp/refused/lib/quorvane/quorvane" ] || fail "a build older than its sources was partly installed"
touch -r "$tmp/stale.mtime" "$stale"; stale=""
cmake -S "$src" -B "$tmp/unbuilt" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if cmake --install "$tmp/unbuilt" --prefix "$tmp/refused" >"$tmp/refused.log" 2>&1; then
  fail "a build never made was installed: $(cat "$tmp/refused.log")"
fi
grep -q "not built.*--target installable" <(tr -s '\n' ' ' <"$tmp/refused.log") || fail "the refusal of a build never made: $(cat "$tmp/refused.log")"
[ "$(find "$tmp/unbuilt" -name '*.o' | wc -l)" = 0 ] || fail "installing a build never made compiled it"
rm -rf "$tmp/unbuilt" "$tmp/refused"
cmake --install "$build" --prefix "$tmp/usr" >/dev/null
folder=$tmp/usr/lib/quorvane
for f in quorvane quorvane-passwd quorvane-admin Report/rptQuote.json images/quorvane.png translations/qv_th.qm; do
  [ -e "$folder/$f" ] || fail "the program folder lacks $f"
done
[ ! -e "$folder/Report/Data.db" ] || fail "a staging file was installed into Report/"
[ "$(readlink "$tmp/usr/bin/quorvane")" = ../lib/quorvane/quorvane ] || fail "bin/quorvane does not lead to the program folder"
[ -f "$tmp/usr/share/applications/quorvane.desktop" ] || fail "no desktop entry"

# Every installed program and library finds the others beside itself, never in the build folder.
for elf in "$folder"/quorvane "$folder"/quorvane-passwd "$folder"/quorvane-admin "$folder"/*.so; do
  runpath=$(readelf -d "$elf" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = '$ORIGIN' ] || fail "$(basename "$elf") has RUNPATH '$runpath'"
done
# The administration library is the tool's, beside it; the program does not load it.
ldd "$folder/quorvane-admin" | grep -q "libqv_admin.so => $folder/libqv_admin.so" || fail "the installed quorvane-admin does not load its libqv_admin.so"
! ldd "$folder/quorvane" | grep -q libqv_admin || fail "the installed program loads the administration library"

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

# The package: the same files under /usr, depending on what the program links, and on no -dev
# package, compiler or server. Two builds of successive commits make two packages, the second
# newer than the first (and than the fixed version of earlier packages).
# The three are made side by side. The two of other commits are there for their versions and the
# upgrade of one by the other (installed without their dependencies): they skip working out the
# dependencies, the longest step of a package, which the package of this build has checked below.
versioned() { (cd "$tmp" && QV_PACKAGE_COMMITS=$1 cpack -G DEB -B "$2" -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF \
                 --config "$build/CPackConfig.cmake" >"$2.log" 2>&1) || fail "cpack of commit $1: $(cat "$2.log")"; }
versioned 1000 "$tmp/pkg-old" & made_old=$!
versioned 1001 "$tmp/pkg-new" & made_new=$!
(cd "$tmp" && cpack -G DEB -B "$tmp/pkg" --config "$build/CPackConfig.cmake" >/dev/null)
wait "$made_old" || exit 1
wait "$made_new" || exit 1
old=$(ls "$tmp"/pkg-old/quorvane_*.deb)
deb=$(ls "$tmp"/pkg/quorvane_*.deb)
[ "$(dpkg-deb -f "$old" Version)" != "$(dpkg-deb -f "$deb" Version)" ] || fail "two commits made the same package version $(dpkg-deb -f "$deb" Version)"
new=$(ls "$tmp"/pkg-new/quorvane_*.deb)
for v in 56.220.168 "$(dpkg-deb -f "$old" Version)"; do
  dpkg --compare-versions "$(dpkg-deb -f "$new" Version)" gt "$v" || fail "the newer package $(dpkg-deb -f "$new" Version) is not newer than $v"
done
# Installed one over the other (dpkg in a root of its own, as apt install ./newer.deb runs it): the
# newer one replaces the older, and each is its own version.
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless "$@"; }
dpkg_root -i "$old" >/dev/null 2>&1 || fail "the older package does not install"
[ "$(dpkg_root -s quorvane | sed -n 's/^Version: //p')" = "$(dpkg-deb -f "$old" Version)" ] || fail "the older package is not installed"
dpkg_root -i "$new" >"$tmp/upgrade.log" 2>&1 || fail "the newer package does not install over the older: $(cat "$tmp/upgrade.log")"
grep -q "over ($(dpkg-deb -f "$old" Version))" "$tmp/upgrade.log" || fail "the newer package did not replace the older: $(cat "$tmp/upgrade.log")"
[ "$(dpkg_root -s quorvane | sed -n 's/^Version: //p')" = "$(dpkg-deb -f "$new" Version)" ] || fail "the newer package is not the one installed"
[ -x "$root/usr/lib/quorvane/quorvane" ] || fail "the upgraded program is missing"
# Made as Debian makes packages: its copyright and changelog, stripped programs, nothing of the
# tests or of the repository's placeholders, and the administration commands with their schema.
x=$tmp/extracted
dpkg-deb -x "$deb" "$x"
for f in usr/share/doc/quorvane/copyright usr/share/doc/quorvane/changelog.gz usr/share/quorvane/schema/company.sql \
         usr/share/quorvane/schema/account.sql usr/share/quorvane/scripts/db usr/bin/quorvane-db; do
  [ -e "$x/$f" ] || fail "the package lacks /$f"
done
gzip -dc "$x/usr/share/doc/quorvane/changelog.gz" | head -1 | grep -qF "quorvane ($(dpkg-deb -f "$deb" Version))" \
  || fail "the changelog does not name the package's version"
# The installed program shows the version of its package (without the epoch), so a workstation left
# behind on an earlier package can be told.
version=$(dpkg-deb -f "$deb" Version)
[ "$caption" = "ลงชื่อเข้าใช้งาน V5.6 Build ${version#*:}" ] || fail "the login window of package $version reads '$caption'"
# Debian's own checks of a package: no error, and no warning but the one named here.
#   maintscript-calls-ldconfig: cpack calls ldconfig after installing any library under /usr/lib,
#   the program's own ones in /usr/lib/quorvane too, which the programs find beside themselves.
lintian --fail-on error,warning --suppress-tags maintscript-calls-ldconfig "$deb" >"$tmp/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$tmp/lintian.log")"
for page in quorvane quorvane-passwd quorvane-admin quorvane-db; do
  [ -e "$x/usr/share/man/man1/$page.1.gz" ] || fail "no manual page of $page"
done
while read -r elf; do
  ! readelf -S "$elf" 2>/dev/null | grep -q '\.symtab' || fail "$(basename "$elf") is not stripped"
done < <(find "$x/usr/lib/quorvane" -type f \( -name quorvane -o -name quorvane-passwd -o -name quorvane-admin -o -name '*.so' \))
contents=$(dpkg-deb -c "$deb")
! grep -qE '\.gitkeep|/tests?/|tst_|bench' <<<"$contents" || fail "the package ships $(grep -E '\.gitkeep|/tests?/|tst_|bench' <<<"$contents" | head -3)"
# quorvane-db finds its schema and its password tool beside itself, wherever the package is.
folder_dir=$tmp/appini-folder
mkdir -p "$folder_dir" && echo 23306 >"$folder_dir/port" && echo 'pw;#x' >"$folder_dir/app.password"
ini=$("$x/usr/bin/quorvane-db" appini "$folder_dir") || fail "the installed quorvane-db does not run"
grep -qx 'DbPort=23306' <<<"$ini" || fail "the installed quorvane-db wrote no ini: $ini"
# A server set up with the package alone: its quorvane-db (and the quorvane-admin it runs) makes the
# account database and a company on the test server, reached through an option file.
if [ -n "${QV_TEST_DB_DIR:-}" ]; then
  acc=qvt$$pkgacc
  printf '[client]\nsocket=%s/mysqld.sock\nuser=%s\n' "$QV_TEST_DB_DIR" "$(id -un)" >"$tmp/shop.cnf"
  pkgdb() { env QV_ACCOUNT_DB=$acc QV_APP_USER=qvt$$pkg QV_APP_HOSTS=localhost "$x/usr/bin/quorvane-db" "$@"; }
  dropall() {
    mariadb --no-defaults --socket="$QV_TEST_DB_DIR/mysqld.sock" -u"$(id -un)" -N -e "select concat('drop database \`', d2_db, '\`;') from $acc.db2go" 2>/dev/null |
      mariadb --no-defaults --socket="$QV_TEST_DB_DIR/mysqld.sock" -u"$(id -un)" || true
    mariadb --no-defaults --socket="$QV_TEST_DB_DIR/mysqld.sock" -u"$(id -un)" -e "drop database if exists $acc; drop user if exists 'qvt$$pkg'@'localhost'" || true
  }
  pkgdb create "$tmp/shop.cnf" >/dev/null 2>"$tmp/pkgdb.err" || { dropall; fail "the package's quorvane-db create failed: $(cat "$tmp/pkgdb.err")"; }
  company=$(echo 'pw;#1' | pkgdb newcompany "$tmp/shop.cnf" "ร้านจากแพ็กเกจ" owner$$ --empty 2>"$tmp/pkgdb.err") ||
    { dropall; fail "the package's quorvane-db newcompany failed: $(cat "$tmp/pkgdb.err")"; }
  made=$(mariadb --no-defaults --socket="$QV_TEST_DB_DIR/mysqld.sock" -u"$(id -un)" -N -e "select cp_comp from \`$company\`.company where cp_no = 1" 2>&1 || true)
  dropall
  [ "$made" = "ร้านจากแพ็กเกจ" ] || fail "the package's quorvane-db made no company: $company $made"
fi
depends=$(dpkg-deb -f "$deb" Depends | sed -E 's/ \([^)]*\)//g')
case ", $depends," in *-dev,*|*mariadb-server*|*g++*|*cmake*) fail "the package depends on $depends" ;; esac
# Only the tests read QR codes: the program links no decoder, and the package needs none.
case ", $depends," in *zxing*) fail "the package depends on the tests' QR decoder: $depends" ;; esac
for f in lib/quorvane/quorvane lib/quorvane/libqv_base.so lib/quorvane/translations/qv_th.qm bin/quorvane; do
  grep -q "\./usr/$f\( ->.*\)\?$" <<<"$contents" || fail "the package lacks /usr/$f"
done
libraries=$(ldconfig -p)
# Every program the package installs (the tools too) and the libraries beside them.
needed=$(for elf in "$folder"/quorvane "$folder"/quorvane-* "$folder"/*.so; do [ -L "$elf" ] || readelf -d "$elf"; done |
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
# Only what the programs link: a package none links (one the tests alone use) is no dependency.
for pkg in ${depends//,/ }; do
  case "$pkg" in "|"|libqt6sql6-mysql|libqt6sql6-sqlite|fonts-thai-tlwg|libc6|libgcc-s1|libstdc++6) continue ;; esac
  found=""
  for lib in $needed; do
    path=$(awk -v n="$lib" '$1 == n { print $NF }' <<<"$libraries" | head -1)
    [ "$({ dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path"; } | sed -n '1s/:.*//p')" = "$pkg" ] && found=1 && break
  done
  [ -n "$found" ] || fail "the package depends on $pkg, which none of its programs links"
done
echo "installed program: folder, links, login window, package, its version and its upgrade checked"

#!/usr/bin/env bash
# The Debian package of the program for the workstations: made as Debian makes packages, each
# commit's newer than the one before and installed over it, its program shows its version, its
# quorvane-db sets up a server from the package alone, and it depends on run-time packages only.
#   installed_package.sh BUILD_DIR
source "$(dirname "$0")/installed_common.sh" "$1"

# The package: the same files under /usr, depending on what the program links, and on no -dev
# package, compiler or server. Two builds of successive commits make two packages, the second
# newer than the first (and than the fixed version of earlier packages).
# The two are made side by side: this build's, and one of the commit before it, there for its
# version and to be upgraded by this one (installed without its dependencies). That one skips
# working out the dependencies, the longest step of a package, which this build's has checked below.
built=$(head -1 "$build/package-version")
commits=${built##*.}
[ "$commits" -gt 0 ] || fail "the build's version $built counts no commit to come before it"
(cd "$tmp" && QV_PACKAGE_COMMITS=$((commits - 1)) exec cpack -G DEB -B "$tmp/pkg-old" -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF \
   --config "$build/CPackConfig.cmake" >"$tmp/pkg-old.log" 2>&1) & made_old=$!
(cd "$tmp" && cpack -G DEB -B "$tmp/pkg" --config "$build/CPackConfig.cmake" >/dev/null)
wait "$made_old" || fail "cpack of commit $((commits - 1)): $(cat "$tmp/pkg-old.log")"
old=$(ls "$tmp"/pkg-old/quorvane_*.deb)
deb=$(ls "$tmp"/pkg/quorvane_*.deb)
version=$(dpkg-deb -f "$deb" Version)
# Debian's own checks of a package, run beside the rest: no error, and no warning but the one named
# here.
#   maintscript-calls-ldconfig: cpack calls ldconfig after installing any library under /usr/lib,
#   the program's own ones in /usr/lib/quorvane too, which the programs find beside themselves.
lintian --fail-on error,warning --suppress-tags maintscript-calls-ldconfig "$deb" >"$tmp/lintian.log" 2>&1 & linted=$!
[ "$(dpkg-deb -f "$old" Version)" != "$version" ] || fail "two commits made the same package version $version"
for v in 56.220.168 "$(dpkg-deb -f "$old" Version)"; do
  dpkg --compare-versions "$version" gt "$v" || fail "the newer package $version is not newer than $v"
done
# Installed one over the other (dpkg in a root of its own, as apt install ./newer.deb runs it): the
# newer one replaces the older, and each is its own version.
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The package's scripts run outside that root (chrootless): the ldconfig its postinst calls would
# rewrite this machine's cache as root and fail as a desktop user; the one they meet here does nothing.
mkdir -p "$tmp/stub"
printf '#!/bin/sh\nexit 0\n' >"$tmp/stub/ldconfig"
chmod +x "$tmp/stub/ldconfig"
dpkg_root() {
  PATH="$tmp/stub:$PATH" dpkg --root="$root" --log="$root/dpkg.log" --force-depends --force-not-root --force-script-chrootless "$@"
}
dpkg_root -i "$old" >/dev/null 2>&1 || fail "the older package does not install"
[ "$(dpkg_root -s quorvane | sed -n 's/^Version: //p')" = "$(dpkg-deb -f "$old" Version)" ] || fail "the older package is not installed"
dpkg_root -i "$deb" >"$tmp/upgrade.log" 2>&1 || fail "the newer package does not install over the older: $(cat "$tmp/upgrade.log")"
grep -q "over ($(dpkg-deb -f "$old" Version))" "$tmp/upgrade.log" || fail "the newer package did not replace the older: $(cat "$tmp/upgrade.log")"
[ "$(dpkg_root -s quorvane | sed -n 's/^Version: //p')" = "$version" ] || fail "the newer package is not the one installed"
[ -x "$root/usr/lib/quorvane/quorvane" ] || fail "the upgraded program is missing"
# Made as Debian makes packages: its copyright and changelog, stripped programs, nothing of the
# tests or of the repository's placeholders, and the administration commands with their schema.
x=$tmp/extracted
dpkg-deb -x "$deb" "$x"
folder=$x/usr/lib/quorvane
for f in usr/share/doc/quorvane/copyright usr/share/doc/quorvane/changelog.gz usr/share/quorvane/schema/company.sql \
         usr/share/quorvane/schema/account.sql usr/bin/quorvane-db; do
  [ -e "$x/$f" ] || fail "the package lacks /$f"
done
# One administration program: quorvane-db is quorvane-admin under the name it then gives itself.
[ "$(readlink "$x/usr/bin/quorvane-db")" = ../lib/quorvane/quorvane-admin ] || fail "quorvane-db is not the administration program: $(readlink "$x/usr/bin/quorvane-db")"
[ ! -e "$x/usr/share/quorvane/scripts" ] || fail "the package still ships scripts of its own: $(ls "$x/usr/share/quorvane/scripts")"
gzip -dc "$x/usr/share/doc/quorvane/changelog.gz" | head -1 | grep -qF "quorvane ($version)" \
  || fail "the changelog does not name the package's version"
# The package's program shows the version of its package (without the epoch), so a workstation
# left behind on an earlier package can be told.
login_window "$x/usr/bin/quorvane" "$folder"
[ "$caption" = "ลงชื่อเข้าใช้งาน V5.6 Build ${version#*:}" ] || fail "the login window of package $version reads '$caption'"
for page in quorvane quorvane-passwd quorvane-admin quorvane-db; do
  [ -e "$x/usr/share/man/man1/$page.1.gz" ] || fail "no manual page of $page"
done
while read -r elf; do
  ! readelf -S "$elf" 2>/dev/null | grep -q '\.symtab' || fail "$(basename "$elf") is not stripped"
done < <(find "$folder" -type f \( -name quorvane -o -name quorvane-passwd -o -name quorvane-admin -o -name '*.so' \))
contents=$(dpkg-deb -c "$deb")
! grep -qE '\.gitkeep|/tests?/|tst_|bench' <<<"$contents" || fail "the package ships $(grep -E '\.gitkeep|/tests?/|tst_|bench' <<<"$contents" | head -3)"
# quorvane-db finds its schema and its password tool beside itself, wherever the package is.
folder_dir=$tmp/appini-folder
mkdir -p "$folder_dir/data/mysql" && echo 23306 >"$folder_dir/port" && echo 'pw;#x' >"$folder_dir/app.password"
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
plugins="sqldrivers/libqsqlmysql.so sqldrivers/libqsqlite.so"
# The package of each library (found at its real path, or else at the one ldconfig names) and of
# each driver, asked of dpkg once for them all: each search reads every package's file list.
declare -A path_of real_of
for lib in $needed; do
  path_of[$lib]=$(awk -v n="$lib" '$1 == n { print $NF }' <<<"$libraries" | head -1)
  [ -n "${path_of[$lib]}" ] || fail "$lib is not on this machine"
  real_of[$lib]=$(readlink -f "${path_of[$lib]}")
done
owned=$(dpkg -S "${real_of[@]}" "${path_of[@]}" $(printf 'qt6/plugins/%s ' $plugins) 2>/dev/null || true)
# The first package dpkg names for a path (one that ends with $1, after ": " when $1 is absolute).
owner() {
  awk -v p="$1" '{ n = length($0) - length(p) }
    n > 0 && substr($0, n + 1) == p && (substr(p, 1, 1) != "/" || substr($0, n - 1, 2) == ": ") { sub(/:.*/, ""); print; exit }' <<<"$owned"
}
declare -A pkg_of
for lib in $needed; do
  pkg=$(owner "${real_of[$lib]}")
  [ -n "$pkg" ] || pkg=$(owner "${path_of[$lib]}")
  pkg_of[$lib]=$pkg
  case ", $depends," in *", $pkg,"*) ;; *) fail "the program needs $lib of $pkg, which the package does not depend on" ;; esac
done
for plugin in $plugins; do
  pkg=$(owner "qt6/plugins/$plugin")
  case ", $depends," in *", $pkg,"*) ;; *) fail "the package does not depend on $pkg, which holds $plugin" ;; esac
done
# Only what the programs link: a package none links (one the tests alone use) is no dependency.
for pkg in ${depends//,/ }; do
  case "$pkg" in "|"|libqt6sql6-mysql|libqt6sql6-sqlite|fonts-thai-tlwg|libc6|libgcc-s1|libstdc++6) continue ;; esac
  found=""
  for lib in $needed; do
    [ "${pkg_of[$lib]}" = "$pkg" ] && found=1 && break
  done
  [ -n "$found" ] || fail "the package depends on $pkg, which none of its programs links"
done
wait "$linted" || fail "lintian: $(cat "$tmp/lintian.log")"
echo "installed package: its version and its upgrade, its files, its program, its server set-up and its dependencies checked"

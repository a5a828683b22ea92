#!/usr/bin/env bash
# A workstation installs the program without compiling: the installed program folder holds
# everything the program loads, finds its libraries wherever the folder lands, and starts to its
# Thai login window. Installing refuses a build that is stale or was never made.
#   installed_folder.sh BUILD_DIR
source "$(dirname "$0")/installed_common.sh" "$1"
src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
# A build folder of the same sources, configured and never built, for the last refusal: made while
# the other checks run (most of it is writing the build's plan).
cmake -S "$src" -B "$tmp/unbuilt" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$tmp/unbuilt.log" 2>&1 & configured=$!

# Packaging builds only what the package holds, never every test first.
if [ -f "$build/build.ninja" ]; then
  for t in package install; do
    ! grep -qx '    all' <<<"$(ninja -C "$build" -t query "CMakeFiles/$t.util")" || fail "the $t target builds every test first"
  done
fi
# Installing compiles nothing (`sudo cmake --install` compiled as root in the user's build folder):
# a build older than one of its sources, or one never built, is refused with the command to run
# first, and the build folder is left as it was.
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
cmake --install "$build" --prefix "$tmp/usr" >/dev/null
folder=$tmp/usr/lib/quorvane
for f in quorvane quorvane-passwd quorvane-admin Report/rptQuote.json images/quorvane.png translations/qv_th.qm; do
  [ -e "$folder/$f" ] || fail "the program folder lacks $f"
done
[ ! -e "$folder/Report/Data.db" ] || fail "a staging file was installed into Report/"
[ "$(readlink "$tmp/usr/bin/quorvane")" = ../lib/quorvane/quorvane ] || fail "bin/quorvane does not lead to the program folder"
[ -f "$tmp/usr/share/applications/quorvane.desktop" ] || fail "no desktop entry"
# The README installed beside the manual pages serves the package's reader and the checkout's: it
# says which command each types, and each everyday recipe gives both their line.
readme=$tmp/usr/share/doc/quorvane/README.md
[ -f "$readme" ] || fail "no README installed"
grep -q '^## The administration command' "$readme" || fail "the installed README does not say which command each reader types"
while IFS='|' read -r package checkout; do
  grep -qF -- "$package" "$readme" || fail "the installed README has no line of the package for '$checkout'"
  grep -qF -- "$checkout" "$readme" || fail "the installed README has no line of a checkout for '$package'"
done <<'LINES'
quorvane-db grant DIR DATABASE|scripts/db grant DIR DATABASE
quorvane-db newlogin DIR LOGIN COMPANYDB|scripts/db newlogin DIR LOGIN COMPANYDB
quorvane-db passwd DIR LOGIN|scripts/db passwd DIR LOGIN
quorvane-db dropdemo DIR --yes|scripts/db dropdemo DIR --yes
quorvane-db newcompany ~/.local/share/quorvane/mariadb|scripts/db newcompany ~/.local/share/quorvane/mariadb
quorvane-db backup ~/.local/share/quorvane/mariadb|scripts/db backup ~/.local/share/quorvane/mariadb
quorvane-db restore ~/.local/share/quorvane/mariadb|scripts/db restore ~/.local/share/quorvane/mariadb
quorvane-db stop DIR|./run --stop
LINES

# Every installed program and library finds the others beside itself, never in the build folder.
for elf in "$folder"/quorvane "$folder"/quorvane-passwd "$folder"/quorvane-admin "$folder"/*.so; do
  runpath=$(readelf -d "$elf" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = '$ORIGIN' ] || fail "$(basename "$elf") has RUNPATH '$runpath'"
done
# The administration library is the tool's, beside it; the program does not load it.
# (grep reads a whole answer: a grep -q that stops early would break ldd's pipe under pipefail)
grep -q "libqv_admin.so => $folder/libqv_admin.so" <<<"$(ldd "$folder/quorvane-admin")" || fail "the installed quorvane-admin does not load its libqv_admin.so"
! grep -q libqv_admin <<<"$(ldd "$folder/quorvane")" || fail "the installed program loads the administration library"

# Moved elsewhere, as a copied folder or a package lands: it still runs, with its own libraries.
mv "$tmp/usr" "$tmp/moved"
folder=$tmp/moved/lib/quorvane
echo secret | "$tmp/moved/bin/quorvane-passwd" | grep -q '^\$argon2id\$' || fail "the installed quorvane-passwd does not hash"
login_window "$tmp/moved/bin/quorvane" "$folder"

# A build never made (the one configured at the start) is refused too, and nothing is compiled.
wait "$configured" || fail "the sources do not configure: $(cat "$tmp/unbuilt.log")"
if cmake --install "$tmp/unbuilt" --prefix "$tmp/never" >"$tmp/never.log" 2>&1; then
  fail "a build never made was installed: $(cat "$tmp/never.log")"
fi
grep -q "not built.*--target installable" <(tr -s '\n' ' ' <"$tmp/never.log") || fail "the refusal of a build never made: $(cat "$tmp/never.log")"
[ "$(find "$tmp/unbuilt" -name '*.o' | wc -l)" = 0 ] || fail "installing a build never made compiled it"
echo "installed program folder: refusals, files, links, moved folder and login window checked"

#!/usr/bin/env bash
# The administration (qv::admin) is the tool's alone: the program and every library it loads hold
# none of it, the tool loads it; and the tool carries no schema folder of the checkout it was built in
# (its schema is the installed one or the one named with --schema).
#   admin_library.sh PROGRAM TOOL SOURCE_DIR
set -euo pipefail
program=$1 tool=$2 src=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
# The program and the libraries it loads (ldd follows them all), each with the administration
# functions it defines.
admin_in() {
  local elf symbols
  for elf in "$1" $(ldd "$1" | sed -n 's/.*=> \(\/[^ ]*\) .*/\1/p' | grep '/libqv_'); do
    # Read whole before it is searched: grep -q ending early would fail the pipe (pipefail).
    symbols=$(nm -D --defined-only "$elf" | c++filt)
    [[ "$symbols" != *" qv::admin::"* ]] || basename "$elf"
  done
  return 0
}
loaded=$(ldd "$program")
[[ "$loaded" != *"not found"* ]] || fail "the program's libraries are not all found: $loaded"
found=$(admin_in "$program")
[ -z "$found" ] || fail "the program loads the administration in: $found"
found=$(admin_in "$tool")
[[ "$found" == *libqv_admin.so* ]] || fail "the tool does not load libqv_admin.so (it finds the administration in: ${found:-nothing})"
texts=$(strings "$tool")
[[ "$texts" != *"$src/schema"* ]] || fail "the tool carries the checkout's schema folder $src/schema"
echo "the program loads no administration; the tool loads libqv_admin.so"

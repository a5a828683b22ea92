#!/usr/bin/env bash
# The pricing benchmark of an older commit beside today's tree, in one run on one server:
#   bench/compare.sh OLD_COMMIT [BENCH_PROGRAM] [REPETITIONS]
# builds BENCH_PROGRAM (default bench_pricing) of OLD_COMMIT in a git worktree of its own
# (build/compare-<commit>, kept for the next comparison) and of this tree (build/), runs the two
# in turn, each REPETITIONS times (default 5), and prints per benchmark and per time counter
# (the *_ms ones) and per count of the work asked of the server (round trips, exchanges, server
# statements, commands on the wire) the median of each and the ratio new/old. A ratio above 1.0 is
# slower.
# It ends with code 1 when any of the price, material and cutting figures got slower.
# The test server's address must be in the environment (./test, or scripts/db env).
# QV_BENCH_FILTER, when set, runs only the benchmarks its pattern matches (--benchmark_filter), on
# both sides alike: a comparison of the few figures in question on a busy machine.
set -euo pipefail
old=${1:?usage: bench/compare.sh OLD_COMMIT [BENCH_PROGRAM] [REPETITIONS]}
program=${2:-bench_pricing}
reps=${3:-5}
root=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
cd "$root"
oldsha=$(git rev-parse --short=12 "$old^{commit}")
tree="$root/build/compare-$oldsha"
if [ ! -d "$tree/src" ]; then
  rm -rf "$tree"
  git worktree prune
  git worktree add --detach -q "$tree" "$oldsha"
fi
jobs=${QV_BUILD_JOBS:-4}
build() {  # source dir, build dir
  if [ ! -f "$2/build.ninja" ]; then
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
  fi
  cmake --build "$2" -j"$jobs" --target "$program" > "$2/compare-build.log" 2>&1 ||
    { tail -30 "$2/compare-build.log"; echo "build of $1 failed" >&2; exit 2; }
}
# A program the old commit did not have yet is run alone, its figures reported as only in the new tree.
sides="old new"
if [ -f "$tree/bench/$program.cpp" ]; then
  build "$tree" "$tree/build"
else
  sides="new"
  echo "$program is not in $oldsha: its figures are the new tree's alone" >&2
fi
build "$root" "$root/build"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Old and new take turns, each going first every other time, so that a busy spell of the machine
# or what the run before left on the server falls on both alike.
for i in $(seq 1 "$reps"); do
  order="$sides"
  [ $((i % 2)) -eq 0 ] && [ "$sides" = "old new" ] && order="new old"
  for side in $order; do
    bin="$root/build/$program"
    [ "$side" = old ] && bin="$tree/build/$program"
    "$bin" ${QV_BENCH_FILTER:+--benchmark_filter="$QV_BENCH_FILTER"} --benchmark_format=json --benchmark_out_format=json \
      --benchmark_out="$out/$side-$i.json" > /dev/null 2> "$out/$side-$i.err" ||
      { cat "$out/$side-$i.err"; echo "$side $program stopped" >&2; exit 2; }
  done
done

python3 - "$out" "$reps" "$oldsha" <<'EOF'
import json, re, statistics, sys, glob
# The counts of the work asked of the server: a time on a busy machine wavers, these do not.
server_work = re.compile(r"(round_trips|exchanges|server_|commands_on_the_wire)")
out, reps, oldsha = sys.argv[1], int(sys.argv[2]), sys.argv[3]
def figures(side):
    got = {}
    for f in sorted(glob.glob(f"{out}/{side}-*.json")):
        for b in json.load(open(f))["benchmarks"]:
            name = b["name"]
            # A benchmark that reports its aggregates only gives its median as its figure.
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") != "median":
                    continue
                name = name[: -len("_median")]
            if b.get("error_occurred"):
                got.setdefault(name, {})["error"] = b.get("error_message", "error")
                continue
            figs = got.setdefault(name, {})
            figs.setdefault("time_ms", []).append(b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[b["time_unit"]])
            for k, v in b.items():
                if (k.endswith("_ms") or server_work.match(k)) and isinstance(v, (int, float)):
                    figs.setdefault(k, []).append(v)
    return got
old, new = figures("old"), figures("new")
# A benchmark given an argument since (a link's delay, say) is compared at the argument's 0 with
# the older benchmark of its name without it, which measured that case.
for name in list(new):
    if name not in old:
        base = re.sub(r"/[A-Za-z_]+:0(?=/|$)", "", name)
        if base != name and base in old and base not in new:
            old[name] = old.pop(base)
slower = False
print(f"{'benchmark':<56} {'figure':<28} {'old '+oldsha:>18} {'new':>10} {'new/old':>8}")
for name in sorted(set(old) | set(new)):
    o, n = old.get(name, {}), new.get(name, {})
    if not o or not n:
        # Reported alone, with its own median, where the other tree has no form of it.
        alone = n or o
        side = 'new' if n else 'old'
        if "error" in alone:
            print(f"{name:<56} only in the {side} tree; error: {alone['error']}")
            continue
        for fig in sorted(alone):
            m = statistics.median(alone[fig])
            print(f"{name:<56} {fig:<28} {'-' if n else f'{m:.2f}':>18} {f'{m:.2f}' if n else '-':>10}  only in the {side} tree")
        continue
    if "error" in o or "error" in n:
        print(f"{name:<56} error: old {o.get('error', '-')}; new {n.get('error', '-')}")
        continue
    for fig in sorted(set(o) & set(n)):
        om, nm = statistics.median(o[fig]), statistics.median(n[fig])
        ratio = nm / om if om else float("nan")
        mark = ""
        if fig in ("price_ms", "material_ms", "cutting_ms") and ratio > 1.0:
            slower = True
            mark = "  slower"
        print(f"{name:<56} {fig:<28} {om:>18.2f} {nm:>10.2f} {ratio:>8.3f}{mark}")
sys.exit(1 if slower else 0)
EOF

#!/bin/sh
# How long vespra takes to start and quit headless, side by side with an
# empty C++ program linked with libpng and zlib (the least any program of
# ours can cost): a session to the Main Menu and out with Z, run in turn with
# the empty program, RUNS times after a few warm-up runs. It prints the
# median wall and CPU time of each and the median of the ratios pair by pair
# (so a machine whose speed drifts still compares fairly), and judges none of
# them.
#
#   scripts/measure_startup.sh [BINARY] [RUNS]
#
# Defaults: build/vespra, 200 runs. Needs a C++ compiler with libpng and zlib
# (scripts/setup.sh installs them) and python3; writes only in a temporary
# directory, removed at the end.
set -eu
bin="${1:-build/vespra}"
runs="${2:-200}"
[ -x "$bin" ] || { echo "measure_startup: no program at $bin"; exit 1; }
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"
work="$(mktemp -d "${TMPDIR:-/tmp}/vespra-startup.XXXXXX")"
trap 'rm -rf "$work"' EXIT

cat >"$work/empty.cpp" <<'EOF'
#include <png.h>
#include <zlib.h>
int main() { return png_access_version_number() == 0 || zlibVersion() == nullptr; }
EOF
"${CXX:-c++}" -O2 -o "$work/empty" "$work/empty.cpp" -lpng -lz

python3 - "$bin" "$work/empty" "$runs" "$work" <<'EOF'
import os, statistics, sys, time

program, empty, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
session = [program, "--headless", "--clock", "12:00:00", "--keys", "<Enter><Enter>xZ"]
null = os.open(os.devnull, os.O_RDWR)

def run(argv):
    """Wall and CPU seconds of one run, from its start to its reaping."""
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, null, 0), (os.POSIX_SPAWN_DUP2, null, 1),
                                       (os.POSIX_SPAWN_DUP2, null, 2)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"measure_startup: {' '.join(argv)} ended with {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_utime + usage.ru_stime

os.chdir(work)
for _ in range(5):
    run(session), run([empty])
a, b = [], []
for _ in range(runs):
    a.append(run(session))
    b.append(run([empty]))
med = statistics.median
print(f"headless start to quit, {runs} runs each, medians:")
print(f"  vespra to the Main Menu and out   wall {med(w for w, _ in a) * 1e3:7.2f} ms   cpu {med(c for _, c in a) * 1e3:7.2f} ms")
print(f"  empty program, libpng and zlib    wall {med(w for w, _ in b) * 1e3:7.2f} ms   cpu {med(c for _, c in b) * 1e3:7.2f} ms")
print(f"  ratio, pair by pair               wall {med(x[0] / y[0] for x, y in zip(a, b)):7.2f}")
EOF

# Twenty copies end three runs each at once in one folder on a disk made slow (every fsync waits
# 0.2 s, through a preloaded shim made here): every entry is kept, so the table holds the twenty
# best of the sixty runs that each copy makes when it plays alone.
source "$(dirname "$0")/lib.bash"
command -v cc >/dev/null || exit 77
cat >slow_fsync.c <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <time.h>
int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  const struct timespec pause = {0, 200000000};
  nanosleep(&pause, 0);
  return real(fd);
}
C
cc -shared -fPIC -o slow_fsync.so slow_fsync.c -ldl
mkdir shared
cp "$2"/run/* shared/

python3 - "$ZORBLES" "$2/run" "$WORK/slow_fsync.so" <<'PY'
import os, shutil, subprocess, sys, time

game, pictures, shim = sys.argv[1:4]
COPIES, RUNS = 20, 3


# Copies differ in their chances, so that scores differ, and in their start, so that no two lines agree.
def command(seed):
    return [game, "--headless", "--autoplay-runs", str(RUNS), "--seed", str(seed), "--start-time",
            f"12:{seed:02}:00", "--date", "06-15-1994", f"#{2 + seed}"]


def entries(path):
    text = open(path, newline="").read()
    return [l for l in text.split("\r\n") if l.strip() and not l.strip().startswith("-1")]


# What each copy enters, played alone.
expected = []
for seed in range(COPIES):
    alone = f"alone{seed}"
    shutil.copytree(pictures, alone)
    subprocess.run(command(seed), cwd=alone, check=True, capture_output=True, timeout=60)
    expected += entries(f"{alone}/ZORBLES.hi")
assert len(expected) == COPIES * RUNS, len(expected)

environment = dict(os.environ, LD_PRELOAD=shim, ASAN_OPTIONS="verify_asan_link_order=0")
start = time.monotonic()
copies = [subprocess.Popen(command(seed), cwd="shared", env=environment, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True) for seed in range(COPIES)]
for seed, copy in enumerate(copies):
    _, told = copy.communicate(timeout=110)
    assert copy.returncode == 0, f"copy {seed} exited {copy.returncode}: {told}"
    assert "not saved" not in told, f"copy {seed}: {told}"
print(f"{COPIES} copies of {RUNS} runs in {time.monotonic() - start:.1f} s")

score = lambda line: int(line[21:36])
table = entries("shared/ZORBLES.hi")
best = sorted(expected, key=score, reverse=True)[:20]
assert [score(l) for l in table] == [score(l) for l in best], f"scores {[score(l) for l in table]}, not {[score(l) for l in best]}"
# Entries of equal score may enter in any order; each line is one a copy made.
cut = score(best[-1])
above = lambda lines: sorted(l for l in lines if score(l) > cut)
assert above(table) == above(expected), f"{above(table)}, not {above(expected)}"
assert all(l in expected for l in table) and len(set(table)) == len(table), table
PY
echo ok

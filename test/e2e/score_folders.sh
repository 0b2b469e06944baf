# The table and the player file in folders that are not the simple case: files the player may not
# read or write, odd locks, links planted in a shared folder, a current folder that is gone. Each
# case gives the exit status, what the terminal is told (once, over two run ends) and the bytes of
# the kept file before and after; and the new files killed writes left. As root, the game runs as
# nobody, so that permissions hold.
source "$(dirname "$0")/lib.bash"
RUN_FOLDER="$2/run"
chmod 0755 "$WORK"

python3 - "$ZORBLES" "$RUN_FOLDER" <<'PY'
import os, shutil, subprocess, sys, time

game, pictures = sys.argv[1], sys.argv[2]
root = os.geteuid() == 0
PLAYER_COMMAND = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
# Root that cannot become nobody (no setpriv, a user namespace) cannot show what permissions do.
if root and (not shutil.which("setpriv") or subprocess.run(PLAYER_COMMAND + ["true"]).returncode != 0):
    sys.exit(77)
PLAYER = 65534 if root else os.geteuid()  # nobody
OTHER = 1  # daemon: neither the player nor the owner of a shared folder


def line(name, score):
    return name.ljust(21) + str(score).rjust(15) + " 01-02-1994 03:04:05\r\n"


TABLE = "".join(line(n, s) for n, s in [("ANN", 90), ("BOB", 70), ("CAT", 50), ("DAN", 30), ("EVE", 10)])
GARBLED = "some notes\r\n" + line("ANN", 90) + "x" * 30 + "\r\n" + line("HUGE", 99999) + line("BOB", 70)
SAME, NEW = "same", "new"


def as_player(path):
    if root:
        os.chown(path, PLAYER, PLAYER, follow_symlinks=False)


def other_user(path):
    os.chown(path, OTHER, OTHER, follow_symlinks=False)


def folder(name, mode=0o755):
    path = os.path.join(os.getcwd(), name)
    os.mkdir(path)
    for picture in os.listdir(pictures):
        if picture.endswith((".pcx", ".fil")):  # only the pictures: a played build leaves its own files
            shutil.copy(os.path.join(pictures, picture), path)
    os.chmod(path, mode)
    if not mode & 0o1000:
        as_player(path)  # a shared folder stays root's: neither the player's nor the planter's
    return path


def put(path, text, mode=0o644, owner=as_player):
    with open(path, "w", newline="") as f:
        f.write(text)
    os.chmod(path, mode)
    owner(path)


def read(path):
    try:
        with open(path, newline="") as f:
            return f.read()
    except FileNotFoundError:
        return "<none>"
    except PermissionError:  # mode 000, when the test is not root
        mode = os.stat(path).st_mode
        os.chmod(path, 0o600)
        try:
            return read(path)
        finally:
            os.chmod(path, mode)


# Each case prepares its folder and gives the file to watch; `needs_other` cases make another
# user's file or link, which only root can.
def plain(d): put(f"{d}/ZORBLES.hi", TABLE); return "ZORBLES.hi"
def garbled(d): put(f"{d}/ZORBLES.hi", GARBLED); return "ZORBLES.hi"
def unreadable(d): put(f"{d}/ZORBLES.hi", TABLE, 0o000); return "ZORBLES.hi"
def read_only(d): put(f"{d}/ZORBLES.hi", TABLE, 0o444); return "ZORBLES.hi"
def others_table(d): put(f"{d}/ZORBLES.hi", TABLE, 0o644, other_user); return "ZORBLES.hi"
def read_only_player_file(d): put(f"{d}/ZORBLES.pl", "ZOE\r\n\r\n", 0o444); return "ZORBLES.pl"


def lock_folder(d): put(f"{d}/ZORBLES.hi", TABLE); os.mkdir(f"{d}/ZORBLES.hi.lock"); return "ZORBLES.hi"
def lock_pipe(d): put(f"{d}/ZORBLES.hi", TABLE); os.mkfifo(f"{d}/ZORBLES.hi.lock"); return "ZORBLES.hi"
def lock_device(d): put(f"{d}/ZORBLES.hi", TABLE); os.symlink("/dev/null", f"{d}/ZORBLES.hi.lock"); return "ZORBLES.hi"
def lock_dangling(d): put(f"{d}/ZORBLES.hi", TABLE); os.symlink("gone", f"{d}/ZORBLES.hi.lock"); return "ZORBLES.hi"
def lock_others(d): put(f"{d}/ZORBLES.hi", TABLE); put(f"{d}/ZORBLES.hi.lock", "", 0o644, other_user); return "ZORBLES.hi"
def lock_stale(d): put(f"{d}/ZORBLES.hi", TABLE); put(f"{d}/ZORBLES.hi.lock", "\1\0\0\0\0\0\0\0"); return "ZORBLES.hi"


def victim():
    path = os.path.join(os.getcwd(), "victim")
    if not os.path.exists(path):
        os.mkdir(path)
        as_player(path)
    return path


def planted(name):
    def case(d):
        target = f"{victim()}/{name}.mine"
        put(target, TABLE)
        os.symlink(target, f"{d}/{name}")
        other_user(f"{d}/{name}")
        if name != "ZORBLES.hi":
            put(f"{d}/ZORBLES.hi", TABLE)
        return target
    return case


def own_link(d):
    target = f"{victim()}/shared.hi"
    put(target, TABLE)
    os.symlink(target, f"{d}/ZORBLES.hi")
    as_player(f"{d}/ZORBLES.hi")
    return target


SHARED = 0o1777
NOT_SAVED = "the high score table is not saved: "
cases = [
    # name, prepare, folder mode, needs another user, status, told, file after
    ("plain table", plain, 0o755, False, 0, None, NEW),
    ("garbled lines", garbled, 0o755, False, 0, None, NEW),
    ("mode 000", unreadable, 0o755, False, 0, NOT_SAVED + "ZORBLES.hi cannot be read: Permission denied", SAME),
    ("mode 0444", read_only, 0o755, False, 0, NOT_SAVED + "ZORBLES.hi: Permission denied", SAME),
    ("another user's table", others_table, 0o755, True, 0, NOT_SAVED + "ZORBLES.hi: Permission denied", SAME),
    ("player file 0444", read_only_player_file, 0o755, False, 0,
     "the player's name is not saved: ZORBLES.pl: Permission denied", SAME),
    ("lock a folder", lock_folder, 0o755, False, 0, NOT_SAVED + "its lock ZORBLES.hi.lock: is a folder", SAME),
    ("lock a pipe", lock_pipe, 0o755, False, 0, NOT_SAVED + "its lock ZORBLES.hi.lock: is not a plain file", SAME),
    ("lock a device", lock_device, 0o755, False, 0, NOT_SAVED + "its lock ZORBLES.hi.lock: is not a plain file", SAME),
    ("lock dangling", lock_dangling, 0o755, False, 0, NOT_SAVED + "its lock ZORBLES.hi.lock: is a link to nothing", SAME),
    ("lock another user's", lock_others, 0o755, True, 0,
     NOT_SAVED + "its lock ZORBLES.hi.lock: Permission denied", SAME),
    ("lock left by a killed run", lock_stale, 0o755, False, 0, None, NEW),
    ("planted table link", planted("ZORBLES.hi"), SHARED, True, 0,
     NOT_SAVED + "ZORBLES.hi cannot be read: is a link another user made in a shared folder", SAME),
    ("planted player file link", planted("ZORBLES.pl"), SHARED, True, 0,
     "the player's name is not saved: ZORBLES.pl: is a link another user made in a shared folder", SAME),
    ("planted lock link", planted("ZORBLES.hi.lock"), SHARED, True, 0,
     NOT_SAVED + "its lock ZORBLES.hi.lock: is a link another user made in a shared folder", SAME),
    ("own link to a shared table", own_link, SHARED, False, 0, None, NEW),
]

failures = []
player = PLAYER_COMMAND if root else []
command = [game, "--headless", "--autoplay-runs", "2", "--seed", "1", "--start-time", "12:00:00", "--date",
           "06-15-1994", "#1"]
for n, (name, prepare, mode, needs_other, status, told, after) in enumerate(cases):
    if needs_other and not root:
        print(f"skipped without root: {name}")
        continue
    d = folder(f"case{n}", mode)
    watched = prepare(d)
    watched = watched if os.path.isabs(watched) else f"{d}/{watched}"
    before = read(watched)
    result = subprocess.run(player + command, cwd=d, capture_output=True, text=True, timeout=60)
    now = read(watched)
    problems = []
    if result.returncode != status:
        problems.append(f"status {result.returncode}, not {status}")
    lines = [l for l in result.stderr.splitlines() if l.startswith("zorbles: ")]
    expected = [f"zorbles: {told}"] if told else []
    if lines != expected:
        problems.append(f"told {lines}, not {expected}")
    if after == SAME and now != before:
        problems.append(f"the file changed: {now[:120]!r}")
    if after == NEW:
        if "ROBOT" not in now or any(l not in now for l in before.splitlines(keepends=True) if len(l.strip()) >= 56 and "HUGE" not in l):
            problems.append(f"the file lost an entry or took none: {now[:240]!r}")
        if len(now) != 20 * 58:
            problems.append(f"the table is {len(now)} bytes")
    if problems:
        failures.append(f"{name}: " + "; ".join(problems))

# New files of writes that killed runs left: removed at start once a minute old, unless held.
d = folder("leftovers")
for name, age in [(".ZORBLES.hi.Ab12Cd", 120), (".shot.png.x9Y8z7", 120), (".ZORBLES.pl.fresh1", 5)]:
    put(f"{d}/{name}", "part of a file")
    os.utime(f"{d}/{name}", (time.time() - age, time.time() - age))
subprocess.run(player + command, cwd=d, capture_output=True, timeout=60)
left = sorted(n for n in os.listdir(d) if n.startswith("."))
if left != [".ZORBLES.pl.fresh1"]:
    failures.append(f"abandoned new files: {left} are left")

# A current folder that is gone: the relative trace cannot be placed, and the run does not start.
gone = os.path.join(os.getcwd(), "gone")
os.mkdir(gone)
data = folder("data")
result = subprocess.run(["bash", "-c", 'cd "$1" && rmdir "$1" && exec "${@:2}"', "-", gone, game, "--headless",
                         "--data-dir", data, "--trace", "t.txt"], capture_output=True, text=True, timeout=60)
if result.returncode != 2 or result.stderr.splitlines() != [
        "zorbles: cannot find t.txt: the current folder is gone (No such file or directory)"]:
    failures.append(f"deleted current folder: status {result.returncode}, told {result.stderr!r}")
if read(f"{data}/ZORBLES.hi") != "<none>":
    failures.append("deleted current folder: a table was written")

if failures:
    sys.exit("FAIL:\n  " + "\n  ".join(failures))
PY
echo ok

#!/usr/bin/env bash
# The crash test, run by hand (never by the tests): the real clock under a private Xvfb
# with five names on its cards, punched through the number boxes and killed with
# SIGKILL at chosen moments of a punch, KILLS times. After each kill the time log must
# hold only whole punch lines with no direction doubled for anyone, the settings file
# must parse with all ten flags, and the next start must show every card in the colour
# its last log line gives. One working directory and one settings file serve the whole
# run, so every restart inherits what all the kills before it left behind.
# Usage: bench/crash_test.sh [KILLS] [BUILD_DIR]   (default: 200 kills; build)
# SEED=n repeats a run's choices of card, moment and delay.
# Needs: Xvfb, xdotool, ImageMagick's import, python3.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-200}
build=${2:-build}
[[ $build = /* ]] || build=$top/$build

fail() {
    echo "crash test: $*" >&2
    exit 1
}

[[ $kills =~ ^[1-9][0-9]*$ ]] || fail "KILLS must be a positive number, not '$kills'"
for tool in Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target quorvel >/dev/null || fail "the program did not build"

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-crash.XXXXXX")
# The session helper gives the private display (a free number chosen by Xvfb itself)
# and stops it when this script ends; the program is the Python driver's own child.
. "$top/tests/e2e/xvfb-session.sh"
keep_work=0
finish() {
    stop_all
    if [ "$keep_work" = 1 ]; then
        echo "kept for inspection: $work" >&2
    else
        rm -rf "$work"
    fi
}
trap finish EXIT
start_xvfb

status=0
QUORVEL_BIN=$build/app/quorvel QUORVEL_SOUNDS=$top/resources/sounds CRASH_WORK=$work CRASH_KILLS=$kills \
    python3 - <<'PY' || status=$?
import os, random, re, signal, subprocess, sys, time

BIN = os.environ["QUORVEL_BIN"]
WORK = os.environ["CRASH_WORK"]
KILLS = int(os.environ["CRASH_KILLS"])
SEED = int(os.environ.get("SEED") or random.SystemRandom().randrange(1 << 31))
rng = random.Random(SEED)

# Cards in both columns, top and bottom rows. Positions in twips (clock/CardLayout.h).
NAMES = {1: "Ann", 3: "Bob", 5: "Cat", 6: "Dan", 10: "Eve"}
NUMBER_BOX = {1: (5000, 1365), 3: (5000, 2800), 5: (5000, 4305), 6: (7000, 1365), 10: (7000, 4290)}
CARD_START = {1: (5445, 1275), 3: (5490, 2595), 5: (5520, 4080), 6: (7530, 1215), 10: (7545, 4080)}
MENU = 24  # the menu bar above the client area, in pixels


def px(twips):
    return (twips * 96 + 720) // 1440


RED, GREEN = (255, 0, 0), (0, 128, 0)

MOMENTS = [
    ("travel_out", "travelling to the slot"),
    ("cue", "during the cue"),
    ("append", "right after the append"),
    ("save", "during the settings save"),
    ("travel_back", "travelling back"),
    ("idle", "idle, after a whole punch"),
]

cwd = os.path.join(WORK, "cwd")
config = os.path.join(WORK, "config")
runtime = os.path.join(WORK, "runtime")
for d in (cwd, config, runtime, os.path.join(WORK, "data")):
    os.makedirs(d, mode=0o700, exist_ok=True)
for sound in ("cuckoo.wav", "sparkhit.wav"):
    with open(os.path.join(os.environ["QUORVEL_SOUNDS"], sound), "rb") as src, open(os.path.join(cwd, sound), "wb") as dst:
        dst.write(src.read())
for card, name in NAMES.items():
    with open(os.path.join(cwd, "Emplee%d.dat" % card), "wb") as f:
        f.write(name.encode() + b"\r\n")

LOG = os.path.join(cwd, "time1.dat")
INI = os.path.join(config, "Quorvel", "Quorvel.ini")
LOCK = INI + ".lock"  # QSettings holds it while it rewrites the file
AUDIO = os.path.join(WORK, "audio.raw")  # SDL's disk driver creates it anew for every sound
env = dict(os.environ, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(WORK, "data"), XDG_RUNTIME_DIR=runtime,
           LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb", QT_FONT_DPI="96", SDL_AUDIODRIVER="disk",
           SDL_DISKAUDIOFILE=AUDIO)
app_log = open(os.path.join(WORK, "app.log"), "ab")

ENTRY = re.compile(rb"(%s) >> Clocked (in|out) at  (?:1[0-2]|[1-9]):[0-5]\d:[0-5]\d [AP]M On ->    "
                   rb"(?:1[0-2]|[1-9])/(?:3[01]|[12]\d|[1-9])/\d\d\r\n\r\n" % b"|".join(n.encode() for n in NAMES.values()))


class Fatal(Exception):
    pass


def size(path):
    try:
        return os.stat(path).st_size
    except FileNotFoundError:
        return 0


def identity(path):
    """Tells a file from the one that stood there before: a rewrite through a new file
    changes the inode, a lock taken anew its time, and its contents change its size."""
    try:
        st = os.stat(path)
        return (st.st_ino, st.st_mtime_ns, st.st_size)
    except FileNotFoundError:
        return None


def read_log():
    """Returns (whole, entries): whether the log is whole punch entries only, and the
    (name, direction) of each entry up to the first broken one."""
    try:
        data = open(LOG, "rb").read()
    except FileNotFoundError:
        return True, []
    entries, pos = [], 0
    while pos < len(data):
        m = ENTRY.match(data, pos)
        if not m:
            return False, entries
        entries.append((m.group(1).decode(), m.group(2).decode()))
        pos = m.end()
    return True, entries


def read_flags():
    """None when there is no settings file; else the ten flags, or a reason they are not there."""
    try:
        text = open(INI, "rb").read().decode("utf-8")
    except FileNotFoundError:
        return None
    except (OSError, UnicodeDecodeError) as e:
        return "unreadable: %s" % e
    section, flags = None, {}
    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1].strip().lower()
        elif "=" in line:
            key, value = (part.strip() for part in line.split("=", 1))
            if section == "employees":
                flags[key.lower()] = value
        else:
            return "a line that is neither a section nor key=value: %r" % line
    wanted = ["employee_%d" % n for n in range(1, 11)]
    missing = [k for k in wanted if k not in flags]
    if missing:
        return "no %s in [employees] (%d bytes)" % (", ".join(missing), len(text))
    bad = [k for k in wanted if flags[k] not in ("0", "1")]
    if bad:
        return "%s not 0 or 1" % ", ".join("%s=%s" % (k, flags[k]) for k in bad)
    return {n: flags["employee_%d" % n] for n in range(1, 11)}


def last_direction(entries):
    last = {}
    for name, direction in entries:
        last[name] = direction
    return last


def doubled(entries, since):
    """Entries from index `since` on that repeat their employee's previous direction; a
    card starts off the clock, so a first entry "out" counts too."""
    last, found = {}, []
    for i, (name, direction) in enumerate(entries):
        if i >= since and last.get(name, "out") == direction:
            found.append((name, direction))
        last[name] = direction
    return found


def capture(wid):
    shot = subprocess.run(["import", "-window", wid, "-depth", "8", "ppm:-"], capture_output=True, timeout=10).stdout
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", shot)
    if not m:
        raise Fatal("no screenshot of window %s" % wid)
    return int(m.group(1)), shot[m.end():]


def count(image, left, top, w, h, colour):
    width, pixels = image
    target = bytes(colour)
    n = 0
    for y in range(top, top + h):
        row = (y * width + left) * 3
        line = pixels[row:row + w * 3]
        n += sum(1 for x in range(0, len(line), 3) if line[x:x + 3] == target)
    return n


def faces(image):
    """The colour each named card shows at its start place, and whether the red
    on-the-clock reminder is up."""
    result = {}
    for card, (left, top) in CARD_START.items():
        l, t = px(left), px(top) + MENU
        red, green = count(image, l, t, px(1305), px(384), RED), count(image, l, t, px(1305), px(384), GREEN)
        result[card] = "red" if red and not green else "green" if green and not red else "none" if not red else "both"
    reminder = count(image, 370, 2 + MENU, 99, 45, RED)
    return result, reminder > 1000 if reminder > 1000 or reminder < 50 else None


app = None


def start_app():
    global app
    app = subprocess.Popen([BIN], cwd=cwd, env=env, stdout=app_log, stderr=app_log)
    found = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
                            str(app.pid), "--name", "^Quorvel$"], capture_output=True, text=True).stdout.split()
    if not found:
        raise Fatal("the program mapped no window within 20 s (status %s)" % app.poll())
    wid = found[0]
    # The first paint: two captures in a row that show every named card in a colour.
    seen, deadline = None, time.monotonic() + 10
    while time.monotonic() < deadline:
        image = capture(wid)
        now = faces(image)
        if now == seen and all(c in ("red", "green") for c in now[0].values()):
            return wid, now, image
        seen = now
        time.sleep(0.1)
    raise Fatal("the cards were not painted within 10 s of the window's mapping: %s" % (seen,))


def kill_app():
    app.send_signal(signal.SIGKILL)
    app.wait()


def spin_until(test, limit):
    """Polls without sleeping, so a kill follows the awaited file change within microseconds."""
    deadline = time.monotonic() + limit
    while not test():
        if time.monotonic() > deadline:
            return False
    return True


def pause(seconds):
    """Sleeps, but spins the last stretch: a delay of a fraction of a millisecond must hold."""
    end = time.monotonic() + seconds
    if seconds > 0.005:
        time.sleep(seconds - 0.002)
    while time.monotonic() < end:
        pass


def punch_and_kill(wid, card, moment):
    """Clicks the card's number box and kills the program at the moment; returns what had
    happened by then, or a reason the punch never got there."""
    base = size(LOG)
    ini_before, lock_before = identity(INI), identity(LOCK)
    if os.path.exists(AUDIO):
        os.remove(AUDIO)
    left, top = NUMBER_BOX[card]
    x, y = px(left) + px(270) // 2, px(top) + px(255) // 2 + MENU
    subprocess.run(["xdotool", "mousemove", "--window", wid, str(x), str(y), "click", "1"], check=True)
    clicked = time.monotonic()
    grown = lambda: size(LOG) > base
    stalled = None
    if moment == "travel_out":  # seven pauses of 0.1 s before the cue
        pause(max(0.0, clicked + rng.uniform(0.02, 0.6) - time.monotonic()))
    elif moment == "cue":  # the cue lasts 1 s
        if spin_until(lambda: os.path.exists(AUDIO), 3):
            pause(rng.uniform(0.02, 0.9))
        else:
            stalled = "no cue within 3 s of the click"
    elif moment == "append":
        if not spin_until(grown, 5):
            stalled = "no log line within 5 s of the click"
    elif moment == "save":
        # A lock taken by this save, or the file already replaced between two polls.
        taken = lambda: identity(LOCK) not in (None, lock_before) or (grown() and identity(INI) != ini_before)
        if spin_until(taken, 5):
            pause(rng.uniform(0, 0.001))
        else:
            stalled = "no settings save within 5 s of the click"
    elif moment == "travel_back":  # seven pauses of 0.1 s after the save
        if spin_until(grown, 5):
            pause(rng.uniform(0.01, 0.65))
        else:
            stalled = "no log line within 5 s of the click"
    elif moment == "idle":
        if spin_until(grown, 5):
            pause(0.9 + rng.uniform(0, 0.4))
        else:
            stalled = "no log line within 5 s of the click"
    at_kill = {"grown": grown(), "saved": identity(INI) not in (None, ini_before) and size(INI) > 0,
               "cue": os.path.exists(AUDIO)}
    kill_app()
    lock_after = identity(LOCK)
    at_kill["lock left"] = lock_after not in (None, lock_before)
    at_kill["empty lock left"] = at_kill["lock left"] and lock_after[2] == 0
    if moment == "idle" and not stalled and not at_kill["saved"]:
        stalled = "the flags were still not saved 0.9 s or more after the log line%s" % (
            " (an empty settings lock stood there before the click)" if lock_before and lock_before[2] == 0 else "")
    return at_kill, stalled


checks = {k: [0, 0] for k in ("whole lines", "no doubled direction", "settings file", "colours at restart")}
disagreements = 0
stalls = 0
doubled_total = 0
by_moment = {m: {"kills": 0, "grown": 0, "saved": 0, "cue": 0, "lock left": 0, "empty lock left": 0,
                 "new disagreement": 0} for m, _ in MOMENTS}
failures = []


def check(kind, ok, kill, moment, detail):
    checks[kind][0 if ok else 1] += 1
    if not ok:
        failures.append("kill %d (%s): %s: %s" % (kill, moment, kind, detail))


# The cards that disagreed at the last restart, each with its employee's count of entries
# then: a card that still disagrees without a punch since was counted there already.
still_wrong = {}


def restart_check(kill, moment):
    """Starts the program and compares every card with the log; returns the window."""
    global disagreements, still_wrong
    wid, (shown, reminder), image = start_app()
    whole, entries = read_log()
    last = last_direction(entries)
    wrong, now_wrong = [], {}
    for card, name in NAMES.items():
        want = "red" if last.get(name) == "in" else "green"
        if shown[card] != want:
            wrong.append("card %d (%s) is %s, its last line says %s" % (card, name, shown[card], last.get(name, "nothing")))
            now_wrong[card] = sum(1 for n, _ in entries if n == name)
    disagreements += len(wrong)
    if kill:
        by_moment[moment]["new disagreement"] += sum(1 for c, n in now_wrong.items() if still_wrong.get(c) != n)
    still_wrong = now_wrong
    any_red = any(d == "in" for d in last.values())
    if reminder != any_red:
        wrong.append("the on-the-clock reminder is %s" % {True: "up", False: "down", None: "half drawn"}[reminder])
    if wrong and len(failures) < 20:
        with open(os.path.join(WORK, "restart-after-kill-%03d.ppm" % kill), "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (image[0], len(image[1]) // (3 * image[0])) + image[1])
    if kill:
        flags = read_flags()
        why = "; settings file: %s" % ("absent" if flags is None else flags if isinstance(flags, str) else
                                         " ".join("%d=%s" % (c, flags[c]) for c in NAMES))
        check("colours at restart", not wrong, kill, moment, "; ".join(wrong) + why)
    elif wrong:
        raise Fatal("the first start already shows the wrong colours: %s" % "; ".join(wrong))
    return wid


schedule = []
while len(schedule) < KILLS:
    block = [m for m, _ in MOMENTS]
    rng.shuffle(block)
    schedule += block
schedule = schedule[:KILLS]

print("crash test of %s: %d kills, seed %d, working directory on %s" % (BIN, KILLS, SEED, subprocess.run(
    ["df", "--output=fstype", WORK], capture_output=True, text=True).stdout.split()[-1]), flush=True)
began = time.monotonic()
checked_entries = 0
try:
    wid = restart_check(0, "first start")
    for kill, moment in enumerate(schedule, 1):
        card = rng.choice(sorted(NAMES))
        at_kill, stalled = punch_and_kill(wid, card, moment)
        tally = by_moment[moment]
        tally["kills"] += 1
        for key in ("grown", "saved", "cue", "lock left", "empty lock left"):
            tally[key] += at_kill[key]
        if stalled:
            stalls += 1
            failures.append("kill %d (%s, card %d): the punch stalled: %s" % (kill, moment, card, stalled))

        whole, entries = read_log()
        check("whole lines", whole, kill, moment, "the log is more than whole punch entries after entry %d" % len(entries))
        added = len(entries) - checked_entries
        twice = doubled(entries, checked_entries)
        doubled_total += len(twice)
        check("no doubled direction", not twice and added <= 1, kill, moment,
              "%d entries from one click; repeated: %s" % (added, ", ".join("%s %s" % t for t in twice)))
        checked_entries = len(entries)
        flags = read_flags()
        check("settings file", not isinstance(flags, str), kill, moment, str(flags))

        wid = restart_check(kill, moment)
        if kill % 25 == 0:
            print("  %d kills, %.0f s" % (kill, time.monotonic() - began), flush=True)
except Fatal as e:
    failures.append("stopped: %s" % e)
except KeyboardInterrupt:
    failures.append("interrupted")
finally:
    if app and app.poll() is None:
        kill_app()

elapsed = time.monotonic() - began
killed = sum(t["kills"] for t in by_moment.values())
print()
print("kills: %d in %.0f s (%.1f s a kill)" % (killed, elapsed, elapsed / max(killed, 1)))
# What had happened when each kill came, what it left behind (QSettings' lock file, and
# of those how many empty), and how many cards came to disagree with the log at the
# restart that followed it.
print("  %-27s %5s %12s %12s %12s %17s %13s" % ("moment", "kills", "cue started", "line in log", "flags saved",
                                              "lock left (empty)", "new disagree"))
for m, label in MOMENTS:
    t = by_moment[m]
    print("  %-27s %5d %12d %12d %12d %17s %13d" % (label, t["kills"], t["cue"], t["grown"], t["saved"],
                                                  "%d (%d)" % (t["lock left"], t["empty lock left"]),
                                                  t["new disagreement"]))
_, entries = read_log()
print("log: %d entries; doubled directions: %d" % (len(entries), doubled_total))
passed = sum(p for p, _ in checks.values())
failed = sum(f for _, f in checks.values())
print("checks: %d passed, %d failed" % (passed, failed))
for kind, (p, f) in checks.items():
    print("  %-22s %5d passed %5d failed" % (kind, p, f))
print("punches that stalled before their moment: %d" % stalls)
print("cards disagreeing with their last log line at a restart: %d (counted at every restart they showed)"
      % disagreements)
if failures:
    print("failures (%d; the first 15):" % len(failures))
    for line in failures[:15]:
        print("  " + line)
sys.exit(1 if failures else 0)
PY
[ "$status" -eq 0 ] || keep_work=1
exit "$status"

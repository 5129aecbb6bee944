#!/usr/bin/env bash
# The crash test, run on purpose only (by hand, or as crash_test through ctest -L crash in
# a tree configured with -DQUORVEL_CRASH_TEST=ON; never by make test): the real clock under
# a private Xvfb, killed with SIGKILL at chosen moments of five kinds of work, KILLS times each:
#   punch  a card punched through its number box. After each kill the time log must hold
#          only whole punch lines with no direction doubled for anyone, the settings file
#          must parse with all ten flags, and the next start must show every card in the
#          colour its last log line gives.
#   clear  the console's Delete old time records, on a log of a few megabytes ending in a
#          line just punched: time1.dat and time1.bak must each be the whole old or the
#          whole new file, and every line of the old log must be in one of them.
#   add    the console's Add New employees, with a name typed into its prompt: every
#          roster file absent or exactly "<name>\r\n", the new name on its card or nowhere.
#   sort   the records window's Sort, on thousands of records written beforehand with a
#          record typed in and stored first: empdata.DAT the whole file before the sort or
#          the whole sorted file, the typed record in it, empdata.BAK untouched.
#   pass   the records window's Quit with records marked for deletion (the deletion
#          pass), on the same kind of file: empdata.DAT the whole old, the whole marked or
#          the whole compacted file, empdata.BAK the whole old backup or the whole file
#          the pass read, and the typed record in the record file.
# Every kind has its own working directory and settings, kept from kill to kill, so every
# restart inherits what the kills before it left behind.
# Usage: bench/crash_test.sh [KILLS] [BUILD_DIR]   (default: 50 kills of each kind; build)
# KINDS="punch clear add sort pass" picks the kinds (any of them, in that order by default);
# SEED=n repeats a run's choices of moment, delay, card, name and records.
# Needs: Xvfb, xdotool, xprop, ImageMagick's import, python3.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-50}
build=${2:-build}
[[ $build = /* ]] || build=$top/$build
kinds=${KINDS:-punch clear add sort pass}

fail() {
    echo "crash test: $*" >&2
    exit 1
}

[[ $kills =~ ^[1-9][0-9]*$ ]] || fail "KILLS must be a positive number, not '$kills'"
for kind in $kinds; do
    case $kind in
    punch | clear | add | sort | pass) ;;
    *) fail "no kind '$kind' (the kinds are punch, clear, add, sort and pass)" ;;
    esac
done
[ -n "${kinds// /}" ] || fail "KINDS names no kind"
for tool in Xvfb xdotool xprop import python3; do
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
    CRASH_KINDS=$kinds python3 - <<'PY' || status=$?
import datetime, glob, os, random, re, signal, subprocess, sys, time

BIN = os.environ["QUORVEL_BIN"]
WORK = os.environ["CRASH_WORK"]
KILLS = int(os.environ["CRASH_KILLS"])  # of each kind
KINDS = os.environ["CRASH_KINDS"].split()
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

cwd = config = runtime = ROOM = LOG = INI = AUDIO = env = app_log = None


def room(kind):
    """Makes the kind's own working directory and private XDG directories, with the two
    sounds and five names on the cards, and points the paths every part uses at them."""
    global cwd, config, runtime, ROOM, LOG, INI, AUDIO, env, app_log
    ROOM = os.path.join(WORK, kind)
    cwd = os.path.join(ROOM, "cwd")
    config = os.path.join(ROOM, "config")
    runtime = os.path.join(ROOM, "runtime")
    for d in (cwd, config, runtime, os.path.join(ROOM, "data")):
        os.makedirs(d, mode=0o700, exist_ok=True)
    for sound in ("cuckoo.wav", "sparkhit.wav"):
        with open(os.path.join(os.environ["QUORVEL_SOUNDS"], sound), "rb") as src, \
                open(os.path.join(cwd, sound), "wb") as dst:
            dst.write(src.read())
    for card, name in NAMES.items():
        with open(os.path.join(cwd, "Emplee%d.dat" % card), "wb") as f:
            f.write(name.encode() + b"\r\n")

    LOG = os.path.join(cwd, "time1.dat")
    INI = os.path.join(config, "Quorvel", "Quorvel.ini")
    AUDIO = os.path.join(ROOM, "audio.raw")  # SDL's disk driver creates it anew for every sound
    env = dict(os.environ, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(ROOM, "data"),
               XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb", QT_FONT_DPI="96",
               SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=AUDIO)
    app_log = open(os.path.join(ROOM, "app.log"), "ab")

ENTRY = re.compile(rb"(%s) >> Clocked (in|out) at  (?:1[0-2]|[1-9]):[0-5]\d:[0-5]\d [AP]M On ->    "
                   rb"(?:1[0-2]|[1-9])/(?:3[01]|[12]\d|[1-9])/\d\d\r\n\r\n" % b"|".join(n.encode() for n in NAMES.values()))


class Fatal(Exception):
    pass


def size(path):
    try:
        return os.stat(path).st_size
    except FileNotFoundError:
        return 0


def settings_temporaries():
    """The temporary files beside the settings file: a save writes one, then renames it."""
    return set(glob.glob(glob.escape(INI) + ".new-*"))


def identity(path):
    """Tells a file from the one that stood there before: a rewrite through a new file
    changes the inode, and its contents change its size."""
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


def launch():
    """Starts the program and waits for its clock window to be mapped; returns it."""
    global app
    app = subprocess.Popen([BIN], cwd=cwd, env=env, stdout=app_log, stderr=app_log)
    found = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
                            str(app.pid), "--name", "^Quorvel$"], capture_output=True, text=True).stdout.split()
    if not found:
        raise Fatal("the program mapped no window within 20 s (status %s)" % app.poll())
    return found[0]


def start_app():
    wid = launch()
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
    ini_before, temporaries_before = identity(INI), settings_temporaries()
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
        # The store's temporary file of this save, or the file already replaced between
        # two polls.
        taken = lambda: bool(settings_temporaries() - temporaries_before) or (
            grown() and identity(INI) != ini_before)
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
    at_kill["left behind"] = settings_temporaries() - temporaries_before
    at_kill["temporary left"] = bool(at_kill["left behind"])
    if moment == "idle" and not stalled and not at_kill["saved"]:
        stalled = "the flags were still not saved 0.9 s or more after the log line"
    return at_kill, stalled


checks = {k: [0, 0] for k in ("whole lines", "no doubled direction", "settings file", "colours at restart")}
disagreements = 0
stalls = 0
doubled_total = 0
by_moment = {m: {"kills": 0, "grown": 0, "saved": 0, "cue": 0, "temporary left": 0,
                 "new disagreement": 0} for m, _ in MOMENTS}
failures = []


def check(kind, ok, kill, moment, detail):
    checks.setdefault(kind, [0, 0])[0 if ok else 1] += 1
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
        with open(os.path.join(ROOM, "restart-after-kill-%03d.ppm" % kill), "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (image[0], len(image[1]) // (3 * image[0])) + image[1])
    if kill:
        flags = read_flags()
        why = "; settings file: %s" % ("absent" if flags is None else flags if isinstance(flags, str) else
                                         " ".join("%d=%s" % (c, flags[c]) for c in NAMES))
        check("colours at restart", not wrong, kill, moment, "; ".join(wrong) + why)
    elif wrong:
        raise Fatal("the first start already shows the wrong colours: %s" % "; ".join(wrong))
    return wid


def run_punch():
    """The punch kind: returns its kills, checks passed and failed, and failures."""
    global stalls, doubled_total, app
    schedule = []
    while len(schedule) < KILLS:
        block = [m for m, _ in MOMENTS]
        rng.shuffle(block)
        schedule += block
    schedule = schedule[:KILLS]

    began = time.monotonic()
    checked_entries = 0
    try:
        wid = restart_check(0, "first start")
        for kill, moment in enumerate(schedule, 1):
            card = rng.choice(sorted(NAMES))
            at_kill, stalled = punch_and_kill(wid, card, moment)
            tally = by_moment[moment]
            tally["kills"] += 1
            for key in ("grown", "saved", "cue", "temporary left"):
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
            if at_kill["left behind"]:
                # The start removes what a killed save left; the window is up only after that.
                kept = at_kill["left behind"] & settings_temporaries()
                check("store temporaries gone", not kept, kill, moment,
                      "the start kept %s" % ", ".join(sorted(os.path.basename(n) for n in kept)))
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
    # What had happened when each kill came, what it left behind (the settings store's
    # temporary file), and how many cards came to disagree with the log at the restart
    # that followed it.
    print("  %-27s %5s %12s %12s %12s %14s %13s" % ("moment", "kills", "cue started", "line in log", "flags saved",
                                                  "temporary left", "new disagree"))
    for m, label in MOMENTS:
        t = by_moment[m]
        print("  %-27s %5d %12d %12d %12d %14d %13d" % (label, t["kills"], t["cue"], t["grown"], t["saved"],
                                                      t["temporary left"],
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
    return killed, passed, failed, failures


# ---- the console and the records window ------------------------------------------------
# Each of these kinds starts the program afresh for every kill, goes to the console as a
# manager does (Master Control, then Return at the gate, no password being set), works
# through the action from the keyboard and the mouse, and kills the program at the kill's
# moment. Before the action every file it may touch is read, and what each must hold
# afterwards is worked out from it, so a check compares whole files byte for byte.

TIME_BACKUP = "time1.bak"
RECORDS = "empdata.DAT"
RECORDS_BACKUP = "empdata.BAK"
RECORD = 166
WIDTHS = (30, 40, 40, 15, 2, 10, 14, 14, 1)  # name, number, address, city, state, zip, two phones, mark
ZIP_AT, MARK_AT = 127, 165
PHONE_TEMPLATE = "(   )    -"  # what the window puts into a new record's phone boxes
CONSOLE = "Time Clock Manager"
RECORDS_WINDOW = "Employee Records"
GATE = (303, 141)


class Stall(Exception):
    """The program did not get to the kill's moment: no window, box or file change
    within its bound."""


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20).stdout


def windows():
    """(id, title, width, height, is a dialog) of every window the program shows."""
    shown = []
    for wid in xdo("search", "--all", "--onlyvisible", "--pid", str(app.pid), ".*").split():
        geometry = dict(line.split("=", 1) for line in xdo("getwindowgeometry", "--shell", wid).split() if "=" in line)
        if "WIDTH" not in geometry:
            continue  # gone meanwhile
        types = subprocess.run(["xprop", "-id", wid, "_NET_WM_WINDOW_TYPE"], capture_output=True, text=True,
                               timeout=20).stdout
        shown.append((wid, xdo("getwindowname", wid).rstrip("\n"), int(geometry["WIDTH"]), int(geometry["HEIGHT"]),
                      "_NET_WM_WINDOW_TYPE_DIALOG" in types))
    return shown


def wait_window(test, what, limit=10):
    deadline = time.monotonic() + limit
    while True:
        for w in windows():
            if test(w):
                return w
        if app.poll() is not None:
            raise Stall("the program ended (status %s) while waiting for %s" % (app.returncode, what))
        if time.monotonic() > deadline:
            raise Stall("no %s within %d s" % (what, limit))
        time.sleep(0.05)


def new_box(seen, what):
    """The id of a message box or prompt (a dialog other than the gate) not in `seen`."""
    return wait_window(lambda w: w[4] and w[0] not in seen and w[2:4] != GATE, what)[0]


def focus(wid):
    # With no window manager nothing gives a new window the keyboard: we do.
    if subprocess.run(["timeout", "5", "xdotool", "windowfocus", "--sync", wid], capture_output=True).returncode:
        raise Stall("window %s would not take the keyboard" % wid)


def key(*keys):
    xdo("key", *keys)


def click(wid, x, y):
    xdo("mousemove", "--window", wid, str(x), str(y), "click", "1")


helpers = []  # xdotool runs still going, reaped once the program is stopped


def press(*keys):
    """Sends the keys without waiting for xdotool to end, so polling for the work they
    start begins before the program gets them. Returns when they were sent off."""
    helpers.append(subprocess.Popen(["xdotool", "key", *keys], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    return time.monotonic()


def type_in_background(args):
    helpers.append(subprocess.Popen(["xdotool", *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))


def start_plain():
    """Starts the program and waits for its clock window; returns the window."""
    wid = launch()
    time.sleep(0.4)  # its start-up and first paint
    return wid


def stop_app():
    if app and app.poll() is None:
        kill_app()
    while helpers:
        helpers.pop().wait()


def open_console(main):
    click(main, px(645) + px(885) // 2, px(457) + MENU)  # Master Control
    gate = wait_window(lambda w: w[2:4] == GATE, "password gate")[0]
    focus(gate)
    key("Return")  # no password is set
    console = wait_window(lambda w: w[1] == CONSOLE, "console")[0]
    time.sleep(0.3)
    return console


def file_menu(wid, letter):
    focus(wid)
    key("alt+f")
    time.sleep(0.3)
    key(letter)


def read(name):
    try:
        with open(os.path.join(cwd, name), "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def write(name, data):
    with open(os.path.join(cwd, name), "wb") as f:
        f.write(data)


def remove(name):
    try:
        os.remove(os.path.join(cwd, name))
    except FileNotFoundError:
        pass


def exists(name):
    return os.path.exists(os.path.join(cwd, name))


def inode(name):
    try:
        return os.stat(os.path.join(cwd, name)).st_ino
    except FileNotFoundError:
        return None


def names_starting(prefixes):
    return [n for n in os.listdir(cwd) if n.startswith(prefixes)]


def describe(data, *known):
    """A file's contents in a few words: absent, its length, and which of the named
    contents it is."""
    if data is None:
        return "absent"
    for label, content in known:
        if content is not None and data == content:
            return "%s bytes, the %s" % (format(len(data), ","), label)
    return "%s bytes, %s" % (format(len(data), ","), repr(data[:48]) + ("..." if len(data) > 48 else ""))


def must(ok, what):
    if not ok:
        raise Stall(what)


class Kind:
    """One kind of work to kill. `prepare` sets the files up with the program stopped and
    notes what they hold; `drive` starts nothing, gets the started program to the moment
    and kills it; `inspect` gives the state found and the (check, passed, detail) list."""
    name = ""
    MOMENTS = []
    STATES = []
    TEMPORARIES = ()  # names the work's temporary files start with
    STALE_CLEARED = True  # the next start removes those a kill left (pid-named ones)
    units = 1  # how much work this time (bytes, records), for the random delay
    timing = None  # from the last idle kill: seconds to the first file change, and from there a unit

    def delay(self, default):
        """A random moment from a little before the work's first file change to a little
        after its last, judged from the last idle kill: the wait before the work (a
        button's press takes a tenth of a second) as it was, the work by its size."""
        if not self.timing:
            return rng.uniform(0, default)
        first, per_unit = self.timing
        return rng.uniform(0.9 * first, 1.1 * (first + per_unit * self.units))

    def measure(self, start, begun, done):
        """For an idle kill: waits for the work's first file change and its last, and
        keeps their times."""
        spin_or_stall(lambda: begun() or done(), 5, "the work did not begin")
        first = time.monotonic() - start
        spin_or_stall(done, 5, "the work did not end")
        self.timing = (first, (time.monotonic() - start - first) / max(self.units, 1))


def spin_or_stall(test, limit, what):
    must(spin_until(test, limit), "%s within %g s" % (what, limit))


# ---- clear: Delete old time records -------------------------------------------------------

def long_date(day):
    return "%s, %s %d, %d" % (day.strftime("%A"), day.strftime("%B"), day.day, day.year)


def fresh_header(day):
    return (" " * 26 + "New Time Clock Record starting... " + long_date(day) + "\r\n\r\n").encode("cp1252")


def punch_block():
    """About a mebibyte of punch entries as the clock writes them, for making logs large."""
    entries, last = [], {}
    while sum(map(len, entries)) < 1 << 20:
        name = rng.choice(sorted(NAMES.values()))
        way = "out" if last.get(name) == "in" else "in"
        last[name] = way
        entries.append(("%s >> Clocked %s at  %d:%02d:%02d %s On ->    %d/%d/%02d\r\n\r\n" % (
            name, way, rng.randint(1, 12), rng.randrange(60), rng.randrange(60), rng.choice("AP") + "M",
            rng.randint(1, 12), rng.randint(1, 28), rng.randrange(100))).encode())
    return b"".join(entries)


class Clear(Kind):
    name = "clear"
    MOMENTS = [
        ("question", "the question box up"),
        ("telling", "the backing-up box up"),
        ("delay", "random delay after its OK"),
        ("copying", "backup copy begun"),
        ("renamed", "backup renamed in place"),
        ("fresh", "fresh log renamed in place"),
        ("done_box", "the done box up"),
        ("answered", "the done box answered"),
        ("idle", "idle, after the done box"),
    ]
    STATES = ["untouched", "backup made", "log gone", "log empty", "cleared", "other"]
    TEMPORARIES = (TIME_BACKUP + ".new-", "time1.dat.new-")

    def __init__(self):
        self.block = punch_block()

    def prepare(self):
        self.old_log = None  # until the punch before the clear has been made
        # The log grows to a size of its own for every kill, so the copy takes a while.
        size_now, wanted = size(LOG), rng.randint(1, 24) << 20
        if size_now < wanted:
            with open(LOG, "ab") as f:
                for _ in range((wanted - size_now) // len(self.block) + 1):
                    f.write(self.block)

    def drive(self, main, moment):
        # A real punch first, so the log ends in a line the clock wrote itself.
        card = rng.choice(sorted(NAMES))
        base = size(LOG)
        left, top = NUMBER_BOX[card]
        click(main, px(left) + px(270) // 2, px(top) + px(255) // 2 + MENU)
        spin_or_stall(lambda: size(LOG) > base, 5, "no punch line")
        time.sleep(1.0)  # it travels back and saves the flags
        self.old_log, self.old_backup = read("time1.dat"), read(TIME_BACKUP)
        self.units = len(self.old_log)
        backup_before = identity(os.path.join(cwd, TIME_BACKUP))
        self.days = {datetime.date.today()}

        console = open_console(main)
        file_menu(console, "d")
        question = new_box({console}, "question box")
        if moment == "question":
            pause(rng.uniform(0, 0.4))
            return kill_app()
        focus(question)
        key("y")
        telling = new_box({console, question}, "backing-up box")
        if moment == "telling":
            pause(rng.uniform(0, 0.4))
            return kill_app()
        focus(telling)
        start = press("Return")
        fresh = lambda: exists("time1.dat") and size(os.path.join(cwd, "time1.dat")) < 200 and \
            read("time1.dat") in self.headers()
        renamed = lambda: identity(os.path.join(cwd, TIME_BACKUP)) != backup_before
        if moment == "delay":
            pause(self.delay(0.02))
        elif moment == "copying":
            # A copy done between two polls counts too: the table says what the kill found.
            spin_or_stall(lambda: names_starting(self.TEMPORARIES) or renamed(), 5, "no temporary backup")
            pause(rng.uniform(0, 0.001))
        elif moment == "renamed":
            spin_or_stall(renamed, 5, "no new backup")
        elif moment == "fresh":
            spin_or_stall(fresh, 5, "no fresh log")
        else:
            if moment == "idle":
                self.measure(start, lambda: names_starting(self.TEMPORARIES) or renamed(), fresh)
            done = new_box({console, question, telling}, "done box")
            if moment == "done_box":
                pause(rng.uniform(0, 0.4))
            else:
                focus(done)
                key("Return")
                pause(rng.uniform(0, 0.05))
                if moment == "idle":
                    time.sleep(0.5)
        self.days.add(datetime.date.today())
        kill_app()

    def headers(self):
        """The fresh logs the clear may write: dated the day it began (or the next one)."""
        return [fresh_header(d) for d in sorted(self.days)]

    def inspect(self, moment, finished):
        if self.old_log is None:
            return "other", []  # stalled before the clear began: the stall is the failure
        log, backup = read("time1.dat"), read(TIME_BACKUP)
        headers = self.headers()
        log_is = ("old" if log == self.old_log else "new" if log in headers else "absent" if log is None
                  else "empty" if log == b"" else "other")
        backup_is = "new" if backup == self.old_log else "old" if backup == self.old_backup else "other"
        state = {("old", "old"): "untouched", ("new", "old"): "backup made", ("new", "absent"): "log gone",
                 ("new", "empty"): "log empty", ("new", "new"): "cleared"}.get((backup_is, log_is), "other")
        known = (("old log", self.old_log), ("old backup", self.old_backup), ("fresh header", headers[-1]))
        found = "time1.dat: %s; time1.bak: %s" % (describe(log, *known), describe(backup, *known))
        results = [
            ("time1.dat whole old or new", log_is in ("old", "new"), found),
            ("time1.bak whole old or new", backup_is in ("old", "new"), found),
            ("punch lines kept", log == self.old_log or backup == self.old_log, found),
        ]
        if moment in ("fresh", "done_box", "answered", "idle") and finished:
            results.append(("cleared once the fresh log is in place", state == "cleared", found))
        return state, results


# ---- add: Add New employees ---------------------------------------------------------------

FIRST_NAMES = ["Ada", "Ben", "Cleo", "Dmitri", "Esme", "Farid", "Gus", "Hana", "Ivo", "Juno", "Kwame", "Lior",
               "Mei", "Nils", "Oona", "Pavel", "Quinn", "Rosa", "Sven", "Tariq", "Uma", "Vic", "Wren", "Xavi",
               "Yara", "Zeno"]
LAST_NAMES = ["Abbott", "Baptiste", "Castillo", "Dorsey", "Eklund", "Fairweather", "Grummond", "Haddad",
              "Ivers", "Jablonski", "Kowalczyk", "Lindqvist", "Moreau", "Nakamura", "Okafor", "Pruitt"]


def roster_name(card):
    return "Emplee%d.dat" % card


def random_name():
    name = rng.choice(FIRST_NAMES) + "".join(rng.choice("aeiounrst") for _ in range(rng.randint(0, 4)))
    return name + (" " + rng.choice("ABCDEFGHJKLMNPRSTW") + "." if rng.random() < 0.3 else "")


class Add(Kind):
    name = "add"
    MOMENTS = [
        ("prompt", "the prompt up, nothing typed"),
        ("typing", "while the name is typed"),
        ("delay", "random delay after Return"),
        ("temporary", "temporary roster file made"),
        ("renamed", "roster file renamed in place"),
        ("idle", "idle, after the add"),
    ]
    STATES = ["not added", "on its card", "other"]
    ROSTER = re.compile(rb"[^\r\n]+\r\n")

    def prepare(self):
        # A different set of cards taken every time, so the first free one moves about.
        taken = set(rng.sample(range(1, 11), rng.randint(0, 9)))
        for card in range(1, 11):
            if card in taken:
                write(roster_name(card), random_name().encode() + b"\r\n")
            else:
                remove(roster_name(card))
        self.old = {card: read(roster_name(card)) for card in range(1, 11)}
        self.card = min(card for card in range(1, 11) if card not in taken)
        self.typed = random_name()
        self.TEMPORARIES = (roster_name(self.card) + ".new-",)

    def drive(self, main, moment):
        console = open_console(main)
        click(console, px(3120) + px(852) // 2, px(486) + MENU)  # the Add New Employees icon
        prompt = new_box({console}, "name prompt")
        focus(prompt)
        if moment == "prompt":
            pause(rng.uniform(0, 0.4))
            return kill_app()
        if moment == "typing":
            type_in_background(["type", "--delay", "40", self.typed])
            pause(rng.uniform(0, 0.04 * len(self.typed)))
            return kill_app()
        xdo("type", "--delay", "20", self.typed)
        time.sleep(0.1)
        target = roster_name(self.card)
        start = press("Return")
        if moment == "delay":
            pause(self.delay(0.005))
        elif moment == "temporary":
            spin_or_stall(lambda: names_starting(self.TEMPORARIES) or exists(target), 5, "no temporary roster file")
        elif moment == "renamed":
            spin_or_stall(lambda: exists(target), 5, "no roster file")
        else:
            self.measure(start, lambda: names_starting(self.TEMPORARIES), lambda: exists(target))
            time.sleep(0.5)
        kill_app()

    def inspect(self, moment, finished):
        want = self.typed.encode("cp1252") + b"\r\n"
        now = {card: read(roster_name(card)) for card in range(1, 11)}
        mine = now[self.card]
        state = "not added" if mine is None else "on its card" if mine == want else "other"
        bad = ["card %d: %s" % (c, describe(v)) for c, v in now.items() if v is not None and not self.ROSTER.fullmatch(v)]
        moved = ["card %d: %s, was %s" % (c, describe(now[c]), describe(self.old[c]))
                 for c in now if c != self.card and now[c] != self.old[c]]
        found = "card %d (the first free one) %s; typed %r" % (self.card, describe(mine), self.typed)
        results = [
            ("roster files whole", mine in (None, want) and not bad, "; ".join([found] + bad)),
            ("other cards untouched", not moved, "; ".join(moved)),
        ]
        if moment == "idle" and finished:
            results.append(("typed name on its card", mine == want, found))
        return state, results


# ---- sort and pass: the records window ----------------------------------------------------

CITIES = ["Albany", "Boise", "Camden", "Dayton", "Eugene", "Fresno", "Gary", "Helena", "Irvine", "Joliet"]
STREETS = ["Elm St", "Oak Ave", "Main St", "Cedar Rd", "Lake Dr", "Hill Ct", "Pine Ln", "Mill Way"]
STATES_US = ["NY", "ID", "NJ", "OH", "OR", "CA", "IN", "MT", "IL", "TX"]


def record(fields, mark=" "):
    return b"".join(f.encode("cp1252").ljust(w, b" ")[:w] for f, w in zip(list(fields) + [mark], WIDTHS))


def records_of(data):
    return [data[i:i + RECORD] for i in range(0, len(data), RECORD)]


def phone():
    return "(%03d) %03d-%04d" % (rng.randrange(200, 1000), rng.randrange(1000), rng.randrange(10000))


def record_file(count, marked):
    """`count` records with zips drawn from a pool a quarter that size, so many are
    shared and the sort must keep equal zips in their order; a few are ZIP+4 or blank.
    Each but the first is marked for deletion with the chance `marked`."""
    pool = ["%05d" % rng.randrange(100000) for _ in range(max(count // 4, 1))]
    out = []
    for i in range(count):
        roll = rng.random()
        zip_code = rng.choice(pool) if roll < 0.9 else "%05d-%04d" % (rng.randrange(100000), rng.randrange(10000)) \
            if roll < 0.95 else ""
        fields = ("%s %s" % (rng.choice(FIRST_NAMES), rng.choice(LAST_NAMES)), "E%05d" % i,
                  "%d %s" % (rng.randint(1, 9999), rng.choice(STREETS)), rng.choice(CITIES), rng.choice(STATES_US),
                  zip_code, phone(), phone())
        out.append(record(fields, "X" if i and rng.random() < marked else " "))
    return b"".join(out)


def sorted_by_zip(data):
    # ASCII zips: the code values the window sorts by are the bytes. Python's sort is stable.
    return b"".join(sorted(records_of(data), key=lambda r: r[ZIP_AT:ZIP_AT + 10]))


class RecordsKind(Kind):
    """What sort and pass share: a record file of thousands written before the start,
    the records window opened from the console's menu, one record typed in with Add and
    stored by the Next arrow (the window then shows record 1), before the action."""
    MARKED = 0.0

    def prepare(self):
        for name in names_starting(self.TEMPORARIES):
            remove(name)
        self.units = rng.randint(5000, 20000)
        self.before = record_file(self.units, self.MARKED)
        write(RECORDS, self.before)
        if not hasattr(self, "started"):
            self.started = True  # the first kill finds a backup of a few records of its own
            write(RECORDS_BACKUP, record_file(rng.randint(1, 50), 0.0))
        self.old_backup = read(RECORDS_BACKUP)
        self.fields = ("Typed %s %s" % (rng.choice(FIRST_NAMES), "".join(rng.choice("bcdfgklmnprstvz") for _ in
                                                                            range(6))),
                       "T%04d" % rng.randrange(10000), "%d %s" % (rng.randint(1, 999), rng.choice(STREETS)),
                       rng.choice(CITIES), rng.choice(STATES_US), "%05d" % rng.randrange(100000))
        self.typed = record(self.fields[:6] + (PHONE_TEMPLATE, PHONE_TEMPLATE))
        self.stored = self.before + self.typed  # the file once the typed record is in
        self.seen_stored = None

    def open_and_type(self, main, moment):
        """Returns the records window and the height of its menu bar, with the typed record
        stored; kills the program while typing or right after the store when asked."""
        console = open_console(main)
        file_menu(console, "e")
        win = wait_window(lambda w: w[1] == RECORDS_WINDOW, "records window")
        wid, menu = win[0], win[3] - px(4590)
        time.sleep(0.3)
        focus(wid)
        # Add, then the name box, then Tab from box to box; the phones keep their template.
        typing = ["xdotool", "key", "alt+a", "sleep", "0.3", "mousemove", "--window", wid, str(px(1560) + 20),
                  str(px(240) + menu + px(360) // 2), "click", "1", "sleep", "0.1", "type", "--delay", "20",
                  "\t".join(self.fields)]
        if moment == "typing":
            type_in_background(typing[1:])
            pause(rng.uniform(0, 0.45 + 0.02 * len("\t".join(self.fields))))
            kill_app()
            return None, None
        subprocess.run(typing, capture_output=True, timeout=30)
        time.sleep(0.1)
        click(wid, px(6840) + px(540) // 2, px(3000) + menu + px(540) // 2)  # Next: stores it, shows record 1
        spin_or_stall(lambda: size(os.path.join(cwd, RECORDS)) >= len(self.stored), 5, "the typed record was not stored")
        if moment == "saved":
            kill_app()
            return None, None
        self.seen_stored = read(RECORDS)
        self.stored_inode = inode(RECORDS)
        time.sleep(0.3)
        return wid, menu

    def record_checks(self, data, moment):
        results = []
        if self.seen_stored is not None or moment == "saved":
            seen = self.seen_stored if self.seen_stored is not None else data
            results.append(("typed record stored whole", seen == self.stored,
                            "%s after Next; typed %r" % (describe(seen, ("file with it", self.stored)),
                                                         self.typed)))
        if moment != "typing":
            results.append(("typed record kept", data is not None and self.typed in records_of(data),
                            describe(data)))
        return results


class Sort(RecordsKind):
    name = "sort"
    MOMENTS = [
        ("typing", "while a record is typed"),
        ("saved", "the typed record just stored"),
        ("delay", "random delay after Sort"),
        ("temporary", "temporary file made"),
        ("renamed", "sorted file renamed in place"),
        ("idle", "idle, after the sort"),
    ]
    STATES = ["before the record", "record stored", "sorted", "other"]
    TEMPORARIES = (RECORDS + ".new-",)

    def drive(self, main, moment):
        wid, _ = self.open_and_type(main, moment)
        if wid is None:
            return
        start = press("alt+s")
        renamed = lambda: inode(RECORDS) != self.stored_inode
        if moment == "delay":
            pause(self.delay(0.1))
        elif moment == "temporary":
            spin_or_stall(lambda: names_starting((RECORDS + ".new-",)) or renamed(), 5, "no temporary record file")
            pause(rng.uniform(0, 0.001))
        elif moment == "renamed":
            spin_or_stall(renamed, 5, "the sorted file was not renamed in place")
        else:
            self.measure(start, lambda: names_starting((RECORDS + ".new-",)), renamed)
            time.sleep(0.5)
        kill_app()

    def inspect(self, moment, finished):
        data, backup = read(RECORDS), read(RECORDS_BACKUP)
        after = sorted_by_zip(self.stored)
        state = ("before the record" if data == self.before else "record stored" if data == self.stored
                 else "sorted" if data == after else "other")
        allowed = {"typing": ["before the record"], "saved": ["record stored"]}.get(moment, ["record stored", "sorted"])
        found = describe(data, ("file before the record", self.before), ("file with the record", self.stored),
                         ("sorted file", after))
        results = [
            ("empdata.DAT whole old or new", data is not None and len(data) % RECORD == 0 and state in allowed,
             "empdata.DAT: %s" % found),
            ("empdata.BAK untouched", backup == self.old_backup, "empdata.BAK: %s" % describe(
                backup, ("old backup", self.old_backup))),
        ] + self.record_checks(data, moment)
        if moment == "idle" and finished:
            results.append(("sorted once done", state == "sorted", "empdata.DAT: %s" % found))
        return state, results


class Pass(RecordsKind):
    name = "pass"
    MOMENTS = [
        ("typing", "while a record is typed"),
        ("saved", "the typed record just stored"),
        ("delay", "random delay after Quit"),
        ("kept_temporary", "kept records' temporary made"),
        ("backup_temporary", "backup's temporary made"),
        ("backup_renamed", "backup renamed in place"),
        ("records_renamed", "kept records renamed in place"),
        ("idle", "idle, back in the console"),
    ]
    STATES = ["before the record", "record stored", "mark stored", "backup made", "compacted", "other"]
    TEMPORARIES = (RECORDS + ".new-", RECORDS_BACKUP + ".new-")
    MARKED = 0.25

    def drive(self, main, moment):
        wid, menu = self.open_and_type(main, moment)
        if wid is None:
            return
        # Record 1 is shown: its Delete Record box checked, then Quit.
        click(wid, px(5760) + 8, px(2640) + menu + px(255) // 2)
        time.sleep(0.3)
        backup_inode = inode(RECORDS_BACKUP)
        stored = identity(os.path.join(cwd, RECORDS))
        start = press("alt+q")
        renamed = lambda: inode(RECORDS) != self.stored_inode
        backed_up = lambda: inode(RECORDS_BACKUP) != backup_inode
        if moment == "delay":
            pause(self.delay(0.15))
        elif moment == "kept_temporary":
            spin_or_stall(lambda: names_starting((RECORDS + ".new-",)) or renamed(), 5, "no temporary record file")
            pause(rng.uniform(0, 0.001))
        elif moment == "backup_temporary":
            spin_or_stall(lambda: names_starting((RECORDS_BACKUP + ".new-",)) or backed_up(), 5, "no temporary backup")
            pause(rng.uniform(0, 0.001))
        elif moment == "backup_renamed":
            spin_or_stall(backed_up, 5, "the backup was not renamed in place")
        elif moment == "records_renamed":
            spin_or_stall(renamed, 5, "the kept records were not renamed in place")
        else:
            # The work begins with record 1 written with its mark.
            self.measure(start, lambda: identity(os.path.join(cwd, RECORDS)) != stored, renamed)
            wait_window(lambda w: w[1] == CONSOLE, "console after Quit")
            time.sleep(0.3)
        kill_app()

    def inspect(self, moment, finished):
        data, backup = read(RECORDS), read(RECORDS_BACKUP)
        marked = self.stored[:MARK_AT] + b"X" + self.stored[MARK_AT + 1:]  # record 1 checked
        kept = b"".join(r for r in records_of(marked) if r[MARK_AT:] == b" ")
        data_is = ("before" if data == self.before else "stored" if data == self.stored else "marked"
                   if data == marked else "kept" if data == kept else "other")
        backup_is = "new" if backup == marked else "old" if backup == self.old_backup else "other"
        state = {("before", "old"): "before the record", ("stored", "old"): "record stored",
                 ("marked", "old"): "mark stored", ("marked", "new"): "backup made",
                 ("kept", "new"): "compacted"}.get((data_is, backup_is), "other")
        allowed = {"typing": ["before"], "saved": ["stored"]}.get(moment, ["stored", "marked", "kept"])
        known = (("file before the record", self.before), ("file with the record", self.stored),
                 ("file with record 1 marked", marked), ("kept records", kept), ("old backup", self.old_backup))
        found = "empdata.DAT: %s; empdata.BAK: %s" % (describe(data, *known), describe(backup, *known))
        results = [
            ("empdata.DAT whole old or new", data is not None and len(data) % RECORD == 0 and data_is in allowed,
             found),
            ("empdata.BAK whole old or new", backup_is == "old" or (backup_is == "new" and moment not in
                                                                    ("typing", "saved")), found),
            ("backup before the records", data_is != "kept" or backup_is == "new", found),
        ] + self.record_checks(data, moment)
        if moment == "idle" and finished:
            results.append(("compacted once left", state == "compacted", found))
        return state, results


KIND_TYPES = {"clear": Clear, "add": Add, "sort": Sort, "pass": Pass}


def run_kind(name):
    """Kills the kind's work KILLS times and prints what the kills found; returns its
    kills, checks passed and failed, and failures."""
    kind = KIND_TYPES[name]()
    schedule = []
    while len(schedule) < KILLS:
        block = [m for m, _ in kind.MOMENTS]
        rng.shuffle(block)
        schedule += block
    schedule = schedule[:KILLS]
    # The first kill comes once the work is done, so the random delays have a measure.
    if "idle" in schedule:
        first = schedule.index("idle")
        schedule[0], schedule[first] = schedule[first], schedule[0]

    checks, failures, stalls, temporaries = {}, [], 0, 0
    tally = {m: dict({"kills": 0}, **{s: 0 for s in kind.STATES}) for m, _ in kind.MOMENTS}
    began = time.monotonic()
    in_a_row = 0
    stale = []  # the temporary files the kill before left, for the start-up to remove
    for kill, moment in enumerate(schedule, 1):
        kind.prepare()
        finished = True
        try:
            main = start_plain()
            if stale:
                kept = [n for n in stale if exists(n)]
                checks.setdefault("stale temporaries gone at the next start", [0, 0])[1 if kept else 0] += 1
                if kept:
                    failures.append("kill %d: the start kept %s" % (kill, ", ".join(kept)))
                for n in kept:
                    remove(n)
                stale = []
            kind.drive(main, moment)
            in_a_row = 0
        except Stall as e:
            finished = False
            stalls += 1
            in_a_row += 1
            failures.append("kill %d (%s): stalled: %s" % (kill, moment, e))
        except Fatal as e:
            finished = False
            failures.append("kill %d (%s): stopped: %s" % (kill, moment, e))
            in_a_row = 99
        except KeyboardInterrupt:
            stop_app()
            failures.append("interrupted")
            break
        finally:
            stop_app()
        state, results = kind.inspect(moment, finished)
        tally[moment]["kills"] += 1
        tally[moment][state] += 1
        for check_name, ok, detail in results:
            checks.setdefault(check_name, [0, 0])[0 if ok else 1] += 1
            if not ok:
                failures.append("kill %d (%s): %s: %s" % (kill, moment, check_name, detail))
        left = names_starting(kind.TEMPORARIES)
        temporaries += len(left)
        tally[moment].setdefault("temporaries", 0)
        tally[moment]["temporaries"] += len(left)
        if kind.STALE_CLEARED:
            stale = left  # counted; the next start must clear them away
        else:
            for n in left:
                remove(n)  # counted, then cleared away so the next kill's are its own
        if kill % 25 == 0:
            print("  %d kills, %.0f s" % (kill, time.monotonic() - began), flush=True)
        if in_a_row >= 5:
            failures.append("stopped after kill %d: %s" % (kill, "five stalls in a row" if in_a_row < 99
                                                           else "the program would not start"))
            break

    elapsed = time.monotonic() - began
    killed = sum(t["kills"] for t in tally.values())
    print()
    print("kills: %d in %.0f s (%.1f s a kill)" % (killed, elapsed, elapsed / max(killed, 1)))
    # What the files held after each kill, and the temporary files it left behind.
    widths = [max(len(s), 5) for s in kind.STATES]
    print("  %-30s %5s " % ("moment", "kills") + " ".join("%*s" % (w, s) for w, s in zip(widths, kind.STATES))
          + " %11s" % "temps left")
    for m, label in kind.MOMENTS:
        t = tally[m]
        print("  %-30s %5d " % (label, t["kills"]) + " ".join("%*d" % (w, t[s]) for w, s in zip(widths, kind.STATES))
              + " %11d" % t.get("temporaries", 0))
    passed = sum(p for p, _ in checks.values())
    failed = sum(f for _, f in checks.values())
    print("checks: %d passed, %d failed" % (passed, failed))
    for check_name, (p, f) in checks.items():
        print("  %-30s %5d passed %5d failed" % (check_name, p, f))
    print("kills that stalled before their moment: %d; temporary files left behind: %d" % (stalls, temporaries))
    if failures:
        print("failures (%d; the first 15):" % len(failures))
        for line in failures[:15]:
            print("  " + line)
    return killed, passed, failed, failures
HEADINGS = {
    "punch": "punch: a card punched through its number box",
    "clear": "clear: the console's Delete old time records",
    "add": "add: the console's Add New employees",
    "sort": "sort: the records window's Sort",
    "pass": "pass: the records window's Quit with records marked for deletion",
}

print("crash test of %s: %s, %d kills of each, seed %d, working directory on %s" % (
    BIN, ", ".join(KINDS), KILLS, SEED,
    subprocess.run(["df", "--output=fstype", WORK], capture_output=True, text=True).stdout.split()[-1]), flush=True)
run_began = time.monotonic()
totals = []
try:
    for kind_name in KINDS:
        room(kind_name)
        print()
        print("== %s" % HEADINGS[kind_name], flush=True)
        totals.append((kind_name,) + (run_punch() if kind_name == "punch" else run_kind(kind_name)))
        if "interrupted" in totals[-1][-1]:
            break
finally:
    stop_app()

print()
print("all kinds: %d kills in %.0f s" % (sum(t[1] for t in totals), time.monotonic() - run_began))
for kind_name, killed, passed, failed, kind_failures in totals:
    print("  %-6s %5d kills %7d checks passed %5d failed %5d failures in all" % (
        kind_name, killed, passed, failed, len(kind_failures)))
sys.exit(1 if any(t[4] for t in totals) or len(totals) < len(KINDS) else 0)
PY
[ "$status" -eq 0 ] || keep_work=1
exit "$status"

#!/bin/sh
# A CUPS server of the test's own: its own configuration, spool, cache and logs in one
# temporary folder, reached only through a socket file in that folder (no TCP port),
# with a default queue that keeps each job's document as a file, exactly as it was
# sent. The system's CUPS, if any, is never started, stopped or read: CUPS_SERVER
# points every CUPS client of the test at this server.
#
# Executed:
#   private-cupsd.sh run COMMAND [ARGS...]   start, run COMMAND, stop; COMMAND's status
#                                            (and the server's log when it failed)
#   private-cupsd.sh disable|enable|reject|accept|refuse-pdf|no-default|restore|wait-idle
#                                            (inside COMMAND: change or wait on the queue)
# Sourced (". private-cupsd.sh"): the same as functions (private_cupsd_disable, ...),
# with private_cupsd_start and private_cupsd_stop around the caller's own steps; the
# caller's traps are left alone, so stopping is the caller's to do. The functions'
# own variables all start with pcd_.
#
# While it runs: CUPS_SERVER is the socket, QUORVEL_CUPS_QUEUE the default queue,
# QUORVEL_CUPS_JOBS the folder where its jobs land (one file "job-<id>" per job, put
# there whole), QUORVEL_CUPS_OTHER_JOBS the same for a second queue that is never the
# default. Both queues take PDF, on Legal paper unless the job asks for other. HOME is
# a private one too, so no lpoptions of the user's choose another default; PRINTER
# and LPDEST are unset for the same reason. PRIVATE_CUPSD_LOGLEVEL=debug makes the
# server's log tell everything.
#
# cupsd runs as the user who starts it. Started by root, it keeps root for itself and
# for the backend (CUPS runs a backend that only its owner may use as that owner), and
# the queues pass PDF on unfiltered, so no filter has to run as the "lp" user.

PRIVATE_CUPSD_QUEUE=quorvel-test
PRIVATE_CUPSD_OTHER=quorvel-other
# Every client call and every wait is bounded.
PRIVATE_CUPSD_TIMEOUT=${PRIVATE_CUPSD_TIMEOUT:-10}

private_cupsd_log() { echo "private-cupsd: $*" >&2; }

private_cupsd_client() {
    timeout "$PRIVATE_CUPSD_TIMEOUT" "$@"
}

# The backend: DEVICE_URI is "quorvel-test:<folder>"; each job's document goes into
# that folder as "job-<id>", written under another name and renamed, so a reader never
# sees half a job. Run with no arguments it names its device, as every backend must.
private_cupsd_write_backend() {
    cat >"$1" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'direct quorvel-test "Unknown" "Quorvel test printer"'
    exit 0
fi
if [ $# -lt 5 ] || [ $# -gt 6 ]; then
    echo "ERROR: usage: quorvel-test job-id user title copies options [file]" >&2
    exit 1
fi
dir=${DEVICE_URI#quorvel-test:}
part="$dir/.job-$1.part"
if [ $# -eq 6 ]; then
    cat -- "$6" >"$part"
else
    cat >"$part"
fi || { echo "ERROR: cannot write $part" >&2; rm -f "$part"; exit 1; }
mv -f "$part" "$dir/job-$1" || exit 1
echo "INFO: job $1 kept" >&2
exit 0
BACKEND
}

# A printer that takes PDF as it comes (the "-" filter), on Legal paper by default,
# so a program that ignores the printer's paper shows it in the job's page size.
private_cupsd_write_ppd() {
    cat >"$1" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QUORVEL.PPD"
*Manufacturer: "Quorvel"
*Product: "(Quorvel test printer)"
*ModelName: "Quorvel test printer"
*ShortNickName: "Quorvel test printer"
*NickName: "Quorvel test printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Legal
*PageSize Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize Legal: "<</PageSize[612 1008]>>setpagedevice"
*PageSize A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Legal
*PageRegion Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion Legal: "<</PageSize[612 1008]>>setpagedevice"
*PageRegion A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Legal
*ImageableArea Letter: "18 36 594 756"
*ImageableArea Legal: "18 36 594 972"
*ImageableArea A4: "18 36 577 806"
*DefaultPaperDimension: Legal
*PaperDimension Letter: "612 792"
*PaperDimension Legal: "612 1008"
*PaperDimension A4: "595 842"
PPD
}

private_cupsd_add_queues_once() {
    # lpadmin warns that printer drivers (PPD files) are deprecated; they still work.
    private_cupsd_client lpadmin -p "$PRIVATE_CUPSD_QUEUE" -E -v "quorvel-test:$pcd_d/jobs" -P "$pcd_d/printer.ppd" 2>"$pcd_d/lpadmin.err" &&
        private_cupsd_client lpadmin -p "$PRIVATE_CUPSD_OTHER" -E -v "quorvel-test:$pcd_d/other-jobs" -P "$pcd_d/printer.ppd" 2>>"$pcd_d/lpadmin.err" &&
        private_cupsd_client lpadmin -d "$PRIVATE_CUPSD_QUEUE" 2>>"$pcd_d/lpadmin.err"
}

# A scheduler that has just said it runs can still turn the first request away while
# it finishes starting (seen once on a loaded machine), so a few tries, then the reason.
private_cupsd_add_queues() {
    pcd_d=$QUORVEL_CUPSD_DIR
    pcd_try=1
    until private_cupsd_add_queues_once; do
        if [ $pcd_try -ge 5 ]; then
            private_cupsd_log "could not add the test queues:"
            grep -v -i 'deprecated' "$pcd_d/lpadmin.err" >&2
            return 1
        fi
        sleep 0.5
        pcd_try=$((pcd_try + 1))
    done
}

private_cupsd_start() {
    command -v cupsd >/dev/null 2>&1 || PATH="$PATH:/usr/sbin:/sbin"
    for pcd_tool in cupsd lpadmin lpstat cancel cupsenable cupsdisable cupsaccept cupsreject timeout; do
        command -v "$pcd_tool" >/dev/null 2>&1 ||
            { private_cupsd_log "$pcd_tool is missing (scripts/install-deps.sh installs it)"; return 1; }
    done

    # A socket path must fit in 108 bytes, so a long TMPDIR gives way to /tmp.
    pcd_parent=${TMPDIR:-/tmp}
    [ ${#pcd_parent} -gt 60 ] && pcd_parent=/tmp
    pcd_d=$(mktemp -d "$pcd_parent/quorvel-cupsd.XXXXXX") || return 1
    QUORVEL_CUPSD_DIR=$pcd_d
    mkdir -p "$pcd_d/etc/ppd" "$pcd_d/etc/ssl" "$pcd_d/bin/backend" "$pcd_d/spool/tmp" "$pcd_d/cache" "$pcd_d/state" \
        "$pcd_d/log" "$pcd_d/home" "$pcd_d/sock" "$pcd_d/jobs" "$pcd_d/other-jobs" || return 1
    # Only the socket's folder and the private home are closed to others; cupsd sets
    # up the rest as it needs.
    chmod 700 "$pcd_d/sock" "$pcd_d/home"
    chmod 755 "$pcd_d"

    # cupsd looks for its helpers and backends under ServerBin: the system's own
    # helpers, and our backend in place of the system's. It insists that a program it
    # runs as root belongs to root and is writable by no one else.
    for pcd_sub in daemon notifier filter; do
        [ -d "/usr/lib/cups/$pcd_sub" ] && ln -s "/usr/lib/cups/$pcd_sub" "$pcd_d/bin/$pcd_sub"
    done
    # Its data as the system's, with the banners folder that cups-filters would bring,
    # so the log shows no error of ours.
    mkdir -p "$pcd_d/share" || return 1
    for pcd_sub in /usr/share/cups/*; do
        ln -s "$pcd_sub" "$pcd_d/share/"
    done
    [ -e "$pcd_d/share/banners" ] || mkdir "$pcd_d/share/banners"
    private_cupsd_write_backend "$pcd_d/bin/backend/quorvel-test" && chmod 700 "$pcd_d/bin/backend/quorvel-test" || return 1
    private_cupsd_write_ppd "$pcd_d/printer.ppd" || return 1

    cat >"$pcd_d/etc/cups-files.conf" <<EOF
ServerRoot $pcd_d/etc
ServerBin $pcd_d/bin
DataDir $pcd_d/share
DocumentRoot /usr/share/cups/doc-root
RequestRoot $pcd_d/spool
TempDir $pcd_d/spool/tmp
CacheDir $pcd_d/cache
StateDir $pcd_d/state
ServerKeychain $pcd_d/etc/ssl
AccessLog $pcd_d/log/access_log
ErrorLog $pcd_d/log/error_log
PageLog $pcd_d/log/page_log
Printcap $pcd_d/state/printcap
FileDevice No
EOF
    cat >"$pcd_d/etc/cupsd.conf" <<EOF
LogLevel ${PRIVATE_CUPSD_LOGLEVEL:-warn}
Listen $pcd_d/sock/cups.sock
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
IdleExitTimeout 0
JobRetryLimit 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

    unset PRINTER LPDEST
    HOME=$pcd_d/home
    CUPS_SERVER=$pcd_d/sock/cups.sock
    # Clients read client.conf from here, and a queue's PPD straight from its ppd
    # folder, as they do on a system with a local cupsd.
    CUPS_SERVERROOT=$pcd_d/etc
    QUORVEL_CUPS_QUEUE=$PRIVATE_CUPSD_QUEUE
    QUORVEL_CUPS_JOBS=$pcd_d/jobs
    QUORVEL_CUPS_OTHER_JOBS=$pcd_d/other-jobs
    export HOME CUPS_SERVER CUPS_SERVERROOT QUORVEL_CUPSD_DIR QUORVEL_CUPS_QUEUE QUORVEL_CUPS_JOBS QUORVEL_CUPS_OTHER_JOBS

    # A copy of cupsd, so that a security profile kept for the system's own (AppArmor
    # lets that one run backends only from /usr/lib/cups) does not apply to ours. No
    # system bus either: a desktop would announce our queues and jobs as its own.
    cp "$(command -v cupsd)" "$pcd_d/bin/cupsd" || return 1
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$pcd_d/no-bus" "$pcd_d/bin/cupsd" -f -c "$pcd_d/etc/cupsd.conf" -s "$pcd_d/etc/cups-files.conf" </dev/null >"$pcd_d/log/cupsd.out" 2>&1 &
    echo $! >"$pcd_d/cupsd.pid"

    pcd_waited=0
    until private_cupsd_client lpstat -r >/dev/null 2>&1; do
        if ! kill -0 "$(cat "$pcd_d/cupsd.pid")" 2>/dev/null || [ $pcd_waited -ge $((PRIVATE_CUPSD_TIMEOUT * 10)) ]; then
            private_cupsd_log "cupsd did not start:"
            cat "$pcd_d/log/cupsd.out" "$pcd_d/log/error_log" >&2 2>/dev/null
            private_cupsd_stop
            return 1
        fi
        sleep 0.1
        pcd_waited=$((pcd_waited + 1))
    done
    private_cupsd_add_queues || { private_cupsd_stop; return 1; }
}

private_cupsd_stop() {
    pcd_d=${QUORVEL_CUPSD_DIR:-}
    [ -n "$pcd_d" ] || return 0
    if [ -f "$pcd_d/cupsd.pid" ]; then
        pcd_pid=$(cat "$pcd_d/cupsd.pid")
        kill "$pcd_pid" 2>/dev/null || :
        pcd_waited=0
        while kill -0 "$pcd_pid" 2>/dev/null && [ $pcd_waited -lt 50 ]; do
            sleep 0.1
            pcd_waited=$((pcd_waited + 1))
        done
        kill -9 "$pcd_pid" 2>/dev/null || :
        wait "$pcd_pid" 2>/dev/null || :
    fi
    rm -rf "$pcd_d"
    QUORVEL_CUPSD_DIR=
}

# A stopped queue still takes jobs and holds them; a rejecting one refuses them.
private_cupsd_disable() { private_cupsd_client cupsdisable "$PRIVATE_CUPSD_QUEUE"; }
private_cupsd_enable() { private_cupsd_client cupsenable "$PRIVATE_CUPSD_QUEUE"; }
private_cupsd_reject() { private_cupsd_client cupsreject "$PRIVATE_CUPSD_QUEUE"; }
private_cupsd_accept() { private_cupsd_client cupsaccept "$PRIVATE_CUPSD_QUEUE"; }

# The default queue still says it is ready but takes only PostScript, as a printer does
# when no filter turns PDF into what it prints: the job is refused only once it is sent.
private_cupsd_refuse_pdf() {
    sed 's|^\*cupsFilter2: .*|*cupsFilter2: "application/postscript application/postscript 0 -"|' \
        "$QUORVEL_CUPSD_DIR/printer.ppd" >"$QUORVEL_CUPSD_DIR/postscript.ppd" &&
        private_cupsd_client lpadmin -p "$PRIVATE_CUPSD_QUEUE" -P "$QUORVEL_CUPSD_DIR/postscript.ppd" 2>/dev/null
}

# Without the default queue the other one is still there, so "no default" never
# means "no printer at all".
private_cupsd_no_default() { private_cupsd_client lpadmin -x "$PRIVATE_CUPSD_QUEUE"; }

# Back to the start: no job left, both queues there, enabled and accepting, ours the
# default.
private_cupsd_restore() {
    private_cupsd_client cancel -a -x >/dev/null 2>&1 || :
    private_cupsd_client lpadmin -x "$PRIVATE_CUPSD_QUEUE" 2>/dev/null || :
    private_cupsd_client lpadmin -x "$PRIVATE_CUPSD_OTHER" 2>/dev/null || :
    private_cupsd_add_queues
}

# Until no job is waiting or printing on any queue.
private_cupsd_wait_idle() {
    pcd_waited=0
    while [ -n "$(private_cupsd_client lpstat -o 2>/dev/null)" ]; do
        [ $pcd_waited -ge $((PRIVATE_CUPSD_TIMEOUT * 10)) ] && { private_cupsd_log "jobs still queued"; return 1; }
        sleep 0.1
        pcd_waited=$((pcd_waited + 1))
    done
}

# Sourced, this file only defines the functions above.
if [ "$(basename -- "$0")" = private-cupsd.sh ]; then
    case "${1:-}" in
    run)
        shift
        [ $# -gt 0 ] || { private_cupsd_log "run needs a command"; exit 2; }
        trap 'private_cupsd_stop' EXIT
        trap 'exit 143' INT TERM HUP
        private_cupsd_start || exit 1
        pcd_status=0
        "$@" || pcd_status=$?
        if [ $pcd_status -ne 0 ] && [ -s "$QUORVEL_CUPSD_DIR/log/error_log" ]; then
            private_cupsd_log "the server's log:"
            cat "$QUORVEL_CUPSD_DIR/log/error_log" >&2
        fi
        exit $pcd_status
        ;;
    disable | enable | reject | accept | refuse-pdf | no-default | restore | wait-idle)
        [ -n "${QUORVEL_CUPSD_DIR:-}" ] && [ -n "${CUPS_SERVER:-}" ] ||
            { private_cupsd_log "$1: no private cupsd is running"; exit 2; }
        "private_cupsd_$(echo "$1" | tr - _)"
        ;;
    *)
        private_cupsd_log "usage: private-cupsd.sh run COMMAND... | disable | enable | reject | accept | refuse-pdf | no-default | restore | wait-idle"
        exit 2
        ;;
    esac
fi

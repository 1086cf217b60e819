#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# moltavo-cli killed at every rename-related system call of a small batch, on exFAT, FAT and
# NTFS through FUSE and on ext4, with each means of renaming the volume takes (on ext4 the
# weaker ones too, the stronger ones refused by strace); then killed at random while it puts a
# batch back and while it takes one back with --undo. After each kill the next start must leave
# the folder all or nothing: every file under its old name or every file under its new one,
# each with its own contents, and no hidden or empty file. Needs root, /dev/fuse and the tools
# that ./test installs; otherwise it says why and ends with status 77 (skipped).
set -uo pipefail
export LC_ALL=C.UTF-8
shopt -s dotglob nullglob
cli=$1
random_kills=${MOLTAVO_RANDOM_KILLS:-4}
skip() {
    echo "SKIP: $*: the kill tests did not run" >&2
    exit 77
}

[ "$(id -u)" -eq 0 ] || skip "not root (mounting images needs it)"
[ -c /dev/fuse ] || skip "this machine offers no FUSE device (/dev/fuse)"
for tool in strace mkfs.exfat mount.exfat-fuse mkfs.vfat fusefat mkntfs ntfs-3g mkfs.ext4 \
    losetup fusermount; do
    command -v "$tool" >/dev/null || skip "$tool is missing (./test installs it)"
done

# In memory where there is room: the kills force the disk often, and only the order of what
# reaches it matters here.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
# Journals of runs that name no state folder of their own stay here too.
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config
mounted=()
loops=()
cleanup() {
    local dir loop
    for dir in "${mounted[@]}"; do
        mountpoint -q "$dir" || continue
        umount "$dir" 2>/dev/null || fusermount -u -z "$dir" 2>/dev/null || umount -l "$dir"
    done
    for loop in "${loops[@]}"; do
        losetup -d "$loop" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Mounts a fresh image of the kind at $work/<name> (the kind's own name by default), which it
# puts in $dir.
mount_volume() {
    local kind=$1 name=${2:-$1}
    dir="$work/$name"
    mkdir "$dir" && truncate -s 64M "$work/$name.img" || return 1
    case $kind in
    exfat) mkfs.exfat "$work/$name.img" >/dev/null ;;
    fat) mkfs.vfat "$work/$name.img" >/dev/null ;;
    ntfs) mkntfs -F -Q "$work/$name.img" >/dev/null 2>&1 ;;
    ext4) mkfs.ext4 -q -F "$work/$name.img" >/dev/null 2>&1 ;;
    esac || return 1
    plug_in "$kind" "$name"
}

# Mounts the image at $work/<name>, as a card is when it is plugged in.
plug_in() {
    local kind=$1 name=$2 image="$work/$2.img" loop
    dir="$work/$name"
    mounted+=("$dir")
    case $kind in
    exfat | ext4)
        # As root exfat-fuse asks for a block device: a loop device over the image.
        loop=$(losetup --find --show "$image") || return 1
        loops+=("$loop")
        if [ "$kind" = exfat ]; then
            mount.exfat-fuse "$loop" "$dir" >/dev/null 2>&1 || return 1
        else
            mount "$loop" "$dir" || return 1
        fi
        ;;
    fat) fusefat -o rw+ "$image" "$dir" >/dev/null 2>&1 || return 1 ;;
    ntfs) ntfs-3g "$image" "$dir" >/dev/null 2>&1 || return 1 ;;
    esac
    mountpoint -q "$dir"
}

# Unmounts the image at $work/<name> and lets its loop device go.
unplug() {
    local loop
    umount "$work/$1" || return 1
    loop=$(losetup -j "$work/$1.img" | cut -d: -f1)
    [ -z "$loop" ] || losetup -d "$loop"
}

# The batches: their files, the example and its new name.
batches=(plain case swap)
files_of() {
    case $1 in
    plain | case) echo "img_1.jpg img_2.jpg" ;;
    swap) echo "x_1_2.jpg x_2_1.jpg" ;;
    esac
}
example_of() {
    case $1 in
    plain) echo "img_1.jpg photo_1.jpg" ;;
    case) echo "img_1.jpg IMG_1.jpg" ;;
    swap) echo "x_1_2.jpg x_2_1.jpg" ;;
    esac
}

# Each file holds its first name, so a listing shows where every file went; hidden and empty
# files show in it too.
make_files() {
    local folder=$1 name
    mkdir "$folder" || return 1
    for name in $(files_of "$2"); do
        printf '%s' "$name" >"$folder/$name" || return 1
    done
}
state() {
    local file
    for file in "$1"/*; do
        printf '%s: %s\n' "${file##*/}" "$(cat "$file")"
    done
}

# The system calls a kill lands on: those that rename, link, remove, write or force to disk
# anywhere, and the files the program opens in the folder (its reservations).
anywhere=(renameat renameat2 rename linkat unlinkat unlink write fsync)
in_folder=(openat)

# The means are forced on ext4 by refusing the stronger ones.
means_of() {
    case $1 in
    ext4) echo "native link-unlink reservation" ;;
    *) echo "native" ;;
    esac
}
forced() {
    case $1 in
    link-unlink) echo "-e inject=renameat2:error=EINVAL" ;;
    reservation) echo "-e inject=renameat2:error=EINVAL -e inject=linkat:error=EPERM" ;;
    esac
}

# traced FOLDER MEANS SYSCALL WHEN COMMAND...: the command under strace, killed at the WHEN-th
# call of SYSCALL (none when WHEN is 0).
traced() {
    local folder=$1 means=$2 call=$3 when=$4
    shift 4
    local args=(-f -qq -o /dev/null)
    [[ " ${in_folder[*]} " == *" $call "* ]] && args+=(-P "$folder")
    [ "$when" -gt 0 ] && args+=(-e "trace=$call" -e "inject=$call:signal=KILL:when=$when")
    # A subshell, so that the shell does not report the kill.
    # shellcheck disable=SC2046
    (
        timeout 60 strace "${args[@]}" $(forced "$means") "$@" >>"$out" 2>&1
        :
    ) 2>/dev/null
}

# Counts the calls of each kind the batch makes, for the kills to take them one by one; the
# folder is left renamed.
declare -A calls
count_calls() {
    local batch=$1 means=$2 example=$3 new=$4 call log="$out.count"
    # shellcheck disable=SC2046
    XDG_STATE_HOME=$state strace -f -qq -o "$log" -P "$folder" -e trace=openat \
        $(forced "$means") "$cli" --yes "$folder/$example" "$new" >>"$out" 2>&1
    calls[openat]=$(grep -c "^[0-9]* *openat(" "$log")
    fresh "$batch"
    # shellcheck disable=SC2046
    XDG_STATE_HOME=$state strace -f -qq -o "$log" -e trace="$(
        IFS=,
        echo "${anywhere[*]}"
    )" $(forced "$means") "$cli" --yes "$folder/$example" "$new" >>"$out" 2>&1
    for call in "${anywhere[@]}"; do
        calls[$call]=$(grep -c "^[0-9]* *$call(" "$log")
    done
}

failures=0
fail() {
    echo "FAIL  $*"
    sed 's/^/      /' "$out" | tail -20
    failures=$((failures + 1))
}

# check LABEL FOLDER: after a kill, the next start leaves the folder as one of the two states.
check() {
    local label=$1 folder=$2 now
    XDG_STATE_HOME=$state timeout 60 "$cli" --undo "$folder" --dry-run >>"$out" 2>&1
    now=$(state "$folder")
    if [ "$now" != "$before" ] && [ "$now" != "$after" ]; then
        fail "$label: the folder is neither as before nor as after the batch"
        diff <(echo "$before") <(echo "$now") | sed 's/^/      /'
        return 1
    fi
    local journal
    for journal in "$state"/moltavo/*.journal; do
        if ! tail -c 16 "$journal" | grep -q complete; then
            fail "$label: an unfinished journal is left though the folder is whole"
            return 1
        fi
    done
    return 0
}

run=0
# A fresh folder and state directory for each run: $folder, $state.
fresh() {
    run=$((run + 1))
    folder="$dir/run$run"
    state="$work/state-$kind-$means-$run"
    : >"$out"
    make_files "$folder" "$1"
}

# Every kill on one volume with one means; prints what it did and ends with the number of
# failures.
kill_on() {
    kind=$1 means=$2
    dir="$work/$kind/$means"
    out="$work/$kind-$means.out"
    mkdir -p "$dir" || return 1
    {
        kills=0 recovery_kills=0 undo_kills=0 seen=""
        for batch in "${batches[@]}"; do
            # shellcheck disable=SC2046
            set -- $(example_of "$batch")
            example=$1 new=$2
            fresh "$batch"
            before=$(state "$folder")
            count_calls "$batch" "$means" "$example" "$new"
            after=$(state "$folder")
            seen=$(grep -aho '^means [a-z-]*' "$state"/moltavo/*.journal 2>/dev/null | sort -u |
                tr '\n' ' ')
            if [ "$before" = "$after" ]; then
                fail "$kind/$means/$batch: the batch renamed nothing"
                continue
            fi
            for call in "${anywhere[@]}" "${in_folder[@]}"; do
                for ((when = 1; when <= ${calls[$call]}; when++)); do
                    fresh "$batch"
                    XDG_STATE_HOME=$state traced "$folder" "$means" "$call" "$when" \
                        "$cli" --yes "$folder/$example" "$new"
                    check "$kind/$means/$batch: killed at $call #$when" "$folder"
                    kills=$((kills + 1))
                done
            done
        done
        # Random kills of a batch, then of the start that puts it back, then of --undo.
        for ((i = 0; i < random_kills; i++)); do
            batch=${batches[RANDOM % ${#batches[@]}]}
            # shellcheck disable=SC2046
            set -- $(example_of "$batch")
            example=$1 new=$2
            all=("${anywhere[@]}" "${in_folder[@]}")
            call=${all[RANDOM % ${#all[@]}]}
            again=${all[RANDOM % ${#all[@]}]}
            fresh "$batch"
            before=$(state "$folder")
            XDG_STATE_HOME=$state "$cli" --yes "$folder/$example" "$new" >/dev/null 2>&1
            after=$(state "$folder")
            rm -rf "$folder" "$state"
            make_files "$folder" "$batch"
            XDG_STATE_HOME=$state traced "$folder" "$means" "$call" $((RANDOM % 12 + 1)) \
                "$cli" --yes "$folder/$example" "$new"
            XDG_STATE_HOME=$state traced "$folder" "$means" "$again" $((RANDOM % 6 + 1)) \
                "$cli" --undo "$folder" --dry-run
            check "$kind/$means/$batch: killed at random, and again putting it back" \
                "$folder"
            recovery_kills=$((recovery_kills + 1))

            fresh "$batch"
            XDG_STATE_HOME=$state "$cli" --yes "$folder/$example" "$new" >>"$out" 2>&1
            XDG_STATE_HOME=$state traced "$folder" "$means" "$call" $((RANDOM % 12 + 1)) \
                "$cli" --undo "$folder" --yes
            check "$kind/$means/$batch: --undo killed at random" "$folder"
            undo_kills=$((undo_kills + 1))
        done
        echo "$kind/$means (${seen:-renameat2}): $kills kills of a batch, $recovery_kills" \
            "of a batch and then of its putting back, $undo_kills of --undo"
        echo $((kills + 2 * recovery_kills + undo_kills)) >"$work/$kind-$means.runs"
    }
    return $failures
}

# The volumes side by side: most of the time goes in waiting for the disk and for FUSE.
read -ra volumes <<<"${MOLTAVO_KILL_VOLUMES:-ext4 exfat fat ntfs}"
for kind in "${volumes[@]}"; do
    mount_volume "$kind" || fail "$kind: the image could not be made or mounted"
done
jobs=()
for kind in "${volumes[@]}"; do
    mountpoint -q "$work/$kind" || continue
    for means in $(means_of "$kind"); do
        kill_on "$kind" "$means" >"$work/$kind-$means.log" 2>&1 &
        jobs+=("$kind-$means:$!")
    done
done
total=0
for job in "${jobs[@]}"; do
    wait "${job#*:}"
    failures=$((failures + $?))
    cat "$work/${job%:*}.log"
    total=$((total + $(cat "$work/${job%:*}.runs" 2>/dev/null || echo 0)))
done
# A batch killed, the card unplugged and plugged in again with another device number (another
# volume plugged in meanwhile takes the old one), then the next start. FAT through fusefat names
# no device to read a serial number from: its batch is set aside, and put back by --undo.
for kind in exfat ntfs fat; do
    means=remount run=0 out="$work/$kind-remount.out"
    mount_volume "$kind" "$kind-remount" || {
        fail "$kind: the image could not be made or mounted"
        continue
    }
    # The first renameat puts the journal in place: the kills come after it, among the files.
    case $kind in
    exfat | fat) call=renameat whens="2 3" ;;
    ntfs) call=unlinkat whens="1 2" ;;
    esac
    replugs=0
    for when in $whens; do
        fresh plain
        before=$(state "$folder")
        after=""
        device=$(stat -c %d "$folder")
        XDG_STATE_HOME=$state traced "$folder" native "$call" "$when" \
            "$cli" --yes "$folder/img_1.jpg" photo_1.jpg
        if ! unplug "$kind-remount" || ! mount_volume "$kind" "$kind-meanwhile-$when" ||
            ! plug_in "$kind" "$kind-remount"; then
            fail "$kind: the image could not be plugged in again"
            continue
        fi
        if [ "$(stat -c %d "$folder")" = "$device" ]; then
            fail "$kind: plugged in again with the same device number"
        fi
        if [ "$kind" = fat ]; then
            XDG_STATE_HOME=$state "$cli" --undo "$folder" --dry-run >>"$out" 2>&1
            grep -q -- "--undo $folder" "$out" ||
                fail "$kind: the message does not say how to put the batch back"
            XDG_STATE_HOME=$state "$cli" --undo "$folder" --yes >>"$out" 2>&1
        fi
        check "$kind/plugged in again after a kill at $call #$when" "$folder"
        replugs=$((replugs + 1))
    done
    how="at the next start"
    [ "$kind" = fat ] && how="by --undo FOLDER, as the next start says"
    echo "$kind/plugged in again: $replugs kills of a batch, each put back $how"
    total=$((total + replugs))
done

echo "$total killed runs, $failures left a folder wrong"
[ $failures -eq 0 ]

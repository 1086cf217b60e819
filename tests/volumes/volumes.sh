#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# moltavo-cli on the volumes of memory cards, USB sticks and external disks: small exFAT, FAT
# and NTFS images mounted through FUSE in a temporary directory and unmounted on the way out,
# whatever happens. Without what it needs (root, /dev/fuse, the tools that ./test installs) it
# says why and ends with status 77, which ctest reports as skipped, never as passed.
set -uo pipefail
export LC_ALL=C.UTF-8
shopt -s dotglob nullglob
cli=$1
rowchecks=$2
preview=$3
skip() {
    echo "SKIP: $*: the tests on exFAT, FAT and NTFS volumes did not run" >&2
    exit 77
}

[ "$(id -u)" -eq 0 ] || skip "not root (mounting images needs it)"
[ -c /dev/fuse ] || skip "this machine offers no FUSE device (/dev/fuse)"
for tool in mkfs.exfat mount.exfat-fuse mkfs.vfat fusefat mkntfs ntfs-3g losetup fusermount; do
    command -v "$tool" >/dev/null || skip "$tool is missing (./test installs it)"
done

work=$(mktemp -d)
# The batches' journals and the program's settings stay in the test's own folder.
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

# Mounts a fresh image of the named kind at $work/<kind>, which it puts in $dir.
mount_volume() {
    local kind=$1 image="$work/$1.img" loop
    dir="$work/$1"
    mkdir "$dir" && truncate -s 64M "$image" || return 1
    mounted+=("$dir")
    case $kind in
    exfat)
        # As root exfat-fuse asks for a block device: a loop device over the image.
        mkfs.exfat "$image" >/dev/null || return 1
        loop=$(losetup --find --show "$image") || return 1
        loops+=("$loop")
        mount.exfat-fuse "$loop" "$dir" >/dev/null 2>&1 || return 1
        ;;
    fat)
        mkfs.vfat "$image" >/dev/null || return 1
        fusefat -o rw+ "$image" "$dir" >/dev/null 2>&1 || return 1
        ;;
    ntfs)
        mkntfs -F -Q "$image" >/dev/null 2>&1 || return 1
        ntfs-3g "$image" "$dir" >/dev/null 2>&1 || return 1
        ;;
    esac
    mountpoint -q "$dir"
}

# Each file holds its first name, so a listing shows where every file went.
make_files() {
    local folder=$1 name
    shift
    mkdir "$folder" || return 1
    for name in "$@"; do
        printf 'photo %s' "$name" >"$folder/$name" || return 1
    done
}

state() {
    local file
    for file in "$1"/*; do
        printf '%s: %s\n' "${file##*/}" "$(cat "$file")"
    done
}

passed=0
failed=0
# check ROW EXPECTED-STATUS EXPECTED-STATE FOLDER [expected-failure REASON]
check() {
    local row=$1 want_status=$2 want_state=$3 folder=$4 known=${5:-} reason=${6:-}
    local now ok=1
    if [ "$made" -ne 0 ]; then
        echo "FAIL  $row: the files could not be made"
        failed=$((failed + 1))
        return
    fi
    now=$(state "$folder")
    if [ "$want_status" = nonzero ]; then
        [ "$status" -ne 0 ] || ok=0
    else
        [ "$status" -eq "$want_status" ] || ok=0
    fi
    [ "$now" = "$want_state" ] || ok=0
    if [ -n "$known" ]; then
        if [ $ok -eq 1 ]; then
            echo "XPASS $row: passes now; make it an ordinary row ($reason)"
            failed=$((failed + 1))
        else
            echo "XFAIL $row: $reason"
            passed=$((passed + 1))
        fi
        return
    fi
    if [ $ok -eq 1 ]; then
        echo "PASS  $row"
        passed=$((passed + 1))
        return
    fi
    echo "FAIL  $row: status $status (expected $want_status)"
    diff <(echo "$want_state") <(echo "$now") | sed 's/^/      /'
    sed 's/^/      moltavo-cli: /' "$work/out"
    failed=$((failed + 1))
}

# Makes the folder's files and records whether that worked, for check().
prepare() {
    make_files "$@"
    made=$?
}

rename_batch() {
    timeout 120 "$cli" --yes "$@" >"$work/out" 2>&1
    status=$?
}

# Whether the volume finds a name whatever its case.
ignores_case() {
    : >"$1/case-probe" && [ -e "$1/CASE-PROBE" ]
    local answer=$?
    rm -f "$1/case-probe"
    return $answer
}

for kind in exfat fat ntfs; do
    if ! mount_volume "$kind"; then
        echo "FAIL  $kind: the image could not be made or mounted"
        failed=$((failed + 1))
        continue
    fi

    folder="$dir/batch"
    prepare "$folder" img_0012.jpg img_0013.jpg img_0014.jpg
    rename_batch "$folder/img_0012.jpg" "Holiday 0012.jpg"
    check "$kind/batch-of-three" 0 "Holiday 0012.jpg: photo img_0012.jpg
Holiday 0013.jpg: photo img_0013.jpg
Holiday 0014.jpg: photo img_0014.jpg" "$folder"

    folder="$dir/case-only"
    prepare "$folder" img_0012.jpg img_0013.jpg img_0014.jpg
    rename_batch "$folder/img_0012.jpg" "IMG_0012.jpg"
    check "$kind/case-only" 0 "IMG_0012.jpg: photo img_0012.jpg
IMG_0013.jpg: photo img_0013.jpg
IMG_0014.jpg: photo img_0014.jpg" "$folder"
    timeout 120 "$cli" --undo "$folder" --yes >"$work/out" 2>&1
    status=$?
    check "$kind/case-only-undone" 0 "img_0012.jpg: photo img_0012.jpg
img_0013.jpg: photo img_0013.jpg
img_0014.jpg: photo img_0014.jpg" "$folder"

    folder="$dir/case-only-mixed"
    prepare "$folder" img_0012.jpg img_0013.jpg IMG_0014.jpg
    rename_batch "$folder/img_0012.jpg" "IMG_0012.jpg"
    check "$kind/case-only-mixed-folder" 0 "IMG_0012.jpg: photo img_0012.jpg
IMG_0013.jpg: photo img_0013.jpg
IMG_0014.jpg: photo IMG_0014.jpg" "$folder"

    folder="$dir/case-shift"
    prepare "$folder" a_1.jpg a_2.jpg a_3.jpg
    rename_batch "$folder/a_1.jpg" "A_2.jpg"
    check "$kind/shift-in-other-case" 0 "A_2.jpg: photo a_1.jpg
A_3.jpg: photo a_2.jpg
A_4.jpg: photo a_3.jpg" "$folder"
    timeout 120 "$cli" --undo "$folder" --yes >"$work/out" 2>&1
    status=$?
    check "$kind/shift-in-other-case-undone" 0 "a_1.jpg: photo a_1.jpg
a_2.jpg: photo a_2.jpg
a_3.jpg: photo a_3.jpg" "$folder"

    folder="$dir/swap"
    prepare "$folder" x_1_2.jpg x_2_1.jpg
    rename_batch "$folder/x_1_2.jpg" "x_2_1.jpg"
    check "$kind/swap" 0 "x_1_2.jpg: photo x_2_1.jpg
x_2_1.jpg: photo x_1_2.jpg" "$folder"
    if compgen -G "$folder/.moltavo-*" >/dev/null; then
        echo "FAIL  $kind/swap: a temporary name was left behind"
        failed=$((failed + 1))
    fi

    folder="$dir/existing-target"
    prepare "$folder" img_0012.jpg img_0013.jpg img_0014.jpg "Holiday 0013.jpg"
    before=$(state "$folder")
    rename_batch "$folder/img_0012.jpg" "Holiday 0012.jpg"
    check "$kind/existing-target-never-replaced" nonzero "$before" "$folder"

    # Names the volume would refuse are refused before any file is touched, with the reason.
    folder="$dir/refused-character"
    prepare "$folder" img_0012.jpg img_0013.jpg
    before=$(state "$folder")
    rename_batch "$folder/img_0012.jpg" "Trip: 0012.jpg"
    check "$kind/refused-character-told-at-planning" 4 "$before" "$folder"
    grep -q "non accetta il carattere «:»" "$work/out" ||
        { echo "FAIL  $kind/refused-character: the reason is not told"; failed=$((failed + 1)); }

    folder="$dir/case-twins"
    prepare "$folder" img_1_x.jpg IMG_2_x.jpg
    before=$(state "$folder")
    rename_batch "$folder/img_1_x.jpg" "img_x.jpg"
    check "$kind/new-names-differing-in-case-told-at-planning" 4 "$before" "$folder"
    grep -q "non distingue le maiuscole dalle minuscole" "$work/out" ||
        { echo "FAIL  $kind/case-twins: the reason is not told"; failed=$((failed + 1)); }

    if [ "$kind" != ntfs ]; then
        folder="$dir/trailing-dot"
        prepare "$folder" img_0012.jpg img_0013.jpg
        before=$(state "$folder")
        rename_batch "$folder/img_0012.jpg" "img_0012.jpg."
        check "$kind/trailing-dot-told-at-planning" 4 "$before" "$folder"
        grep -q "finiscono con un punto o uno spazio" "$work/out" ||
            { echo "FAIL  $kind/trailing-dot: the reason is not told"; failed=$((failed + 1)); }
    fi

    if ignores_case "$dir"; then
        folder="$dir/existing-target-other-case"
        prepare "$folder" img_0012.jpg img_0013.jpg img_0014.jpg "holiday 0013.jpg"
        before=$(state "$folder")
        rename_batch "$folder/img_0012.jpg" "Holiday 0012.jpg"
        check "$kind/existing-target-in-other-case-never-replaced" nonzero "$before" "$folder"
        grep -q "esiste già un altro file con questo nome" "$work/out" || {
            echo "FAIL  $kind/existing-target-in-other-case: not told at planning"
            failed=$((failed + 1))
        }

        # The preview's row checks and the window's preview, in a temporary folder on the
        # volume.
        for test in row-checks:"$rowchecks" preview:"$preview"; do
            if TMPDIR=$dir QT_QPA_PLATFORM=offscreen timeout 120 "${test#*:}" >"$work/out" 2>&1
            then
                echo "PASS  $kind/${test%%:*}"
                passed=$((passed + 1))
            else
                echo "FAIL  $kind/${test%%:*}"
                sed 's/^/      /' "$work/out"
                failed=$((failed + 1))
            fi
        done
    else
        echo "SKIP  $kind/existing-target-in-other-case: the volume keeps case apart"
    fi
done

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]

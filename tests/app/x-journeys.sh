#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the built program in a real X server of its own, by keystrokes, as a user would.
# Usage: x-journeys.sh <moltavo executable> <journey> [<folder for screenshots>]
# Every wait is bounded, so a window that never comes fails the journey instead of hanging it.
set -uo pipefail

program=$1
journey=$2
screenshots=${3:-}
patience=20 # seconds for any one thing to happen
# How many times slower than a plain build the program runs (a sanitizer build: 3); limits
# on how soon a window shows grow alike.
slowdown=${MOLTAVO_JOURNEY_SLOWDOWN:-1}

work=$(mktemp -d)
xvfb=""
pid=""
watcher=""
# The windows met on the way, set by wait_window.
newname="" preview="" confirmation="" failure="" chooser="" window="" box=""

finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL ($journey): $*" >&2
    if [ -s "$work/stderr" ]; then
        echo "--- the program's standard error:" >&2
        cat "$work/stderr" >&2
    fi
    exit 1
}

# An X server on a display number that no one else uses: Xvfb takes the first free one itself
# and writes it to the descriptor, which avoids racing other servers started meanwhile. Without
# -noreset the server resets when its last client leaves, and refuses the program meanwhile.
start_x() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    local deadline=$((SECONDS + patience))
    while ((SECONDS < deadline)); do
        kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
        if [ -s "$work/display" ]; then
            DISPLAY=":$(head -n1 "$work/display")"
            export DISPLAY
            xdpyinfo >/dev/null 2>&1 && return 0
        fi
        sleep 0.2
    done
    fail "Xvfb did not answer"
}

# Starts the program in the current directory with the given arguments, its settings (the
# preview's size) and the journals of its batches kept apart from the user's.
start_program() {
    : >"$work/stderr"
    QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
        "$program" "$@" 2>"$work/stderr" &
    pid=$!
}

# Sets the variable named first to a visible window of the program that is none of the
# other given ones. Polls a few times a second: a hard-polled server can refuse the
# program's connection.
wait_window() {
    local variable=$1 deadline=$((SECONDS + patience)) candidate
    shift
    while ((SECONDS < deadline)); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended while a window was awaited"
        for candidate in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            case " $* " in
            *" $candidate "*) ;;
            *) printf -v "$variable" '%s' "$candidate"; return 0 ;;
            esac
        done
        sleep 0.25
    done
    fail "no new window appeared"
}

# Sets the variable named first to the program's only visible window titled "Moltavo" that is
# none of the other given ones, once it has been the only one for a second: a progress box,
# titled by its work, is passed over, and so is a window that stays on screen during the work.
wait_alone() {
    local variable=$1 deadline=$((SECONDS + $2)) windows last="" since=$SECONDS candidate
    shift 2
    while ((SECONDS < deadline)); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended while a window was awaited"
        windows=""
        for candidate in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            case " $* " in *" $candidate "*) continue ;; esac
            [ "$(xdotool getwindowname "$candidate" 2>/dev/null)" = Moltavo ] &&
                windows+="$candidate "
        done
        if [ "$windows" != "$last" ]; then
            last=$windows since=$SECONDS
        elif [ "$(wc -w <<<"$windows")" -eq 1 ] && ((SECONDS - since >= 1)); then
            printf -v "$variable" '%s' "${windows% }"
            return 0
        fi
        sleep 0.25
    done
    fail "no window stayed alone on screen"
}

# Records the window's structure events (mapping, unmapping) from now on. Moving the window
# makes sure the recording has begun before anything else happens to it.
watch_window() {
    local window=$1 deadline=$((SECONDS + patience)) step=0
    xev -id "$window" -event structure >"$work/events" 2>&1 &
    watcher=$!
    while ! grep -q ConfigureNotify "$work/events"; do
        ((SECONDS < deadline)) || fail "the window's events could not be watched"
        step=$((1 - step))
        xdotool windowmove "$window" $((10 + step)) 10
        sleep 0.25
    done
}

# Waits until the watched window's events hold these, in this order (others may come between).
expect_events() {
    local pattern deadline=$((SECONDS + patience))
    pattern=$(printf '%s .*' "$@")
    while ((SECONDS < deadline)); do
        event_names | grep -q -E "$pattern" && return 0
        sleep 0.2
    done
    fail "the watched window's events were not $*: $(event_names)"
}

event_names() {
    grep -o -E '^[A-Za-z]+Notify' "$work/events" | tr '\n' ' '
}

# Gives the window the keyboard and presses the keys.
keys() {
    local window=$1
    shift
    timeout 5 xdotool windowfocus --sync "$window" || fail "window $window took no focus"
    xdotool key --clearmodifiers "$@"
}

expect_title() {
    local title
    title=$(xdotool getwindowname "$1")
    [ "$title" = "$2" ] || fail "a window titled '$title' where '$2' was expected"
}

# Saves a picture of the window as <name>.png in the screenshots' folder, if one was given.
screenshot() {
    local window=$1 name=$2
    [ -n "$screenshots" ] || return 0
    mkdir -p "$screenshots"
    # The window paints after it maps; the picture waits for the painting.
    sleep 0.5
    import -window "$window" "$screenshots/$name.png" || fail "no screenshot of $name"
}

type_text() {
    xdotool type --clearmodifiers "$1"
}

# Waits for the program to end and checks its exit status.
expect_exit() {
    local expected=$1 deadline=$((SECONDS + patience)) status
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
        sleep 0.2
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end"
    wait "$pid"
    status=$?
    pid=""
    [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}

# Waits for a line of the program's standard error.
expect_line() {
    local line=$1 deadline=$((SECONDS + patience))
    while ((SECONDS < deadline)); do
        grep -qxF -- "$line" "$work/stderr" && return 0
        sleep 0.2
    done
    fail "no line '$line' on standard error"
}

expect_no_line_starting() {
    ! grep -q -- "^$1" "$work/stderr" || fail "unexpected line '$1' on standard error"
}

# Each file holds its own first name, so that one can tell which file ended up where.
make_files() {
    local name
    for name in "$@"; do
        printf '%s' "$name" >"$name"
    done
}

expect_file() {
    local name=$1 content=$2
    [ -f "$name" ] || fail "no file '$name'; the directory holds: $(printf '%s|' * .[!.]*)"
    [ "$(cat "$name")" = "$content" ] || fail "'$name' holds '$(cat "$name")', not '$content'"
}

# Every file of the current directory, hidden ones too, with its content.
folder_state() {
    grep -H -r --include='*' '' . | sort
    find . -type f -empty | sort
}

expect_no_file() {
    [ ! -e "$1" ] || fail "'$1' should not exist"
}

# Types the new name over the old one in the rename dialog and presses Enter (Ok).
enter_new_name() {
    keys "$1" ctrl+a
    type_text "$2"
    keys "$1" Return
}

# In the rename dialog the keyboard starts in the name field; Ok and Annulla follow it.
press_annulla() {
    keys "$1" Tab Tab space
}

start_x
mkdir -m 700 "$work/runtime"
mkdir "$work/photos"
cd "$work/photos" || fail "no working directory"

case $journey in
escape-then-annulla)
    make_files IMG_0012.jpg IMG_0013.jpg
    start_program IMG_0012.jpg
    wait_window newname
    expect_line 'pattern "IMG_*.jpg"'
    watch_window "$newname"
    keys "$newname" Escape
    # Escape loses nothing: the window stays as it is, and the program goes on.
    sleep 0.5
    ! event_names | grep -q UnmapNotify || fail "Escape took the window away"
    press_annulla "$newname"
    expect_exit 0
    expect_file IMG_0012.jpg IMG_0012.jpg
    expect_file IMG_0013.jpg IMG_0013.jpg
    ;;
typical-run)
    make_files IMG_0012.jpg IMG_0013.jpg IMG_0014.jpg notes.txt
    start_program IMG_0012.jpg
    wait_window newname
    enter_new_name "$newname" "Holiday 0012.jpg"
    wait_window preview "$newname"
    keys "$preview" Return
    wait_window confirmation "$newname" "$preview"
    keys "$confirmation" Return
    expect_exit 0
    expect_file "Holiday 0012.jpg" IMG_0012.jpg
    expect_file "Holiday 0013.jpg" IMG_0013.jpg
    expect_file "Holiday 0014.jpg" IMG_0014.jpg
    expect_file notes.txt notes.txt
    expect_no_file IMG_0012.jpg
    expect_line 'pattern "IMG_*.jpg"'
    expect_line 'contenuto di proc:'
    expect_line 'trovata una sequenza a partire da: 2'
    ;;
typed-straight-away)
    # The first keystrokes replace the name before its extension, as in a file manager.
    make_files IMG_0012.jpg IMG_0013.jpg IMG_0014.jpg
    start_program IMG_0012.jpg
    wait_window newname
    expect_title "$newname" Moltavo
    # The task bar gets the icon in the sizes it needs, not only 16 × 16.
    icons=$(xprop -id "$newname" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)')
    for size in 16 32 48; do
        grep -qF "Icon ($size x $size)" <<<"$icons" || fail "no $size × $size icon: $icons"
    done
    timeout 5 xdotool windowfocus --sync "$newname" || fail "the window took no focus"
    type_text "Holiday 0012"
    screenshot "$newname" name-window
    keys "$newname" Return
    wait_window preview "$newname"
    expect_title "$preview" Moltavo
    screenshot "$preview" preview
    keys "$preview" Return
    wait_window confirmation "$newname" "$preview"
    keys "$confirmation" Return
    expect_exit 0
    expect_file "Holiday 0012.jpg" IMG_0012.jpg
    expect_file "Holiday 0013.jpg" IMG_0013.jpg
    expect_file "Holiday 0014.jpg" IMG_0014.jpg
    expect_no_file IMG_0012.jpg
    ;;
padding-track-numbers)
    # Ten songs, each with its own title: the example's own shape holds it alone.
    titles=(Yellow "Fix You" Clocks Trouble Shiver Sparks "The Scientist" Parachutes Politik Lovers)
    for i in "${!titles[@]}"; do
        make_files "$((i + 1)) - ${titles[$i]}.mp3"
    done
    make_files cover.jpg
    start_program "1 - Yellow.mp3"
    wait_window newname
    enter_new_name "$newname" "01 - Yellow.mp3"
    wait_window preview "$newname"
    keys "$preview" Return
    wait_window confirmation "$newname" "$preview"
    keys "$confirmation" Return
    expect_exit 0
    for i in "${!titles[@]}"; do
        expect_file "$(printf '%02d' $((i + 1))) - ${titles[$i]}.mp3" "$((i + 1)) - ${titles[$i]}.mp3"
    done
    expect_file cover.jpg cover.jpg
    expect_line 'pattern "* - *.mp3"'
    ;;
extension-changed)
    make_files IMG_0012.jpeg IMG_0013.jpeg IMG_0014.jpeg
    start_program IMG_0012.jpeg
    wait_window newname
    enter_new_name "$newname" "IMG_0012.jpg"
    wait_window preview "$newname"
    keys "$preview" Return
    wait_window confirmation "$newname" "$preview"
    keys "$confirmation" Return
    expect_exit 0
    expect_file IMG_0012.jpg IMG_0012.jpeg
    expect_file IMG_0013.jpg IMG_0013.jpeg
    expect_file IMG_0014.jpg IMG_0014.jpeg
    expect_no_file IMG_0012.jpeg
    ;;
swap)
    make_files 05-07-2011.jpg 07-05-2011.jpg 03-03-2011.jpg
    start_program 05-07-2011.jpg
    wait_window newname
    enter_new_name "$newname" "07-05-2011.jpg"
    wait_window preview "$newname"
    keys "$preview" Return
    wait_window confirmation "$newname" "$preview"
    keys "$confirmation" Return
    expect_exit 0
    expect_file 07-05-2011.jpg 05-07-2011.jpg
    expect_file 05-07-2011.jpg 07-05-2011.jpg
    expect_file 03-03-2011.jpg 03-03-2011.jpg
    ! compgen -G '.moltavo-*' >/dev/null || fail 'a temporary name was left behind'
    ;;
batch-fails-midway)
    make_files IMG_0012.jpg IMG_0013.jpg IMG_0014.jpg
    start_program IMG_0012.jpg
    wait_window newname
    enter_new_name "$newname" "Holiday 0012.jpg"
    wait_window preview "$newname"
    # Another program takes the last new name while the preview is shown.
    printf 'already here' >"Holiday 0014.jpg"
    keys "$preview" Return
    wait_window failure "$newname" "$preview"
    expect_title "$failure" "Moltavo has failed -_-' — Moltavo"
    keys "$failure" Return
    # Back to the name, every file as it was.
    wait_window newname "$preview" "$failure"
    expect_file IMG_0012.jpg IMG_0012.jpg
    expect_file IMG_0013.jpg IMG_0013.jpg
    press_annulla "$newname"
    expect_exit 0
    expect_file IMG_0012.jpg IMG_0012.jpg
    expect_file IMG_0013.jpg IMG_0013.jpg
    expect_file IMG_0014.jpg IMG_0014.jpg
    expect_file "Holiday 0014.jpg" "already here"
    expect_no_file "Holiday 0012.jpg"
    expect_no_file "Holiday 0013.jpg"
    ;;
killed-during-batch)
    # The window is killed in the middle of a batch of 3,000 files, then started again.
    for i in $(seq 1000 3999); do
        printf 'IMG_%s' "$i" >"IMG_$i.jpg"
    done
    before=$(folder_state)
    export LD_PRELOAD=$MOLTAVO_FAULT_LIBRARY MOLTAVO_KILL_AT=rename:1500
    start_program IMG_1000.jpg
    unset LD_PRELOAD MOLTAVO_KILL_AT
    wait_window newname
    enter_new_name "$newname" "Holiday 1000.jpg"
    wait_window preview "$newname"
    keys "$preview" Return
    expect_exit 137
    [ "$(folder_state)" != "$before" ] || fail "the batch was killed before it renamed anything"
    [ -n "$(find "$work/state/moltavo" -name '*.journal')" ] || fail "no journal was left"
    # The example itself was renamed: the start puts the folder back before it looks for it.
    start_program IMG_1000.jpg
    wait_window box
    keys "$box" Return
    wait_window newname "$box"
    press_annulla "$newname"
    expect_exit 0
    [ "$(folder_state)" = "$before" ] || fail "the folder is not as it was before the batch"
    [ -z "$(find "$work/state/moltavo" -name '*.journal')" ] || fail "the journal was left"
    ;;
procedure-failure)
    # Files of the example's shape always fit the renaming; a hand-picked "notes" does not: it
    # has no new name and is left out, and the others are renamed.
    make_files IMG_0012.jpg IMG_0013.jpg notes
    start_program IMG_0012.jpg
    wait_window newname
    enter_new_name "$newname" "Holiday 0012.jpg"
    wait_window preview "$newname"
    keys "$preview" Tab Tab Tab space
    wait_window chooser "$newname" "$preview"
    keys "$chooser" ctrl+a
    type_text '"notes"'
    keys "$chooser" Return
    wait_window preview "$newname" "$chooser"
    keys "$preview" Down Down Delete Return
    wait_window confirmation "$newname" "$preview" "$chooser"
    keys "$confirmation" Return
    expect_exit 0
    expect_file "Holiday 0012.jpg" IMG_0012.jpg
    expect_file "Holiday 0013.jpg" IMG_0013.jpg
    expect_file notes notes
    ;;
manual-selection-abandoned)
    make_files IMG_0012.jpg IMG_0013.jpg
    start_program IMG_0012.jpg
    wait_window newname
    enter_new_name "$newname" "Holiday 0012.jpg"
    wait_window preview "$newname"
    # From the list of old names: the new names, Ok, then "Seleziona manualmente".
    keys "$preview" Tab Tab Tab space
    wait_window chooser "$newname" "$preview"
    expect_title "$chooser" "Scegli i file da aggiungere — Moltavo"
    keys "$chooser" Escape
    # Back to the preview, then to the name, then out.
    wait_window preview "$newname" "$chooser"
    keys "$preview" Escape
    wait_window newname "$preview" "$chooser"
    press_annulla "$newname"
    expect_exit 0
    expect_file IMG_0012.jpg IMG_0012.jpg
    expect_file IMG_0013.jpg IMG_0013.jpg
    ;;
start-up-dialog-cancelled)
    make_files IMG_0012.jpg
    # No argument, then only a missing path: both ask for the example, the second once a box
    # has said that it is missing.
    for arguments in "" "missing.jpg"; do
        # shellcheck disable=SC2086 # the empty case must give no argument at all
        start_program $arguments
        if [ -n "$arguments" ]; then
            wait_window failure
            keys "$failure" Return
            wait_window chooser "$failure"
        else
            wait_window chooser
        fi
        expect_title "$chooser" "Scegli il file d'esempio — Moltavo"
        keys "$chooser" Escape
        expect_exit 0
        expect_no_line_starting pattern
    done
    ;;
example-from-arguments)
    make_files IMG_0012.jpg DSC_0001.png Fusion "Città_01.jpg"
    mkdir shots_2020
    check_example() {
        local pattern=$1
        shift
        start_program "$@"
        wait_window window
        expect_line "pattern \"$pattern\""
        press_annulla "$window"
        expect_exit 0
    }
    check_example "DSC_*.png" DSC_0001.png
    # A missing example is said, and the chooser opens in its folder.
    start_program "$work/photos/renamed-already.jpg"
    wait_window failure
    expect_title "$failure" "Moltavo has failed -_-' — Moltavo"
    keys "$failure" Return
    wait_window chooser "$failure"
    expect_title "$chooser" "Scegli il file d'esempio — Moltavo"
    keys "$chooser" ctrl+a
    type_text "IMG_0012.jpg"
    keys "$chooser" Return
    # The chooser's completion list may stand on screen a moment longer: the name window is
    # the one titled "Moltavo".
    wait_alone window "$patience" "$failure" "$chooser"
    expect_line 'pattern "IMG_*.jpg"'
    press_annulla "$window"
    expect_exit 0
    # A directory that comes first is the example, and is refused.
    start_program shots_2020 IMG_0012.jpg
    wait_window failure
    expect_title "$failure" "Moltavo has failed -_-' — Moltavo"
    keys "$failure" Return
    expect_exit 2
    expect_no_line_starting pattern
    # Qt takes its own option and its value; "Fusion" is also a file here, and must not win.
    check_example "IMG_*.jpg" -style Fusion IMG_0012.jpg
    check_example "Città_*.jpg" "Città_01.jpg"
    check_example "IMG_*.jpg" "$work/photos/IMG_0012.jpg"
    ;;
hand-picked)
    # The files after the example are the only ones renamed, as with moltavo-cli.
    make_files IMG_0012.jpg IMG_0013.jpg IMG_0014.jpg "scan 7.png" notes
    start_program IMG_0012.jpg IMG_0014.jpg "scan 7.png" IMG_0014.jpg
    wait_window newname
    enter_new_name "$newname" "Holiday 0012.jpg"
    wait_window preview "$newname"
    keys "$preview" Return
    wait_window confirmation "$newname" "$preview"
    keys "$confirmation" Return
    expect_exit 0
    expect_file "Holiday 0014.jpg" IMG_0014.jpg
    expect_file "Holiday 7.png" "scan 7.png"
    expect_file IMG_0012.jpg IMG_0012.jpg
    expect_file IMG_0013.jpg IMG_0013.jpg
    # A hand-picked file that the renaming does not fit is left out in the preview.
    start_program IMG_0012.jpg IMG_0013.jpg notes
    wait_window newname
    enter_new_name "$newname" "Trip 0012.jpg"
    wait_window preview "$newname"
    keys "$preview" Down Delete Return
    wait_window confirmation "$newname" "$preview"
    keys "$confirmation" Return
    expect_exit 0
    expect_file "Trip 0013.jpg" IMG_0013.jpg
    expect_file notes notes
    # A file outside the example's folder is refused before any window.
    mkdir -p other && make_files other/IMG_0015.jpg
    start_program IMG_0012.jpg other/IMG_0015.jpg
    wait_window failure
    keys "$failure" Return
    expect_exit 2
    start_program IMG_0012.jpg missing.jpg
    wait_window failure
    keys "$failure" Return
    expect_exit 2
    ;;
slash-mended)
    # A "/" typed by mistake: the box says why, and the same window is back with the text
    # selected, to be typed over.
    make_files IMG_0012.jpg IMG_0013.jpg
    start_program IMG_0012.jpg
    wait_window newname
    enter_new_name "$newname" "2023/Holiday 0012.jpg"
    wait_window failure "$newname"
    expect_title "$failure" "Moltavo has failed -_-' — Moltavo"
    screenshot "$failure" slash-refused
    keys "$failure" Return
    wait_window back "$failure"
    [ "$back" = "$newname" ] || fail "another window ($back) came back, not the name window"
    timeout 5 xdotool windowfocus --sync "$newname" || fail "the window took no focus"
    type_text "Holiday 0012.jpg"
    keys "$newname" Return
    wait_window preview "$newname" "$failure"
    keys "$preview" Return
    wait_window confirmation "$newname" "$preview" "$failure"
    keys "$confirmation" Return
    expect_exit 0
    expect_file "Holiday 0012.jpg" IMG_0012.jpg
    expect_file "Holiday 0013.jpg" IMG_0013.jpg
    ;;
undo-from-success-box)
    make_files IMG_0012.jpg IMG_0013.jpg IMG_0014.jpg
    before=$(folder_state)
    start_program IMG_0012.jpg
    wait_window newname
    enter_new_name "$newname" "Holiday 0012.jpg"
    wait_window preview "$newname"
    keys "$preview" Return
    wait_window confirmation "$newname" "$preview"
    expect_file "Holiday 0013.jpg" IMG_0013.jpg
    screenshot "$confirmation" success-box
    keys "$confirmation" alt+a
    wait_window undone "$newname" "$preview" "$confirmation"
    keys "$undone" Return
    [ "$(folder_state)" = "$before" ] || fail "the folder is not as it was before the batch"
    # The name window is back for another try (Qt may give it a new X window).
    wait_window newname "$preview" "$confirmation" "$undone"
    expect_title "$newname" Moltavo
    press_annulla "$newname"
    expect_exit 0
    [ "$(folder_state)" = "$before" ] || fail "the folder is not as it was before the batch"
    ;;
leave-two-out)
    # Two of twelve files left out in the preview, one by Space and one by Delete; the others
    # are renamed, these two keep their names.
    make_files $(printf 'IMG_%04d.jpg ' $(seq 1 12))
    start_program IMG_0001.jpg
    wait_window newname
    enter_new_name "$newname" "Trip 0001.jpg"
    wait_window preview "$newname"
    # The keyboard starts in the list of current names, on the first file.
    keys "$preview" Down Down space Down Down Down Delete
    screenshot "$preview" leave-two-out
    keys "$preview" Return
    wait_window confirmation "$newname" "$preview"
    keys "$confirmation" Return
    expect_exit 0
    for i in 1 2 4 5 7 8 9 10 11 12; do
        name=$(printf 'IMG_%04d.jpg' "$i")
        expect_file "$(printf 'Trip %04d.jpg' "$i")" "$name"
    done
    expect_file IMG_0003.jpg IMG_0003.jpg
    expect_file IMG_0006.jpg IMG_0006.jpg
    ;;
leave-out-and-correct)
    # One file left out by Space, one new name corrected by F2: the learner counted from 1, the
    # correction says the numbers were shifted, and the files come out as the preview showed.
    make_files IMG_0012.jpg IMG_0013.jpg IMG_0015.jpg IMG_0016.jpg
    start_program IMG_0012.jpg
    wait_window newname
    enter_new_name "$newname" "Holiday 1.jpg"
    wait_window preview "$newname"
    keys "$preview" Down space Down F2 ctrl+a
    type_text "Holiday 4.jpg"
    keys "$preview" Return
    sleep 1
    screenshot "$preview" leave-out-and-correct
    keys "$preview" Return
    wait_window confirmation "$newname" "$preview"
    keys "$confirmation" Return
    expect_exit 0
    expect_file "Holiday 1.jpg" IMG_0012.jpg
    expect_file IMG_0013.jpg IMG_0013.jpg
    expect_file "Holiday 4.jpg" IMG_0015.jpg
    expect_file "Holiday 5.jpg" IMG_0016.jpg
    ;;
manual-selection-big)
    # 200,000 files of the shape: "Seleziona manualmente" opens at once with nothing picked,
    # and the file picked joins all the others.
    python3 -c '
for i in range(200000):
    open("IMG_%06d.jpg" % i, "w").close()'
    make_files DSC_0001.jpg
    start_program IMG_000000.jpg
    wait_alone newname 120
    enter_new_name "$newname" "Holiday 000000.jpg"
    wait_alone preview 120 "$newname"
    keys "$preview" Tab Tab Tab space
    pressed=$(date +%s%N)
    wait_window chooser "$newname" "$preview"
    opened=$((($(date +%s%N) - pressed) / 1000000))
    echo "file dialog after $opened ms"
    ((opened <= 1000 * slowdown)) || fail "the file dialog came only after $opened ms"
    keys "$chooser" ctrl+a
    type_text '"DSC_0001.jpg"'
    keys "$chooser" Return
    wait_alone preview 120 "$newname" "$chooser"
    keys "$preview" Return
    wait_alone confirmation 300 "$newname" "$preview" "$chooser"
    keys "$confirmation" Return
    expect_exit 0
    expect_file "Holiday 0001.jpg" DSC_0001.jpg
    [ -e "Holiday 000000.jpg" ] && [ -e "Holiday 199999.jpg" ] ||
        fail "the files of the shape were not all renamed"
    [ "$(find . -name 'IMG_*' | wc -l)" -eq 0 ] || fail "files of the shape were dropped"
    ;;
big-batch)
    # 200,000 files: from Enter in the preview a box shows within half a second and stays,
    # counting, until the success box; a window is on screen all the while.
    python3 -c '
for i in range(200000):
    open("IMG_%06d.jpg" % i, "w").close()'
    start_program IMG_000000.jpg
    wait_alone newname 120
    screenshot "$newname" big-batch-name
    enter_new_name "$newname" "Holiday 000000.jpg"
    wait_alone preview 120 "$newname"
    screenshot "$preview" big-batch-preview
    keys "$preview" Return
    pressed=$(date +%s%N)
    progress="" shown_at=0 pictures=0 gone_at=0
    while true; do
        kill -0 "$pid" 2>/dev/null || fail "the program ended during the batch"
        now=$(date +%s%N)
        visible=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr '\n' ' ')
        [ -n "$visible" ] || fail "no window on screen $(((now - pressed) / 1000000)) ms after Enter"
        new=""
        for candidate in $visible; do
            [ "$candidate" = "$newname" ] || [ "$candidate" = "$preview" ] || new=$candidate
        done
        if [ -z "$progress" ] && [ -n "$new" ]; then
            progress=$new shown_at=$(((now - pressed) / 1000000))
            echo "progress box after $shown_at ms"
        elif [ -n "$progress" ] && [ -n "$new" ] && [ "$new" != "$progress" ]; then
            confirmation=$new
            break
        elif [ -n "$progress" ] && [ -z "$new" ]; then
            # Between the two boxes the preview stands alone for a moment, no longer.
            ((gone_at > 0)) || gone_at=$now
            (((now - gone_at) / 1000000 < 500 * slowdown)) ||
                fail "the progress box went away before the success box came"
        fi
        # One picture as the box comes, one two seconds later, when it counts the files.
        if [ -n "$progress" ] && [ -n "$screenshots" ] && ((pictures < 2)) &&
            (((now - pressed) / 1000000 >= shown_at + 2000 * pictures)); then
            mkdir -p "$screenshots"
            import -window root "$screenshots/big-batch-$pictures.png" && pictures=$((pictures + 1))
        fi
        (((now - pressed) / 1000000000 < 180)) || fail "the batch did not end"
        sleep 0.05
    done
    ((shown_at <= 500 * slowdown)) || fail "the progress box came only after $shown_at ms"
    screenshot "$confirmation" big-batch-done
    keys "$confirmation" Return
    expect_exit 0
    expect_file "Holiday 199999.jpg" ""
    ;;
*)
    fail "no such journey"
    ;;
esac
echo "PASS ($journey)"

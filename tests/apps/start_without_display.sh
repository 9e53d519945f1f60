#!/bin/sh
# Starts PROGRAM where no display can be opened, with a device root, data,
# settings and instance folders of its own, and checks that it says so in
# one line on standard error and exits with 1.
#   start_without_display.sh PROGRAM [NAME=VALUE...]   (DISPLAY and the like)
set -u
program=$1
shift
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    XDG_RUNTIME_DIR="$scratch/runtime" XDG_DATA_HOME="$scratch/data" \
    XDG_CONFIG_HOME="$scratch/config" "$@" \
    "$program" --device-root "$scratch/device" >/dev/null 2>"$scratch/err"
status=$?
lines=$(wc -l <"$scratch/err")
if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q ': no display could be opened' "$scratch/err"; then
    echo "exit status $status, $lines lines on standard error:"
    cat "$scratch/err"
    exit 1
fi

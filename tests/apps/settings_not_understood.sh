#!/bin/sh
# Starts PROGRAM where no display can be opened, with a settings file whose
# values hold a carriage return and a NUL, and checks that standard error
# says that lines of that file were not understood, before the start ends
# for want of a display.
#   settings_not_understood.sh PROGRAM
set -u
program=$1
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
settings=$scratch/settings.conf
printf 'RightsHolder=A\rB\nServiceEmail=Ri\000ghts\nServiceTelephone=123\n' >"$settings"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    XDG_RUNTIME_DIR="$scratch/runtime" XDG_DATA_HOME="$scratch/data" \
    "$program" --settings "$settings" --device-root "$scratch/device" >/dev/null 2>"$scratch/err"
status=$?
if [ "$status" -ne 1 ] || ! grep -qF ": some lines of $settings were not understood" "$scratch/err"; then
    echo "exit status $status, standard error:"
    cat "$scratch/err"
    exit 1
fi

#!/bin/sh
# Runs a command that must fail: passes only when it exits with status 1
# and its standard error holds the given message.
# usage: expect_failure.sh MESSAGE COMMAND [ARG...]
message=$1
shift
errors=$("$@" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status: $*"
  exit 1
fi
case $errors in
  *"$message"*) exit 0 ;;
esac
echo "standard error lacks \"$message\": $errors"
exit 1

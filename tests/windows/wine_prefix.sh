#!/bin/sh
# Starts or stops a Wine prefix of the tests.
#   wine_prefix.sh start PREFIX WINE64 WINESERVER [headless]
#   wine_prefix.sh stop PREFIX WINE64 WINESERVER
# start makes the prefix if it does not exist yet and leaves a server running
# for five minutes, so each program starts in a second or two. "headless"
# gives the prefix Wine's null display driver: windows, dialogs and message
# boxes work without any X display (nothing is shown). Otherwise the prefix
# uses the X display of $DISPLAY, on which its desktop is made at start.
set -u
action=$1 prefix=$2 wine64=$3 wineserver=$4 mode=${5:-}
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
[ "$mode" = headless ] && unset DISPLAY

if [ "$action" = stop ]; then
  "$wineserver" -k 2>/dev/null
  exit 0
fi

# The server, the services and the desktop that wineboot starts outlive this
# script: they must not hold on to its output (or to a test's, had a test
# started them), or whoever waits for that output would wait for them.
boot() {
  ("$wineserver" -p 300 </dev/null >/dev/null 2>&1 &)
  "$wine64" wineboot --init </dev/null >/dev/null 2>&1
}

# A server left from an earlier run may hold a desktop on another display.
"$wineserver" -k 2>/dev/null
"$wineserver" -w 2>/dev/null
mkdir -p "$prefix"
boot || exit 1
if [ "$mode" = headless ]; then
  "$wine64" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1 || exit 1
  # The desktop takes its driver when it is made: begin again with the setting.
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
  boot || exit 1
fi
exit 0

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# wine-run.sh PREFIX DLL_DIRS PROGRAM [ARG...]: runs a Windows program of the
# build under wine in the build's own prefix, finding Qt's and mingw's DLLs in
# DLL_DIRS (Linux folders separated by ":"). ctest's emulator for the tests.
# Wine passes no QT_* variable to a Windows program; WINEQT_NAME reaches it as
# QT_NAME.
WINEPREFIX="$1"
WINEPATH=$(printf '%s' "$2" | tr ':' '\n' | sed 's|^|Z:|; s|/|\\|g' | paste -sd ';')
export WINEPREFIX WINEPATH
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
shift 2
exec wine "$@"

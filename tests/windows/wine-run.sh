#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# wine-run.sh PREFIX DLL_PATH PROGRAM [ARG...]: runs a Windows program of the
# build under wine in the build's own prefix, finding Qt's and mingw's DLLs on
# DLL_PATH (Windows paths separated by ";"). ctest's emulator for the tests.
# Wine passes no QT_* variable to a Windows program; WINEQT_NAME reaches it as
# QT_NAME.
export WINEPREFIX="$1" WINEPATH="$2"
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
shift 2
exec wine "$@"

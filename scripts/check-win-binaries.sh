#!/usr/bin/env bash
# Checks that Windows binaries are x86-64 PE files that need nothing but Windows' own DLLs, and
# that a VST3 module and a CLAP export what hosts look up:  check-win-binaries.sh FILE...
set -euo pipefail
objdump=x86_64-w64-mingw32-objdump
# The C runtime is Windows' msvcrt; the C++ runtime, libgcc and winpthread are linked in.
system_dlls='^(kernel32|user32|gdi32|gdiplus|advapi32|shell32|shlwapi|ole32|oleaut32|comdlg32|comctl32|imm32|winmm|version|ws2_32|wsock32|wininet|iphlpapi|netapi32|msvcrt|rpcrt4|uuid|dwmapi|dxgi|d2d1|dwrite|opengl32|setupapi|crypt32|bcrypt|uxtheme|winspool\.drv|userenv|dbghelp|dsound|mfplat|propsys|secur32|psapi)\.dll$'
failed=0
for file in "$@"; do
    [ -n "$file" ] || continue
    header=$("$objdump" -f "$file" 2>&1) || { echo "$file: not readable as a Windows binary" >&2; failed=1; continue; }
    grep -q 'file format pei-x86-64' <<<"$header" || { echo "$file: not a PE32+ x86-64 file" >&2; failed=1; }
    details=$("$objdump" -p "$file")
    while read -r dll; do
        if ! grep -qiE "$system_dlls" <<<"$dll"; then
            echo "$file: imports $dll, which Windows does not have" >&2
            failed=1
        fi
    done < <(sed -n 's/^\s*DLL Name: //p' <<<"$details")
    exports=
    [[ "$file" == *.vst3 ]] && exports="GetPluginFactory InitDll ExitDll"
    [[ "$file" == *.clap ]] && exports="clap_entry"
    if [ -n "$exports" ]; then
        for symbol in $exports; do
            # The export table lists "[ordinal] name" lines after "[Ordinal/Name Pointer] Table".
            if ! sed -n '/Ordinal\/Name Pointer/,/^$/p' <<<"$details" | grep -qE "\] $symbol$"; then
                echo "$file: does not export $symbol" >&2
                failed=1
            fi
        done
    fi
    [ $failed -eq 0 ] && echo "$file: self-contained ($(sed -n 's/^\s*DLL Name: //p' <<<"$details" | tr '\n' ' '))"
done
exit $failed

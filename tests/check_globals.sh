#!/bin/sh
# No folder's library hands out a data object. Every piece of the program's
# state lives in its owner's file, out of sight of the linker (an unnamed
# namespace), and the other files reach it through the owner's functions
# only, so an access from another folder is a call that check_layers.sh
# holds to the folder graph.
#
# Usage: check_globals.sh NM writable|any LIBRARY...
# "any" fails on every data object with external linkage (the compiler's
# own, such as typeinfo, and constants the headers define in every file
# aside); "writable" only on one in a writable section, for the platform's
# state and the records not yet behind their owner's functions.
nm="$1"
mode="$2"
shift 2
status=0
for library in "$@"; do
    if [ ! -f "$library" ]; then
        echo "globals: no library $library"
        exit 1
    fi
    # sysv format: name | value | class | type | size | line | section.
    # Writable sections are .data and .bss; .data.rel.ro holds references
    # and constants, written once by the loader. Weak symbols (V, W) and the
    # sanitizer's markers are the compiler's own.
    found=$("$nm" -f sysv -C -g --defined-only "$library" 2>/dev/null | awk -F'|' -v mode="$mode" '
        NF >= 7 {
            name = $1; class = $3; section = $7
            gsub(/ +$/, "", name); gsub(/ /, "", class); gsub(/ /, "", section)
            if (class ~ /^[VvWw]$/) next
            if (name ~ /^__odr_asan/) next  # AddressSanitizer marks each global it watches
            if (mode == "any") {
                if (class == "u" && section ~ /^\.(rodata|data\.rel\.ro)/) next  # a header constant, one copy for all
                if (class ~ /^[BDGRSCu]$/) print "  " name " (" section ")"
                next
            }
            if (section ~ /^\.data\.rel\.ro/) next
            if (section ~ /^\.(data|bss|tbss|tdata)/) print "  " name " (" section ")"
        }' | sort -u)
    if [ -n "$found" ]; then
        if [ "$mode" = any ]; then
            echo "globals: $(basename "$library") hands out data objects; keep them in an unnamed namespace and hand out functions:"
        else
            echo "globals: $(basename "$library") hands out writable objects; keep them in an unnamed namespace:"
        fi
        echo "$found"
        status=1
    fi
done
[ "$status" = 0 ] && echo "globals ok ($mode): no library hands out such an object"
exit "$status"

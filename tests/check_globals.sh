#!/bin/sh
# No folder's library hands out a writable object. Every piece of the
# program's state lives in its owner's file, out of sight of the linker
# (an unnamed namespace), and the other files reach it through references
# only: const ones for readers, the names in namespace owners for the owner.
# So a plain global that anyone could write fails here, whatever its name.
#
# Usage: check_globals.sh NM LIBRARY...
nm="$1"
shift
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
    found=$("$nm" -f sysv -C -g --defined-only "$library" 2>/dev/null | awk -F'|' '
        NF >= 7 {
            name = $1; class = $3; section = $7
            gsub(/ +$/, "", name); gsub(/ /, "", class); gsub(/ /, "", section)
            if (class ~ /^[VvWw]$/) next
            if (name ~ /^__odr_asan/) next  # AddressSanitizer marks each global it watches
            if (section ~ /^\.data\.rel\.ro/) next
            if (section ~ /^\.(data|bss|tbss|tdata)/) print "  " name " (" section ")"
        }' | sort -u)
    if [ -n "$found" ]; then
        echo "globals: $(basename "$library") hands out writable objects; keep them in an unnamed namespace and hand out references:"
        echo "$found"
        status=1
    fi
done
[ "$status" = 0 ] && echo "globals ok: no library hands out a writable object"
exit "$status"

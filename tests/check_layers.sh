#!/bin/sh
# Checks the folder graph from what the compiler and the linker saw. Each
# folder of src/ is a library, and its target_link_libraries in
# CMakeLists.txt name the folders it may use; it may use those and, in turn,
# what they may use. Two checks, so that no spelling can get past:
#
# - headers: every header under src/ that the compiler read for one of the
#   folder's objects (its dependency file, OBJECT.d) must lie in the folder
#   itself or in a folder it may use. "../muf/muf.hpp" and <muf/muf.hpp> are
#   the same file to the compiler. A folder's test program is held to the
#   folders its library may use.
# - symbols: every symbol the folder's library leaves undefined and one of
#   our libraries defines must be defined in the folder itself or in a folder
#   it may use, so a bare declaration of a routine of a higher folder fails.
#
# Usage: check_layers.sh GRAPH SOURCE_DIR NM [libraries|programs|all] [STAMP]
# GRAPH is written by CMake (file(GENERATE)), one target a line:
#   library|program NAME LIBRARY_FILE|- LINKS OBJECTS
# with LINKS and OBJECTS separated by ';'. "libraries" checks the folders'
# libraries (headers and symbols), "programs" the test programs' headers,
# "all" (the default) both. STAMP is written when all is well.
graph="$1"
srcdir="$2"
nm="${3:-nm}"
mode="${4:-all}"
stamp="$5"
[ -n "$stamp" ] && rm -f "$stamp"
if [ ! -f "$graph" ]; then
    echo "layering: no graph file $graph"
    exit 1
fi

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT

# The symbols of each library: "NAME D SYMBOL" for a definition, "NAME U
# SYMBOL" for a use that the library itself leaves open.
while read -r kind name file links objects; do
    [ "$kind" = library ] && [ "$mode" != programs ] || continue
    if [ ! -f "$file" ]; then
        echo "layering: the library of $name ($file) is missing"
        exit 1
    fi
    "$nm" -P -g "$file" 2>/dev/null | awk -v lib="$name" '
        NF >= 2 && $1 !~ /:$/ { print lib, ($2 == "U" ? "U" : "D"), $1 }' >>"$tmp/symbols"
done <"$graph"

# The headers each target's objects read: "NAME OBJECT HEADER".
while read -r kind name file links objects; do
    case "$mode:$kind" in libraries:program | programs:library) continue ;; esac
    echo "$objects" | tr ';' '\n' | while read -r object; do
        [ -n "$object" ] || continue
        if [ ! -f "$object.d" ]; then
            echo "layering: no dependency file for $object" >&2
            echo "$name $object MISSING" >>"$tmp/headers"
            continue
        fi
        # Drop the target before the first colon, join the continued lines.
        sed -e 's/\\$//' "$object.d" | tr ' ' '\n' | sed -n '/:$/!p' | grep -v '^$' |
            awk -v name="$name" -v object="$object" '{ print name, object, $0 }' >>"$tmp/headers"
    done
done <"$graph"
touch "$tmp/symbols" "$tmp/headers"

awk -v srcdir="$srcdir" -v graph="$graph" -v mode="$mode" -v symfile="$tmp/symbols" '
function normal(path,   n, parts, out, i, k) {   # "a/b/../c/./d" -> "a/c/d"
    n = split(path, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "." || (parts[i] == "" && i > 1)) continue
        if (parts[i] == ".." && k > 0 && out[k] != "..") { k--; continue }
        out[++k] = parts[i]
    }
    path = out[1]
    for (i = 2; i <= k; i++) path = path "/" out[i]
    return path
}
function closure(t,   changed, a, b, n, list, i) {   # allowed[t, f] for every folder t may use
    allowed[t, t] = 1
    do {
        changed = 0
        for (a in links) {
            split(a, list, SUBSEP)
            if (!((t, list[1]) in allowed)) continue
            if (!((t, list[2]) in allowed)) { allowed[t, list[2]] = 1; changed = 1 }
        }
    } while (changed)
}
function may(t,   f, s) {   # the folders t may use, for a message
    s = ""
    for (f in isfolder) if ((t, f) in allowed && f != t) s = s " " f
    return s == "" ? " nothing" : s
}
BEGIN {
    src = normal(srcdir) "/src/"
    while ((getline line < graph) > 0) {
        split(line, w, " ")
        kind[w[2]] = w[1]
        if (w[1] == "library") isfolder[w[2]] = 1
        linkline[w[2]] = w[4]
    }
    for (t in kind) {
        n = split(linkline[t], l, ";")
        for (i = 1; i <= n; i++) {
            dep = l[i]
            if (dep !~ /^vespra_/) continue
            dep = substr(dep, 8)
            if (dep in isfolder) links[t, dep] = 1
        }
    }
    for (t in kind) closure(t)
    status = 0
    while ((getline line < symfile) > 0) {
        split(line, w, " ")
        if (w[2] == "D") defined[w[3], w[1]] = 1
        else if (!((w[1], w[3]) in used)) { used[w[1], w[3]] = 1; uses[++nuses] = w[1] " " w[3] }
    }
    for (i = 1; i <= nuses; i++) {
        split(uses[i], w, " ")
        ok = 0; owner = ""
        for (f in isfolder) {
            if (!((w[2], f) in defined)) continue
            if ((w[1], f) in allowed) ok = 1
            else owner = owner " " f
        }
        if (!ok && owner != "") {
            cmd = "c++filt " w[2]; name = w[2]
            if ((cmd | getline shown) > 0) name = shown
            close(cmd)
            print "layering: the library of " w[1] "/ uses " name ", defined in" owner "/; " w[1] "/ may use" may(w[1])
            status = 1
        }
    }
}
{   # NAME OBJECT HEADER
    if ($3 == "MISSING") { status = 1; next }
    path = normal($3)
    if (index(path, src) != 1) next
    rest = substr(path, length(src) + 1)
    folder = rest ~ /\// ? substr(rest, 1, index(rest, "/") - 1) : ""
    t = $1
    if (!(folder in isfolder)) {
        print "layering: " $2 " read " path ", which lies in no folder"
        status = 1
    } else if (!((t, folder) in allowed)) {
        key = t SUBSEP path
        if (key in told) next
        told[key] = 1
        what = kind[t] == "library" ? t "/" : "the test program vespra_" t
        print "layering: " what " read src/" rest " (for " $2 "); it may use" may(t)
        status = 1
    }
}
END {
    if (status == 0) print "layering ok (" mode "): every folder uses only the folders it links"
    exit status
}' "$tmp/headers" || exit 1

[ -n "$stamp" ] && touch "$stamp"
exit 0

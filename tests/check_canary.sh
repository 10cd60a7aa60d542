#!/bin/sh
# The checks that keep state with its owner, shown to fail. Three scratch
# folders (low, high above it, top above both) are compiled into libraries:
# first as the rules want them, which both checks pass, then with a planted
# fault each, which a check must refuse:
#
# - an upward read: low calls a function of high (Reading());
# - a write from another folder: high hands out its state as a data object,
#   and top, which may use high, writes it.
#
# Usage: check_canary.sh CXX NM TESTS_DIR
cxx="$1"
nm="$2"
tests="$3"
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src"

# build NAME SOURCE: compiles SOURCE into $tmp/NAME.o and $tmp/libNAME.a.
build() {
    printf '%s\n' "$2" >"$tmp/$1.cpp"
    "$cxx" -std=c++20 -c -MD -MF "$tmp/$1.o.d" -o "$tmp/$1.o" "$tmp/$1.cpp" || exit 1
    rm -f "$tmp/lib$1.a"
    ar rcs "$tmp/lib$1.a" "$tmp/$1.o" || exit 1
}
graph() {
    {
        echo "library low $tmp/liblow.a ; $tmp/low.o"
        echo "library high $tmp/libhigh.a vespra_low; $tmp/high.o"
        echo "library top $tmp/libtop.a vespra_high;vespra_low; $tmp/top.o"
    } >"$tmp/graph.txt"
}
layers() { sh "$tests/check_layers.sh" "$tmp/graph.txt" "$tmp" "$nm" libraries >"$tmp/out" 2>&1; }
globals() { sh "$tests/check_globals.sh" "$nm" any "$tmp/liblow.a" "$tmp/libhigh.a" "$tmp/libtop.a" >"$tmp/out" 2>&1; }
fail() {
    echo "canary: $1"
    cat "$tmp/out"
    exit 1
}

# As the rules want it: each folder's state private, read and changed
# through its owner's functions, from above.
build low 'namespace { int level = 0; }
namespace vespra { int Level() { return level; } void SetLevel(int v) { level = v; } }'
build high 'namespace { int reading = 0; }
namespace vespra { int Level(); int Reading() { return reading + Level(); } }'
build top 'namespace vespra { void SetLevel(int); int Reading(); int Top() { SetLevel(2); return Reading(); } }'
graph
layers || fail "the layer check refused folders that keep the rules"
globals || fail "the nm check refused folders that keep the rules"

# An upward read: low calls high's Reading().
build low 'namespace { int level = 0; }
namespace vespra { int Reading(); int Level() { return level + Reading(); } void SetLevel(int v) { level = v; } }'
layers && fail "the layer check let low/ read high/'s state"
grep -q "uses vespra::Reading()" "$tmp/out" || fail "the layer check did not name the upward read"
build low 'namespace { int level = 0; }
namespace vespra { int Level() { return level; } void SetLevel(int v) { level = v; } }'

# A write from another folder: high's state handed out, top writes it.
build high 'namespace vespra { int reading = 0; int Level(); int Reading() { return reading + Level(); } }'
build top 'namespace vespra { extern int reading; void SetLevel(int); int Reading();
int Top() { reading = 3; SetLevel(2); return Reading(); } }'
globals && fail "the nm check let top/ write high/'s state"
grep -q "vespra::reading" "$tmp/out" || fail "the nm check did not name the exported state"

echo "canary ok: an upward read and a write from another folder are both refused"

#!/bin/sh
# Checks the layering of src/: every folder may include only itself, the
# platform layer and the folders below it in the order given, so the include
# graph between folders can never have a cycle. tests/<folder>/ follows the
# same rule as src/<folder>/ (plus the shared test support).
# Usage: check_layers.sh ROOT LOWEST ... HIGHEST
root="$1"
shift
order="$*"
status=0

rank() {  # position of a folder in the order, 0 when it is not a layer
  n=1
  for f in $order; do
    [ "$f" = "$1" ] && { echo "$n"; return; }
    n=$((n + 1))
  done
  echo 0
}

# check DIR RANK: includes of DIR's files must name layers of rank <= RANK.
check() {
  dir="$1"
  limit="$2"
  [ -d "$dir" ] || return 0
  for file in $(find "$dir" -name '*.cpp' -o -name '*.hpp' | sort); do
    for target in $(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z0-9_]*\)/.*|\1|p' "$file" | sort -u); do
      case "$target" in platform|support|..) continue ;; esac
      r=$(rank "$target")
      if [ "$r" -eq 0 ]; then
        echo "layering: $file includes \"$target/...\", which is not a layer"
        status=1
      elif [ "$r" -gt "$limit" ]; then
        echo "layering: $file includes \"$target/...\", a layer above its own"
        status=1
      fi
    done
  done
}

check "$root/src/platform" 0
check "$root/tests/platform" 0
n=1
for f in $order; do
  check "$root/src/$f" "$n"
  check "$root/tests/$f" "$n"
  n=$((n + 1))
done
# The end-to-end tests see the program only from outside.
check "$root/tests/e2e" 0

[ "$status" -eq 0 ] && echo "layering ok: $(echo "$order" | sed 's/ / < /g')"
exit "$status"

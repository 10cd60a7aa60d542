#!/bin/sh
# Fails when any file outside src/platform/ includes SDL, libpng or zlib.
root="${1:-.}"
bad=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|png\.h|zlib\.h)' \
        "$root/src" "$root/tests" "$root/bench" "$root/fuzz" 2>/dev/null | grep -v "^$root/src/platform/")
if [ -n "$bad" ]; then
  echo "SDL/libpng/zlib included outside src/platform/:"
  echo "$bad"
  exit 1
fi
echo "platform boundary ok"

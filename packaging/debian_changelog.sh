#!/bin/sh
# Writes the Debian package's changelog.gz from CHANGELOG.md: one entry a
# dated release ("## 1.0 — 2026-12-24"), newest first, its lists re-wrapped
# as Debian changelog items. Sections without a date (the next release, still
# unreleased) or without a version number are left out; the newest entry must
# be the package's version. gzip -9n leaves out the name and time, so the same
# text packs to the same bytes.
#   debian_changelog.sh CHANGELOG.md VERSION MAINTAINER OUTPUT.gz
set -eu
[ $# -eq 4 ] || { echo "usage: $0 CHANGELOG.md VERSION MAINTAINER OUTPUT.gz" >&2; exit 2; }
text="$(awk -v package=vespra -v version="$2" -v maintainer="$3" '
function flush(  words, n, i, line) {
  if (item == "") return
  gsub(/\*\*/, "", item)
  n = split(item, words, " ")
  line = "  *"
  for (i = 1; i <= n; i++) {
    if (length(line) + 1 + length(words[i]) > 78 && line != "  *") { print line; line = "   " }
    line = line " " words[i]
  }
  print line
  item = ""
}
function close_entry() {
  flush()
  if (!open) return
  print ""
  print " -- " maintainer "  " date
  print ""
  open = 0
}
# The date as RFC 2822 asks, at noon GMT; the day of the week by Sakamoto.
function rfc2822(ymd,  p, y, m, d, w) {
  split(ymd, p, "-"); y = p[1] + 0; m = p[2] + 0; d = p[3] + 0
  w = substr("032503514624", m, 1) + 0
  if (m < 3) y--
  w = (y + int(y / 4) - int(y / 100) + int(y / 400) + w + d) % 7
  return substr("SunMonTueWedThuFriSat", 3 * w + 1, 3) ", " sprintf("%02d", d) " " \
    substr("JanFebMarAprMayJunJulAugSepOctNovDec", 3 * p[2] - 2, 3) " " p[1] " 12:00:00 +0000"
}
/^## / {
  close_entry()
  keep = ($2 ~ /^[0-9][0-9.]*$/ && $NF ~ /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/)
  if (!keep) next
  if (!entries++ && $2 != version) {
    print "CHANGELOG.md: the newest dated release is " $2 ", the package is " version > "/dev/stderr"
    failed = 1
    exit 1
  }
  date = rfc2822($NF)
  print package " (" $2 ") unstable; urgency=medium"
  open = 1
  next
}
!open { next }
/^### / { flush(); sub(/^### /, ""); print ""; print "  " $0 ":"; next }
/^- / { flush(); sub(/^- /, ""); item = $0; next }
/^$/ { flush(); next }
{ item = (item == "" ? "" : item " ") $0 }
END {
  if (failed) exit 1
  close_entry()
  if (!entries) { print "CHANGELOG.md: no dated release" > "/dev/stderr"; exit 1 }
}' "$1")"
printf '%s\n' "$text" | gzip -9n >"$4.tmp"
mv "$4.tmp" "$4"

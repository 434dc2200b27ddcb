#!/usr/bin/env bash
# Makes a bare Debian 12 (debootstrap's minbase) at DIR, once: a later run finds it whole and
# is done at once. One left broken (a run stopped half way, a file lost) is made again. Runs
# under a lock, so that two tests at once make it once.
set -euo pipefail
dir=${1:?usage: bare_bookworm.sh DIR}
mkdir -p "$(dirname "$dir")"
exec 9>"$dir.lock"
flock 9
whole() {
  [[ -f $dir/.bare-bookworm-made && -x $dir/usr/bin/apt-get && -x $dir/bin/sh ]] &&
    chroot "$dir" /usr/bin/dpkg-query -W apt >/dev/null 2>&1
}
whole && exit 0
command -v debootstrap >/dev/null || {
  echo "bare_bookworm.sh: debootstrap is missing: scripts/setup.sh installs it" >&2
  exit 1
}
rm -rf "$dir" "$dir.new"
# The host's Debian mirror, from whichever form of its sources it has (most machines have one
# file of the two, and the other missing is no failure); none named: Debian's own.
mirror=$({
  sed -n 's/^URIs: *\(http[^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/*.sources
  sed -n 's/^deb  *\(http[^ ]*\/debian\)  *bookworm .*$/\1/p' /etc/apt/sources.list
} 2>/dev/null | head -n1) || true
if ! debootstrap --variant=minbase bookworm "$dir.new" "${mirror:-http://deb.debian.org/debian}" \
  >"$dir.log" 2>&1; then
  echo "bare_bookworm.sh: debootstrap could not make a Debian 12 at $dir.new; see $dir.log" >&2
  exit 1
fi
touch "$dir.new/.bare-bookworm-made"
mv "$dir.new" "$dir"

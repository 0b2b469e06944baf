#!/usr/bin/env bash
# Builds the Debian package and tries it on a fresh Debian 12: a minimal system made with
# debootstrap in a scratch folder (root and a network needed), where apt installs the package
# with what it depends on and a new user starts the game headless twice.
# Usage: tools/check_deb.sh [CHROOT]   (an existing CHROOT from an earlier run is used again)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "tools/check_deb.sh needs root (debootstrap, chroot)" >&2; exit 1; }
tools/deps.sh
command -v debootstrap >/dev/null && command -v dpkg-shlibdeps >/dev/null ||
  apt-get install -y -qq --no-install-recommends debootstrap dpkg-dev
cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack >/dev/null)
deb=$(ls build/release/zorbles_*_amd64.deb | head -1)
root=${1:-build/debian12}
[ -x "$root/usr/bin/apt-get" ] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp "$deb" "$root/tmp/zorbles.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
chroot "$root" /bin/bash -euo pipefail -c '
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq /tmp/zorbles.deb >/dev/null
  id player >/dev/null 2>&1 || useradd -m player
  su player -c "
    set -e
    cd ~
    rm -rf .local/share/zorbles
    printf \"at 20 quit\n\" >quit.txt
    zorbles --headless --seed 1 --script quit.txt >/dev/null
    test -f .local/share/zorbles/intro.fil
    printf kept >.local/share/zorbles/ZORBLES.hi
    zorbles --headless --seed 2 --script quit.txt >/dev/null
    test \"\$(cat .local/share/zorbles/ZORBLES.hi)\" = kept
  "
  dpkg-query -W -f="\${Package} \${Version}: \${Depends}\n" zorbles
'
echo "ok: $deb installs and runs on a fresh Debian 12"

# A fresh Debian 12 root for the packages' install tests, sourced by them:
# debootstrap --variant=minbase, kept in build/deb-install-test as a tarball
# with apt's lists and downloads, so that only the first run fetches them;
# the root lives in memory, with /proc, /dev and apt's caches mounted, all
# undone on exit. Gives in_root (a command in the root), within and
# in_root_within (the same with a deadline), fail, list_files (every file
# that is not the kernel's, a device, scratch or apt's and dpkg's records),
# packages (installed ones as name:architecture), $root, $work, $cache,
# $start and $root_ready.
cd "$(dirname "$0")/../.."
cache=$PWD/build/deb-install-test
root=$cache/root
work=$(mktemp -d)
export LC_ALL=C.UTF-8
start=$SECONDS

# The root lives in memory: dpkg's many syncs cost nothing there, and
# unmounting takes it all away. Nothing is deleted but its empty mount point,
# so nothing of the host's /dev or of the kept downloads can go with it.
remove_root() {
    if mountpoint -q "$root"; then umount -R "$root"; fi
    if findmnt -rn -o TARGET | grep -q "^$root\(/\|$\)"; then
        echo "install test: mounts are left under $root"
        exit 1
    fi
    if [ -e "$root" ]; then rmdir "$root"; fi
}
make_root() {
    mkdir "$root"
    mount -t tmpfs -o size=4G,mode=755 tmpfs "$root"
}
# Whatever still runs in the root, works there or holds a file there, left
# by a step that failed or ran past its deadline (debootstrap's downloads,
# dpkg under an apt-get that was ended), ends before the mounts go: they
# would stay busy.
end_root_processes() {
    local process link left
    for _ in $(seq 50); do
        left=
        for process in /proc/[0-9]*; do
            for link in "$process/root" "$process/cwd" "$process"/fd/*; do
                case $(readlink "$link" 2>/dev/null) in
                    "$root" | "$root"/*)
                        kill -KILL "${process#/proc/}" 2>/dev/null || true
                        left=1
                        break
                        ;;
                esac
            done
        done
        [ -n "$left" ] || return 0
        sleep 0.2
    done
}
# What the test started in the root ends first (its before_cleanup).
cleanup() {
    if declare -F before_cleanup >/dev/null; then before_cleanup; fi
    end_root_processes
    remove_root
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install test: $*"; exit 1; }
within_label="install test"
. "$(dirname "${BASH_SOURCE[0]}")/../within.sh"
root_environment=(/usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
                  HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive)
in_root() { chroot "$root" "${root_environment[@]}" "$@"; }
in_root_within() { # seconds, what did not come, command...
    within "$1" "$2" chroot "$root" "${root_environment[@]}" "${@:3}"
}
# Every path in the root but the kernel's, the devices, the scratch places
# and apt's and dpkg's own records.
list_files() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run -o -path ./tmp \
        -o -path ./var/tmp -o -path ./root -o -path ./var/cache -o -path ./var/log -o -path ./var/lib/apt \
        -o -path ./var/lib/dpkg \) -prune -o -print | cut -c2- | sort)
}
# Installed packages as name:architecture, as apt's simulation names them
# below, so that a library of the other architecture is told from the
# host's.
packages() {
    in_root dpkg-query -W -f '${db:Status-Abbrev} ${Package}:${Architecture}\n' | awk '$1 == "ii" { print $2 }' | sort
}

mkdir -p "$cache/apt-lists" "$cache/apt-archives/partial"
remove_root
sources=/etc/apt/sources.list.d/debian.sources
if [ ! -s "$cache/bookworm-minbase.tar" ]; then
    mirror=$(awk '/^URIs:/ { print $2; exit }' "$sources" 2>/dev/null || true)
    mirror=${mirror:-http://deb.debian.org/debian}
    make_root
    # Some minutes of downloads from a slow mirror, once. In the foreground,
    # as the steps below; what it leaves running ends on exit.
    bootstrapped=0
    timeout --foreground --kill-after=10 3600 debootstrap --variant=minbase bookworm "$root" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        bootstrapped=$?
    case $bootstrapped in
        0) ;;
        124 | 137) fail "debootstrap gave no Debian 12 root within 3600 s; see $cache/debootstrap.log" ;;
        *) fail "debootstrap failed; see $cache/debootstrap.log" ;;
    esac
    tar -C "$root" -cf "$cache/bookworm-minbase.tar.part" . && mv "$cache/bookworm-minbase.tar.part" "$cache/bookworm-minbase.tar"
    remove_root
fi
make_root
tar -C "$root" -xf "$cache/bookworm-minbase.tar"
root_ready=$SECONDS
# The host's sources, where it has them, so the root gets the same updates.
if [ -f "$sources" ]; then
    rm -f "$root/etc/apt/sources.list"
    cp "$sources" "$root/etc/apt/sources.list.d/"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No service that a package brings starts inside the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --bind "$cache/apt-archives" "$root/var/cache/apt/archives"
mount --bind "$cache/apt-lists" "$root/var/lib/apt/lists"

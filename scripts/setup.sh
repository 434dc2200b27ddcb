#!/usr/bin/env bash
# Installs what building, testing and running Vantrel needs on Debian 12, when it is missing.
# Every script runs this first, so when everything is there it asks dpkg once and is done.
set -euo pipefail

# Everything we need, by the Debian package it comes from: first the programs that the scripts
# and the tests run, then what the build compiles against and what the tests read. A test that
# starts a new program adds its package here. Bash, dpkg and apt are taken as given.
needs=()
while read -r package _; do
  [[ -z $package || $package == \#* ]] || needs+=("$package")
done <<'END'
# package              what of it we use, and who uses it
coreutils              env, nproc, mkdir, rm: the scripts, and the real-window test's env -u; chroot, timeout: the package test
util-linux             setpriv, which runs vantrel-render as nobody where root would write anything; flock
dash                   sh, through which the tests' system() and popen() run their commands
cmake                  cmake and ctest: every script
make                   what cmake's build files drive
g++                    the compiler, with the AddressSanitizer and UBSan runtimes of test.sh
clang                  clang++, for the fuzz build of test.sh
libclang-rt-14-dev     libFuzzer and clang's sanitizer runtimes, which the clang package lacks
llvm                   llvm-symbolizer, which the fuzzer runs to name the functions of a fault
xvfb                   Xvfb, the X server of the tests that need a real display
xdotool                moves the mouse, types and finds windows in those tests
x11-utils              xprop and xwininfo, which read what a window manager sees of a window
xclip                  sets the clipboard a test pastes from, and pastes what the viewer copied
diffutils              cmp, with which the large-copy test compares a paste with the book
imagemagick            import, which takes the screenshots of the real-display tests
valgrind               runs the soak in test.sh, looking for leaks and bad accesses
strace                 watches the viewer for any write in the no-write test
desktop-file-utils     desktop-file-validate, which the install test runs on the desktop entry
dpkg-dev               dpkg-shlibdeps, with which CPack works out the package's Depends
lintian                checks the package the package test makes
appstream              appstreamcli, which the package test validates the metainfo with
shared-mime-info       update-mime-database, with which the package test reads the types
debootstrap            the bare Debian 12 the package test installs the package into
weston                 a Wayland compositor without a screen, for the test of a desktop without X

libgtest-dev           GoogleTest
libsdl2-dev            the SDL2 backend
libpng-dev             the headless backend's screen files
libuchardet-dev        uchardet, against which the reading choice's benchmark measures the choice
libx11-dev             the tests that play a window manager's close button
libfreetype-dev        the generators in tools/, which read the fonts below
xfonts-intl-chinese    guob16 and taipei16: the glyph store, the second's hanzi (tests remake both)
unifont                unifont.hex, the rest of the second glyph store (a test remakes it)
xfonts-base            7x14B, the font the UI font is made from (a test remakes it)
END

missing=()
declare -A installed=()
while read -r package status; do
  if [[ $status == *' installed' ]]; then installed[$package]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${needs[@]}" 2>/dev/null || true)
for package in "${needs[@]}"; do
  [[ -v installed[$package] ]] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "setup.sh: missing ${missing[*]}; run it as root, or install sudo" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
# Through env, since sudo does not pass the caller's environment on.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "${missing[@]}"

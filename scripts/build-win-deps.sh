#!/usr/bin/env bash
# Builds the MinGW static libraries that Debian's JUCE expects from the system (libpng, libjpeg)
# from Debian's own source packages, into $1 (default build-win/deps). zlib comes as a Debian package.
# Quiet and quick when they are already there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$root/build-win/deps}
jobs=${BLORVA_JOBS:-$(nproc)}
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
stamp="$prefix/.complete"
[ -f "$stamp" ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# apt-get source needs a source entry; mirror the configured binary entries of this release.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    list=/etc/apt/sources.list.d/debian.sources
    [ -f "$list" ] || { echo "build-win-deps: no $list to derive a source entry from" >&2; exit 1; }
    sed 's/^Types:.*/Types: deb-src/' "$list" | "${as_root[@]}" tee /etc/apt/sources.list.d/blorva-deb-src.sources >/dev/null
    "${as_root[@]}" apt-get update -qq
fi

work="$prefix/src"
rm -rf "$work"
mkdir -p "$work" "$prefix"
cd "$work"
echo "build-win-deps: fetching Debian's libpng and libjpeg-turbo sources"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
for package in libpng1.6 libjpeg-turbo; do
    # The newest version first; a mirror may lack the security suite's sources, then the release's.
    apt-get source -qq "$package" >>"$work/apt-source.log" 2>&1 ||
        apt-get source -qq "$package/$codename" >>"$work/apt-source.log" 2>&1 ||
        { cat "$work/apt-source.log" >&2; exit 1; }
done

cmake_static=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
              -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
build_and_install() # source-dir build-dir cmake-options...
{
    local source=$1 build=$2
    shift 2
    cmake -S "$source" -B "$build" "${cmake_static[@]}" "$@" >"$build.log" 2>&1 &&
        cmake --build "$build" --parallel "$jobs" >>"$build.log" 2>&1 &&
        cmake --install "$build" >>"$build.log" 2>&1 ||
        { tail -40 "$build.log" >&2; exit 1; }
}

png_source=$(find "$work" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n1)
build_and_install "$png_source" "$work/png-build" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON

jpeg_source=$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n1)
build_and_install "$jpeg_source" "$work/jpeg-build" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_JAVA=OFF
# JUCE's loader includes jpegint.h, which the library does not install; and the Windows headers
# already define `boolean` as the same type, so the guarded typedef must not depend on them.
cp "$jpeg_source/jpegint.h" "$prefix/include/"
sed -i 's|^#ifndef __RPCNDR_H__.*|#if 1 /* rpcndr.h has the same type, outside the namespace JUCE puts this in */|' "$prefix/include/jconfig.h"

rm -rf "$work"
touch "$stamp"
echo "build-win-deps: libpng and libjpeg installed in $prefix"

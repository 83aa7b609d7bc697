#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing.
# As root it runs apt-get; otherwise it prints the command and stops.
set -euo pipefail

VELK_PACKAGES=(
    cmake ninja-build g++ pkg-config python3
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
    nlohmann-json3-dev zlib1g-dev libpng-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev
    libsqlite3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-wqy-microhei xvfb xauth espeak-ng xdotool
    libfluidsynth-dev libvorbis-dev fluid-soundfont-gm
)
# The fuzz build (scripts/fuzz) also needs clang and its libFuzzer runtime, which apt leaves out as a
# recommendation.
VELK_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

velk_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q
        apt-get install -y -q --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Run as root:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

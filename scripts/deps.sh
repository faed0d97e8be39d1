# SPDX-License-Identifier: MIT
# Shared set-up for scripts/play and scripts/test: build dependencies through
# the system's package manager (apt, dnf, pacman or zypper; skipped with
# TREADFIRE_NO_DEPS=1), then configure and build into build/ (Release).
# Sourced, not run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The same dependencies under each distribution's names: compiler, CMake,
# pkg-config, SDL2, libepoxy, GLM, Bullet, OpenAL Soft, stb, GoogleTest,
# Google Benchmark, Mesa (offscreen GL for the tests) and the validators the
# install test runs.
APT_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libepoxy-dev libglm-dev libbullet-dev
              libopenal-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev
              libgl1-mesa-dri libegl-mesa0 desktop-file-utils appstream python3 clang
              libclang-rt-dev)
DNF_PACKAGES=(gcc-c++ cmake pkgconf-pkg-config SDL2-devel libepoxy-devel glm-devel bullet-devel
              openal-soft-devel stb_truetype-devel stb_image_write-devel gtest-devel gmock-devel
              google-benchmark-devel mesa-dri-drivers mesa-libEGL desktop-file-utils appstream python3
              clang compiler-rt)
PACMAN_PACKAGES=(base-devel cmake pkgconf sdl2 libepoxy glm bullet openal stb gtest benchmark
                 mesa desktop-file-utils appstream python clang compiler-rt)
ZYPPER_PACKAGES=(gcc-c++ cmake pkgconf-pkg-config libSDL2-devel libepoxy-devel glm-devel
                 bullet-devel openal-soft-devel stb-devel googletest-devel gmock
                 google-benchmark-devel Mesa-dri Mesa-libEGL1 desktop-file-utils AppStream python3
                 clang)

apt_install() {
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$@"
}

install_deps() {
    [ "${TREADFIRE_NO_DEPS:-0}" = 1 ] && return 0
    local missing=() install=() p
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    if command -v apt-get >/dev/null && command -v dpkg-query >/dev/null; then
        for p in "${APT_PACKAGES[@]}"; do
            dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
                missing+=("$p")
        done
        install=(apt_install)
    elif command -v dnf >/dev/null; then
        for p in "${DNF_PACKAGES[@]}"; do rpm -q --whatprovides "$p" >/dev/null 2>&1 || missing+=("$p"); done
        install=($SUDO dnf install -y)
    elif command -v pacman >/dev/null; then
        mapfile -t missing < <(pacman -T "${PACMAN_PACKAGES[@]}" || true)
        install=($SUDO pacman -S --needed --noconfirm)
    elif command -v zypper >/dev/null; then
        for p in "${ZYPPER_PACKAGES[@]}"; do rpm -q --whatprovides "$p" >/dev/null 2>&1 || missing+=("$p"); done
        install=($SUDO zypper --non-interactive install)
    else
        echo "No apt, dnf, pacman or zypper here: install a C++20 compiler, CMake 3.20+, pkg-config and the development files of SDL2, libepoxy, GLM, Bullet, OpenAL Soft, stb, GoogleTest and Google Benchmark, and desktop-file-utils and appstream (TREADFIRE_NO_DEPS=1 skips this step)." >&2
        return 0
    fi
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing build dependencies: ${missing[*]}"
    "${install[@]}" "${missing[@]}"
}

build_game() {
    local jobs
    jobs="$(nproc 2>/dev/null || echo 2)"
    cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$ROOT/build" -j "$jobs"
}

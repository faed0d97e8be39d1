# SPDX-License-Identifier: MIT
# Shared set-up for scripts/play and scripts/test: build dependencies through
# the system's package manager (apt, dnf, pacman or zypper; skipped with
# TREADFIRE_NO_DEPS=1), then configure and build into build/ (Release).
# Sourced, not run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The same dependencies under each distribution's names, in three sets.
# Build: what the game needs to build and run (compiler, CMake, pkg-config,
# SDL2, libepoxy, GLM, Bullet, OpenAL Soft, stb).
APT_BUILD=(build-essential cmake pkg-config libsdl2-dev libepoxy-dev libglm-dev libbullet-dev
           libopenal-dev libstb-dev)
DNF_BUILD=(gcc-c++ cmake pkgconf-pkg-config SDL2-devel libepoxy-devel glm-devel bullet-devel
           openal-soft-devel stb_truetype-devel stb_image_write-devel)
PACMAN_BUILD=(base-devel cmake pkgconf sdl2 libepoxy glm bullet openal stb)
ZYPPER_BUILD=(gcc-c++ cmake pkgconf-pkg-config libSDL2-devel libepoxy-devel glm-devel bullet-devel
              openal-soft-devel stb-devel)
# Test: what scripts/test needs as well: GoogleTest, Mesa (offscreen GL), the
# validators the install test runs, Python for the checks, and Clang with its
# sanitizer runtime for the sanitizer and fuzzing stages.
APT_TEST=(libgtest-dev libgmock-dev libgl1-mesa-dri libegl-mesa0 desktop-file-utils appstream python3
          clang libclang-rt-dev)
DNF_TEST=(gtest-devel gmock-devel mesa-dri-drivers mesa-libEGL desktop-file-utils appstream python3
          clang compiler-rt)
PACMAN_TEST=(gtest mesa desktop-file-utils appstream python clang compiler-rt)
ZYPPER_TEST=(googletest-devel gmock Mesa-dri Mesa-libEGL1 desktop-file-utils AppStream python3 clang)
# Optional: CMake builds without them and leaves out what needs them (Google
# Benchmark: the benchmarks). Each is installed on its own, so one that this
# system lacks or names otherwise only prints a note.
APT_OPTIONAL=(libbenchmark-dev)
DNF_OPTIONAL=(google-benchmark-devel)
PACMAN_OPTIONAL=(benchmark)
ZYPPER_OPTIONAL=(benchmark-devel)

apt_updated=0
apt_install() {
    if [ "$apt_updated" = 0 ]; then
        $SUDO apt-get update -qq
        apt_updated=1
    fi
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$@"
}

# Whether package $2 is installed, for package manager $1.
installed() {
    case "$1" in
        apt) dpkg-query -W -f='${Status}' "$2" 2>/dev/null | grep -q "install ok installed" ;;
        pacman) pacman -T "$2" >/dev/null 2>&1 ;;
        *) rpm -q --whatprovides "$2" >/dev/null 2>&1 ;;
    esac
}

# install_deps [test]: the build set, with "test" the test set too (both must
# install), then with "test" each optional package that is missing.
install_deps() {
    [ "${TREADFIRE_NO_DEPS:-0}" = 1 ] && return 0
    local manager install=() wanted=() optional=() missing=() p
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    if command -v apt-get >/dev/null && command -v dpkg-query >/dev/null; then
        manager=apt install=(apt_install)
        wanted=("${APT_BUILD[@]}") optional=("${APT_OPTIONAL[@]}")
        [ "${1:-}" = test ] && wanted+=("${APT_TEST[@]}")
    elif command -v dnf >/dev/null; then
        manager=dnf install=($SUDO dnf install -y)
        wanted=("${DNF_BUILD[@]}") optional=("${DNF_OPTIONAL[@]}")
        [ "${1:-}" = test ] && wanted+=("${DNF_TEST[@]}")
    elif command -v pacman >/dev/null; then
        manager=pacman install=($SUDO pacman -S --needed --noconfirm)
        wanted=("${PACMAN_BUILD[@]}") optional=("${PACMAN_OPTIONAL[@]}")
        [ "${1:-}" = test ] && wanted+=("${PACMAN_TEST[@]}")
    elif command -v zypper >/dev/null; then
        manager=zypper install=($SUDO zypper --non-interactive install)
        wanted=("${ZYPPER_BUILD[@]}") optional=("${ZYPPER_OPTIONAL[@]}")
        [ "${1:-}" = test ] && wanted+=("${ZYPPER_TEST[@]}")
    else
        echo "No apt, dnf, pacman or zypper here: install a C++20 compiler, CMake 3.20+, pkg-config and the development files of SDL2, libepoxy, GLM, Bullet, OpenAL Soft and stb; for the tests also GoogleTest, Clang with its sanitizer runtime, desktop-file-utils and appstream, and Google Benchmark if you like (TREADFIRE_NO_DEPS=1 skips this step)." >&2
        return 0
    fi
    for p in "${wanted[@]}"; do installed "$manager" "$p" || missing+=("$p"); done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing build dependencies: ${missing[*]}"
        "${install[@]}" "${missing[@]}"
    fi
    [ "${1:-}" = test ] || return 0
    for p in "${optional[@]}"; do
        installed "$manager" "$p" && continue
        echo "Installing the optional $p"
        "${install[@]}" "$p" || echo "note: could not install the optional $p; building without what needs it"
    done
}

build_game() {
    local jobs
    jobs="$(nproc 2>/dev/null || echo 2)"
    cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$ROOT/build" -j "$jobs"
}

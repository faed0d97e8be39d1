# Shared set-up for scripts/play and scripts/test: Debian build dependencies,
# then configure and build into build/ (Release). Sourced, not run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(build-essential cmake pkg-config libsdl2-dev libepoxy-dev libglm-dev libbullet-dev
          libopenal-dev libstb-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
          libgl1-mesa-dri libegl-mesa0 clang libclang-rt-dev)

install_deps() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing build dependencies: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build_game() {
    local jobs
    jobs="$(nproc 2>/dev/null || echo 2)"
    cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$ROOT/build" -j "$jobs"
}

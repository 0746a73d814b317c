# Shared set-up for ./scripts/play and ./scripts/test: makes sure the Debian packages the
# build needs are present. Sourced, not run.

# Every package the game, its tests and its benchmarks build against or run with (Chromium opens
# the balance report in a test).
MR_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
    libcli11-dev libfmt-dev nlohmann-json3-dev libsqlite3-dev
    libsdl2-dev libgl-dev libimgui-dev libpng-dev libglm-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri
    chromium)

mr_missing_packages() {
    local pkg
    for pkg in "${MR_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
            printf '%s\n' "$pkg"
        fi
    done
}

mr_install_packages() {
    local missing
    mapfile -t missing < <(mr_missing_packages)
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing missing packages: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    else
        echo "Some packages the build needs are missing. Install them with:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}

mr_jobs() {
    nproc 2>/dev/null || echo 2
}

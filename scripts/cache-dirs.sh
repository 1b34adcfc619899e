# Sourced by the scripts that keep what they download or build outside the checkout: the
# Debian roots' tarballs, apt's downloads for each release, the Windows Qt.
# MORSE_CACHE_DIR overrides the place: /var/cache/morse-lesson as root, else the user's cache.
if [[ $(id -u) -eq 0 ]]; then
    morse_cache=${MORSE_CACHE_DIR:-/var/cache/morse-lesson}
else
    morse_cache=${MORSE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/morse-lesson}
fi

# The folder that keeps apt's downloaded packages for a release (bind-mounted as a root's
# /var/cache/apt/archives); made when missing.
apt_archives_for() {
    local folder=$morse_cache/apt/$1-$(dpkg --print-architecture)
    mkdir -p "$folder/partial"
    echo "$folder"
}

#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Tickora needs.
# Idempotent and silent: packages already present are skipped, and the package
# index is refreshed only when something is actually missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache git clang libclang-rt-14-dev lld
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev libxml2-utils dbus
  # platform layers
  libicu-dev libsqlite3-dev libplist-dev libplist-utils libminizip-dev zlib1g-dev
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev openssl libsecret-1-dev
  # audio
  portaudio19-dev libasound2-dev libjack-jackd2-dev libsndfile1-dev libsamplerate0-dev
  # speech synthesis through the library interface
  libespeak-ng-dev
  # interface; the session bus of the desktop's intents (and its tests)
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev dbus
  # the practice log's PDF report on screen
  qt6-pdf-dev
  # sharing: QR codes (libzbar only reads them back in tests)
  libqrencode-dev libzbar-dev
  # songs: playback at any speed with the pitch kept; camera and video capture
  libmpv-dev qt6-multimedia-dev
  # songs: the music folder's tags; the video site's embedded player in a web view
  libtag1-dev qt6-webengine-dev qt6-webchannel-dev
  # tests make their small video fixture with it
  ffmpeg
  # `make walk` on a virtual display, and trying the real window by hand
  xvfb xauth xdotool
  # installing: the desktop entry, the link and file types, their databases
  xdg-utils desktop-file-utils shared-mime-info
  # resources: sounds, fonts
  sox espeak-ng fluidsynth fluid-soundfont-gm python3 python3-fontforge
  fonts-font-awesome fonts-liberation2 fonts-dejavu-core fonts-mplus fonts-noto-color-emoji fonts-comfortaa
  # the mark after the system presets' names (U+27C1) is in no other font we install
  fonts-stix
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

#!/usr/bin/env bash
# Installs every Debian package the system needs. Idempotent; does nothing (and no apt-get update)
# when all are present. Runs as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  libgloox-dev libcurl4-openssl-dev libsqlite3-dev sqlite3 rapidjson-dev libssl-dev
  zlib1g-dev libdeflate-dev libminizip-dev lzma-dev libopencore-amrnb-dev libqrencode-dev
  qtbase5-dev qtbase5-private-dev libqt5svg5-dev qtmultimedia5-dev qtwebengine5-dev
  libqt5webchannel5-dev libqt5x11extras5-dev qttools5-dev-tools qttranslations5-l10n
  libzeroc-ice-dev zeroc-ice-compilers python3-zeroc-ice
  libavcodec-dev libavutil-dev libavfilter-dev libswscale-dev libx264-dev libjpeg-dev
  libx11-dev libxext-dev libxrandr-dev libxtst-dev libxss-dev libxcb1-dev libpulse-dev
  libxlsxwriter-dev libemf2svg-dev unicode-data libdw-dev xdg-utils
  python3-openpyxl
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  zbar-tools unzip libbz2-dev prosody
  xvfb xauth fonts-wqy-microhei fonts-noto-color-emoji fonts-urw-base35
  xdotool imagemagick tk
  pulseaudio
  clang libclang-rt-14-dev llvm lld clang-format
)

# One dpkg-query for all; a package it has never heard of prints no line and counts as missing.
declare -A installed=()
while read -r name status; do
  [[ "$status" == "installed" ]] && installed["${name%%:*}"]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [[ -n "${installed[$p]:-}" ]] || missing+=("$p")
done

SUDO=()
if [[ $(id -u) -ne 0 ]]; then
  SUDO=(sudo)
fi

# The font names of the skins and RTF texts (Microsoft YaHei, SimSun) as aliases of the CJK font;
# written only when it differs.
ALIASES="$(dirname "$0")/fontconfig/65-veltis-cjk-aliases.conf"
if ! cmp -s "$ALIASES" /etc/fonts/conf.d/65-veltis-cjk-aliases.conf; then
  echo "install-deps: installing the CJK font aliases"
  "${SUDO[@]}" install -D -m 0644 "$ALIASES" /etc/fonts/conf.d/65-veltis-cjk-aliases.conf
fi

if ((${#missing[@]} == 0)); then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"

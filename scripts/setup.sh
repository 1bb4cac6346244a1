#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, test and play. Idempotent and non-interactive:
# it runs apt-get only when a package is missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # libraries
  nlohmann-json3-dev libsqlite3-dev zlib1g-dev librecast-dev libsdl2-dev libimgui-dev libgl-dev libstb-dev
  # tests, benchmarks and the format check
  libgtest-dev libgmock-dev libbenchmark-dev clang-format git
  # the client under a virtual display, with software OpenGL, and its font
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core
  # fuzzing
  clang-14 libclang-rt-14-dev
  # the install test and the Debian package: entry and metadata checks, library dependencies
  desktop-file-utils appstream man-db dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

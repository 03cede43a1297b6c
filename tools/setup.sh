#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
missing=()
need_cmd() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need_file() { [ -e "$1" ] || missing+=("$2"); }
need_cmd cmake cmake
need_cmd ninja ninja-build
need_cmd g++ g++
# The host's C preprocessor: the oracle of the preprocessor's differential check.
need_cmd cpp cpp
need_cmd flex flex
need_cmd byacc byacc
need_cmd python3 python3
need_file /usr/include/popt.h libpopt-dev
need_file /usr/include/gtest/gtest.h libgtest-dev
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

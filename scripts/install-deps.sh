#!/usr/bin/env bash
# Installs the missing Debian packages of one set: run (what building and
# running the program needs) or test (that, and what the tests, fuzzers and
# benchmarks need). Usage: install-deps.sh run|test
set -euo pipefail
run_set=(cmake g++ make libncurses-dev libarchive-dev)
test_set=(libgtest-dev libgmock-dev tmux libwpd-tools clang libclang-rt-dev libbenchmark-dev attr
          dpkg-dev groff-base man-db lintian tidy chromium ncurses-term libarchive-tools)
case ${1:-} in
    run) wanted=("${run_set[@]}") ;;
    test) wanted=("${run_set[@]}" "${test_set[@]}") ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for pkg in "${wanted[@]}"; do
    have_pkg "$pkg" || need+=("$pkg")
done
[ ${#need[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then sudo=sudo; else
        echo "missing packages: ${need[*]} (install them as root)" >&2; exit 1
    fi
else
    sudo=
fi
echo "installing: ${need[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${need[@]}"

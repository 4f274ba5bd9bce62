#!/usr/bin/env bash
# Compiles a precompiled header through the compiler cache, then writes beside it (<header>.gch.sum) a checksum
# of what went into it, which the cache hashes in its place (pch_external_checksum). GCC's header is not the
# same twice, even from the same checkout (it is a memory image, and it names its checkout), so objects keyed
# on its bytes served only the checkout that compiled them with that very copy. The checksum covers the
# compiler, the options with the checkout's folders as names, and the header's preprocessed text with its
# macros: whatever changes the header changes it.
#   pch_compile.sh <source folder> <build folder> [launcher...] -- <compiler> <arguments...>
set -euo pipefail
src=$1
bin=$2
shift 2
launcher=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  launcher+=("$1")
  shift
done
shift
compile=("$@")

out=
pre=()
for ((i = 0; i < ${#compile[@]}; i++)); do
  a=${compile[i]}
  case $a in
    -o) out=${compile[i + 1]}; i=$((i + 1)); continue ;;
    -MF | -MT | -MQ) i=$((i + 1)); continue ;;
    -MD | -MMD | -c) continue ;;
    # clang's header action (CMake's form): with it the -E below would write the header itself, whose bytes
    # name the checkout, instead of the preprocessed text.
    -Xclang) [ "${compile[i + 1]:-}" = -emit-pch ] && { i=$((i + 1)); continue; } ;;
  esac
  pre+=("$a")
done
if [ -z "$out" ]; then
  exec "${launcher[@]}" "${compile[@]}"
fi

rm -f "$out.sum"
compiler=$(command -v "${pre[0]}")
sum=$(
  {
    "$compiler" -v 2>&1
    stat -L -c '%s %Y' "$compiler"
    for a in "${pre[@]:1}"; do
      a=${a//"$bin"/<build>}
      printf '%s\n' "${a//"$src"/<source>}"
    done
    "${pre[@]}" -E -dD -P -o -
  } | sha256sum
)
"${launcher[@]}" "${compile[@]}"
printf '%s\n' "$sum" > "$out.sum.tmp"
mv "$out.sum.tmp" "$out.sum"

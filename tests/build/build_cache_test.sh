#!/usr/bin/env bash
# The build's own caches, on two small checkouts at different paths: the precompiled header's checksum
# (cmake/pch_compile.sh) and the moc cache (cmake/moc_cache.py) serve another checkout, and anything that
# changes what they made changes them.
#   build_cache_test.sh <source root> <c++ compiler> <moc> <Qt Core's include folders, ;-separated>
set -uo pipefail
# The moc cache stands down when the compiler cache is switched off; the test sets that itself where it wants it.
unset CCACHE_DISABLE
src=$1
cxx=$2
moc=$3
qt_includes=()
IFS=';' read -ra dirs <<<"$4"
for d in "${dirs[@]}"; do qt_includes+=("-I$d"); done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: \"$2\", wanted \"$3\""
    failures=$((failures + 1))
  fi
}

for c in one/talvex second-checkout/talvex; do
  mkdir -p "$work/$c/build"
  printf '#define GREETING "ola"\n' >"$work/$c/dep.h"
  printf '#include "dep.h"\n#include <vector>\ninline const char *greeting() { return GREETING; }\n' \
    >"$work/$c/pch.h"
  printf '#include <QObject>\n#include "sinal.h"\nclass Aviso : public QObject {\n  Q_OBJECT\n signals:\n' \
    >"$work/$c/aviso.h"
  printf '  void SIGNAL_NAME();\n};\n' >>"$work/$c/aviso.h"
  printf '#define SIGNAL_NAME mudou\n' >"$work/$c/sinal.h"
done

# pch <checkout> [extra option]: compiles the checkout's header, prints its checksum.
pch() {
  local c=$work/$1
  (cd "$c/build" && bash "$src/cmake/pch_compile.sh" "$c" "$c/build" -- "$cxx" -std=c++20 ${2:+"$2"} \
    -ffile-prefix-map="$c/=" -I"$c" -x c++-header -MD -MF pch.d -o "$c/build/pch.h.gch" -c "$c/pch.h") &&
    cat "$c/build/pch.h.gch.sum"
}
a=$(pch one/talvex)
b=$(pch second-checkout/talvex)
check "the header's checksum is the same in another checkout" "$b" "$a"
check "a checksum is written" "${#a}" 67
# clang's header as CMake makes it: the action is an -Xclang option, and the checksum must still come from the
# preprocessed text, not from the header's bytes (which name the checkout).
if "$cxx" --version 2>/dev/null | grep -q clang; then
  pchc() {
    local c=$work/$1
    : >"$c/build/pch.cxx"
    (cd "$c/build" && bash "$src/cmake/pch_compile.sh" "$c" "$c/build" -- "$cxx" -std=c++20 -ffile-prefix-map="$c/=" \
      -I"$c" -Xclang -emit-pch -Xclang -include -Xclang "$c/pch.h" -x c++-header -MD -MF pch.d \
      -o "$c/build/pch.h.pch" -c "$c/build/pch.cxx") && cat "$c/build/pch.h.pch.sum"
  }
  check "clang's header has the same checksum in another checkout" "$(pchc second-checkout/talvex)" \
    "$(pchc one/talvex)"
fi
sed -i 's/ola/oi/' "$work/second-checkout/talvex/dep.h"
check "a header it includes changes it" "$(pch second-checkout/talvex | grep -c "$a")" 0
check "an option changes it" "$(pch one/talvex -DEXTRA | grep -c "$a")" 0
printf 'int broken(\n' >"$work/one/talvex/pch.h"
pch one/talvex >/dev/null 2>&1
check "a header that does not compile fails and leaves no checksum" \
  "$?:$(ls "$work/one/talvex/build/pch.h.gch.sum" 2>/dev/null)" "1:"

# moc through the cache, counting the runs of moc itself.
printf '#!/bin/sh\necho run >>"%s/runs"\nexec "%s" "$@"\n' "$work" "$moc" >"$work/moc"
chmod +x "$work/moc"
runs() { cat "$work/runs" 2>/dev/null | wc -l; }
mocc() {
  local c=$work/$1
  (cd "$c/build" && TALVEX_MOC_CACHE=$work/cache python3 "$src/cmake/moc_cache.py" "$c" "$c/build" "$work/moc" \
    -I"$c" "${qt_includes[@]}" --output-dep-file \
    -o "$c/build/moc_aviso.cpp" "$c/aviso.h")
}
mocc one/talvex
check "a first run runs moc" "$(runs)" 1
mocc second-checkout/talvex
check "another checkout takes the output from the cache" "$(runs)" 1
check "with the same text" "$(diff "$work/one/talvex/build/moc_aviso.cpp" \
  "$work/second-checkout/talvex/build/moc_aviso.cpp" && echo same)" same
check "and its own paths in the dependency file" \
  "$(grep -c "$work/second-checkout/talvex/aviso.h" "$work/second-checkout/talvex/build/moc_aviso.cpp.d")" 1
check "moc read the macro's header" "$(grep -q "mudou" "$work/second-checkout/talvex/build/moc_aviso.cpp" && echo yes)" yes
sed -i 's/mudou/alterou/' "$work/second-checkout/talvex/sinal.h"
mocc second-checkout/talvex
check "a changed header it includes runs moc again" "$(runs)" 2
check "and the output follows it" \
  "$(grep -c "mudou" "$work/second-checkout/talvex/build/moc_aviso.cpp"):$(grep -q "alterou" \
    "$work/second-checkout/talvex/build/moc_aviso.cpp" && echo yes)" 0:yes
CCACHE_DISABLE=1 mocc one/talvex
check "without the compiler cache moc always runs" "$(runs)" 3

[ "$failures" = 0 ]

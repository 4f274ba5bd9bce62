#!/usr/bin/env bash
# The folder rule check on copies of the tree: it passes on the tree as it is and fails, naming the file, on
# each kind of planted breach.
#   check_layers_test.sh <source root>
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The tree is copied once; each case starts from hard links to that copy. Every breach is planted by writing
# a new file (sed -i, printf >), so the copy itself never changes.
mkdir "$work/pristine"
for d in "$src"/*/; do
  case $(basename "$d") in build* | tests | benchmarks | resources | db | scripts | cmake) continue ;; esac
  cp -r "$d" "$work/pristine/"
done
fresh() {
  rm -rf "$work/tree" && cp -al "$work/pristine" "$work/tree"
}
first_source() { find "$work/tree/$1" -maxdepth 1 -name '*.cpp' | sort | head -1; }
plant() { sed -i "1i $2" "$1"; }

# expect <name> <exit code> [text the report must hold]
expect() {
  local out rc
  out=$(python3 "$src/scripts/check-layers" --root "$work/tree" 2>&1)
  rc=$?
  if [ "$rc" != "$2" ] || { [ $# -gt 2 ] && ! grep -qF -- "$3" <<<"$out"; }; then
    echo "FAIL $1: exit $rc, wanted $2${3:+ with \"$3\"}"
    echo "$out" | head -5
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

fresh
expect "the tree keeps the rule" 0

fresh
f=$(first_source platform/base)
plant "$f" '#include "data/tdm.h"'
expect "a lower folder includes a higher one" 1 "${f#$work/tree/}: includes data/tdm.h: platform/base may not include data"

fresh
f=$(first_source fiscal/dfe)
plant "$f" '#include "print/print_base_report.h"'
expect "an include named from beside the file" 1 "fiscal/dfe may not include fiscal/dfe/print"

fresh
f=$(first_source fiscal/nfe)
plant "$f" '#include <QDialog>'
expect "a headless folder includes Widgets" 1 "${f#$work/tree/}: pulls Qt Widgets into fiscal/nfe (<QDialog>)"

fresh
printf '#pragma once\n#include <QPrintPreviewDialog>\n' >"$work/tree/platform/report/planted.h"
f=$(first_source components)
plant "$f" '#include "platform/report/planted.h"'
expect "Widgets through an allowed header" 1 \
  "pulls Qt Widgets into components (platform/report/planted.h -> <QPrintPreviewDialog>)"

fresh
sed -i 's/DEPS talvex_fiscal_dfe/DEPS talvex_fiscal_dfe talvex_data/' "$work/tree/fiscal/nfe/CMakeLists.txt"
expect "a library links a higher one" 1 "talvex_fiscal_nfe -> talvex_data: fiscal/nfe may not depend on data"

fresh
sed -i 's/talvex_library(fiscal\/nfe /talvex_library(fiscal\/nfe WIDGETS /' "$work/tree/fiscal/nfe/CMakeLists.txt"
expect "a headless library links Widgets" 1 "talvex_fiscal_nfe -> Qt6::Widgets: fiscal/nfe may not use Qt Widgets"

fresh
sed -i 's/talvex_library(data DEPS /talvex_library(data DEPS talvex_fiscal_nfe_print /' "$work/tree/data/CMakeLists.txt"
expect "Widgets reached through the links of an allowed library" 1 \
  "talvex_data -> talvex_fiscal_nfe_print -> talvex_platform_ui -> Qt6::Widgets: data may not use Qt Widgets"

fresh
sed -i 's/talvex_library(bankslip SUBDIRS banks DEPS /talvex_library(bankslip SUBDIRS banks DEPS talvex_fiscal_dfe /' \
  "$work/tree/bankslip/CMakeLists.txt"
expect "a library reached through another's links" 1 \
  "talvex_bankslip_print -> talvex_bankslip -> talvex_fiscal_dfe: bankslip/print may not depend on fiscal/dfe"

fresh
mkdir "$work/tree/novapasta"
echo 'talvex_library(novapasta DEPS talvex_platform_base)' >"$work/tree/novapasta/CMakeLists.txt"
expect "a library without a row" 1 "library novapasta has no row"

# The architecture page's folder table says what the rule says.
fresh
sed 's/^| `data` | `platform\/base`/| `data` | `fiscal\/nfe`, `platform\/base`/' "$src/docs/arquitetura.md" >"$work/page.md"
mv "$work/page.md" "$work/tree/docs/arquitetura.md"
expect "the page allows a folder the rule does not" 1 "folder data: the page says fiscal/nfe and lacks nothing"

fresh
grep -v '^| `transport`' "$src/docs/arquitetura.md" >"$work/page.md"
mv "$work/page.md" "$work/tree/docs/arquitetura.md"
expect "the page leaves a folder out" 1 "folder transport is missing from the folder table"

fresh
sed 's/^\(| `registers` |.*\)| yes |$/\1| no |/' "$src/docs/arquitetura.md" >"$work/page.md"
mv "$work/page.md" "$work/tree/docs/arquitetura.md"
expect "the page denies Widgets to a screen folder" 1 "folder registers: the page says Qt Widgets no"

[ "$failures" = 0 ]

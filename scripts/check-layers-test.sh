#!/usr/bin/env bash
# check-layers.sh on a small tree of layers that holds one include of each
# kind it must refuse, beside includes it must let pass: it fails, naming
# exactly the refused ones.
set -euo pipefail
check=$(cd "$(dirname "$0")" && pwd)/check-layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/common/{text,files,desktop,windows} "$tree/rename/src"
include() {
  local file=$tree/common/$1 header
  : >"$file"
  for header in "${@:2}"; do printf '#include "%s"\n' "$header" >>"$file"; done
}
include text/name.h
include files/list.h name.h ../text/name.h
include desktop/icon.h
include windows/file_list.h list.h ../files/list.h icon.h
: >"$tree/rename/src/window.h"
include text/up_by_name.cpp list.h
include files/up_by_path.cpp ../windows/file_list.h
include files/up_by_folder.cpp windows/file_list.h
include desktop/out_of_the_layers.cpp ../../rename/src/window.h
expected="desktop/out_of_the_layers.cpp includes ../../rename/src/window.h from outside, which is not a layer desktop may use
files/up_by_folder.cpp includes windows/file_list.h of the layer windows, which files may not use
files/up_by_path.cpp includes ../windows/file_list.h of the layer windows, which files may not use
text/up_by_name.cpp includes list.h of the layer files, which text may not use"
status=0
found=$("$check" "$tree/common" | sort) || status=$?
if [ "$status" -ne 1 ] || [ "$found" != "$expected" ]; then
  printf 'check-layers.sh exited with %s and said:\n%s\nexpected exit 1 and:\n%s\n' "$status" "$found" "$expected"
  exit 1
fi

#!/usr/bin/env bash
# Fails when a file of the shared layers includes a header of a layer it may
# not use, or a header outside the layers: the layers are built on one
# another in one direction only.
#   check-layers.sh COMMON_FOLDER
set -euo pipefail
cd "$1"
root=$(pwd -P)
declare -A may_use=(
  [text]="text"
  [files]="text files"
  [desktop]="desktop"
  [windows]="text files desktop windows"
)
declare -A layer_of
for layer in "${!may_use[@]}"; do
  for header in "$layer"/*.h; do layer_of[$(basename "$header")]=$layer; done
done

# Sets `used` to the folder below COMMON_FOLDER that holds what `file`
# reaches as `header`, "outside" for a file beyond it. A plain name is found
# through the layers' include folders; a name with a folder part
# ("../windows/x.h") from the including file's folder or from COMMON_FOLDER,
# as the compiler finds it, and by its base name where it names no file here.
find_included() {
  local file=$1 header=$2 base target
  used=${layer_of[${header##*/}]:-}
  [[ $header == */* ]] || return 0
  for base in "${file%/*}" .; do
    [ -e "$base/$header" ] || continue
    target=$(realpath "$base/$header")
    if [[ $target == "$root"/*/* ]]; then
      target=${target#"$root"/}
      used=${target%%/*}
    else
      used=outside
    fi
    return 0
  done
}

status=0
for layer in "${!may_use[@]}"; do
  for file in "$layer"/*.h "$layer"/*.cpp; do
    [ -e "$file" ] || continue
    while read -r header; do
      find_included "$file" "$header"
      if [ -n "$used" ] && [[ " ${may_use[$layer]} " != *" $used "* ]]; then
        if [ -n "${may_use[$used]:-}" ]; then
          echo "$file includes $header of the layer $used, which $layer may not use"
        else
          echo "$file includes $header from $used, which is not a layer $layer may use"
        fi
        status=1
      fi
    done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
  done
done
exit $status

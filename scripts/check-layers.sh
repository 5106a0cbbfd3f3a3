#!/usr/bin/env bash
# Fails when a file of the shared layers includes a header of a layer it may
# not use: the layers are built on one another in one direction only.
#   check-layers.sh COMMON_FOLDER
set -euo pipefail
cd "$1"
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
status=0
for layer in "${!may_use[@]}"; do
  for file in "$layer"/*.h "$layer"/*.cpp; do
    while read -r header; do
      used=${layer_of[$header]:-}
      if [ -n "$used" ] && [[ " ${may_use[$layer]} " != *" $used "* ]]; then
        echo "$file includes $header of the layer $used, which $layer may not use"
        status=1
      fi
    done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
  done
done
exit $status

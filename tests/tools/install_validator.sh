#!/usr/bin/env bash
# Installs the Khronos glTF validator from the npm registry into DIR (an npm prefix in the build
# tree, never committed), once: a later run finds it there and does nothing.
#   install_validator.sh DIR
set -euo pipefail
dir=$1
version=2.0.0-dev.3.10
package="$dir/node_modules/gltf-validator/package.json"
if [ -f "$package" ] && grep -q "\"version\": \"$version\"" "$package"; then
  echo "gltf-validator $version is installed in $dir"
  exit 0
fi
mkdir -p "$dir"
npm install --prefix "$dir" --no-audit --no-fund --loglevel=error "gltf-validator@$version"
grep -q "\"version\": \"$version\"" "$package"
echo "installed gltf-validator $version in $dir"

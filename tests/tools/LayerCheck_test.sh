#!/usr/bin/env bash
# The layer check on small trees of its own: a tree that keeps to the table
# passes, and every forbidden include, in each form an include can take, is
# reported by file and line.
set -euo pipefail
check="$(dirname "$0")/../../tools/layers/check_layers.py"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
put() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" >"$tree/$1"; }

# Allowed: downwards, within a layer, beside the including file, from the
# tools onto the layers they stand on, and system headers anywhere.
put platform/Clock.h '#pragma once' '#include <cstdint>'
put core/CObject.h '#pragma once' '#include "platform/Clock.h"'
put world/CWorld.cpp '#include "world/CWorld.h"' '#include "effects/CWater.h"' '#include "core/CCamera.h"'
put scenery/CFir.cpp '#include "core/CCamera.h"' '#include "scenery/CFir.h"' '#include <GL/gl.h>'
put entities/CPlayer.cpp '#include "effects/CFire.h"' '#include <scenery/CTerrain.h>' '#include "../core/Vector3.h"'
put effects/CWonder.cpp '#include "core/CWonderTrigger.h"' '#include "CCgLoad.h"'
put core/CCamera.h '#pragma once' '#include "core/Vector3.h"'
put app/CEngine.h '#pragma once' '#include "world/CWorld.h"' '#include "core/CCamera.h"'
put tools/assetgen/formats/Image.h '#pragma once' '#include "core/LevelFacts.h"'
put tools/assetgen/main.cpp '#include "assetgen/formats/Image.h"' '#include <vector>'
put tools/bench/KindTable.h '#pragma once' '#include "app/CEngine.h"'
out="$(python3 "$check" "$tree")" || fail "a tree that keeps to the table fails: $out"

# Forbidden edges, each with the line the check must name: quoted, angled,
# relative to the including file (to a file that is there and to one that is
# not, from the start or through a sub-folder), with spaces about the hash or
# none before the name, and from the tools.
put scenery/CPool.cpp '#include "scenery/CPool.h"' '#include "app/CGlompEngine.h"'
put core/CNode.cpp '#include "core/CNode.h"' '' '#include <world/CWorld.h>'
put effects/CFire.cpp '#include "effects/CFire.h"' '#include "../entities/CPlayer.h"'
put entities/CChicken.cpp '#include "./../world/deep/../CWorld.h"'
put core/CCamera.h '#pragma once' '#include "deep/../../app/CEngine.h"'
put audio/CSoundAudio.cpp '  #  include "resources/CTexture.h"'
put platform/Random.cpp '#include<core/Vector3.h>'
put tools/assetgen/pictures/Ground.cpp '#include "assetgen/formats/Image.h"' '#include "scenery/CTerrain.h"'
put tools/assetgen/creatures/Rig.cpp '#include "bench/KindTable.h"'
set +e
out="$(python3 "$check" "$tree")"
status=$?
set -e
[[ $status -ne 0 ]] || fail "forbidden includes pass: $out"
expected=(
  'scenery/CPool.cpp:2: scenery may not include app/CGlompEngine.h (app)'
  'core/CNode.cpp:3: core may not include world/CWorld.h (world)'
  'effects/CFire.cpp:2: effects may not include entities/CPlayer.h (entities)'
  'entities/CChicken.cpp:1: entities may not include world/CWorld.h (world)'
  'core/CCamera.h:2: core may not include app/CEngine.h (app)'
  'audio/CSoundAudio.cpp:1: audio may not include resources/CTexture.h (resources)'
  'platform/Random.cpp:1: platform may not include core/Vector3.h (core)'
  'tools/assetgen/pictures/Ground.cpp:2: assetgen may not include scenery/CTerrain.h (scenery)'
  'tools/assetgen/creatures/Rig.cpp:1: assetgen may not include tools/bench/KindTable.h (bench)'
)
for line in "${expected[@]}"; do
  grep -qxF "$line" <<<"$out" || fail "not reported: $line; got: $out"
done
[[ "$(grep -c 'may not include' <<<"$out")" -eq "${#expected[@]}" ]] ||
  fail "reports other than the ${#expected[@]} faults: $out"

# Sub-folders belong to the layer of their folder.
rm -rf "$tree"/*
put world/deep/CThing.cpp '#include "app/CEngine.h"'
set +e
out="$(python3 "$check" "$tree")"
status=$?
set -e
[[ $status -ne 0 ]] && grep -qxF 'world/deep/CThing.cpp:1: world may not include app/CEngine.h (app)' <<<"$out" ||
  fail "a sub-folder of the world is not checked: $out"
echo "PASS: the layer check passes the allowed edges and names every forbidden one"

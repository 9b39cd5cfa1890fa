#!/usr/bin/env bash
# The layer check on small trees of its own: a tree that keeps to the table
# passes, and every forbidden include is reported by file and line.
set -euo pipefail
check="$(dirname "$0")/../../tools/layers/check_layers.py"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
put() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" >"$tree/$1"; }

# Allowed: downwards, within a layer, the camera header from the scenery up,
# the particles from the creatures, and system headers anywhere.
put platform/Clock.h '#pragma once' '#include <cstdint>'
put scene/CObject.h '#pragma once' '#include "platform/Clock.h"'
put scene/world/CWorld.cpp '#include "scene/world/CWorld.h"' '#include "effects/CWater.h"' '#include "app/CCamera.h"'
put scenery/CFir.cpp '#include "app/CCamera.h"' '#include "scenery/CFir.h"' '#include <GL/gl.h>'
put entities/CPlayer.cpp '#include "effects/CFire.h"' '#include "scenery/CTerrain.h"'
put effects/CWonder.cpp '#include "entities/CPlayer.h"' '#include "effects/CCgLoad.h"'
put app/CCamera.h '#pragma once' '#include "scene/Vector3.h"'
put app/CEngine.cpp '#include "scene/world/CWorld.h"' '#include "app/CCamera.h"'
out="$(python3 "$check" "$tree")" || fail "a tree that keeps to the table fails: $out"

# Forbidden edges, each with the line the check must name.
put scenery/CPool.cpp '#include "scenery/CPool.h"' '#include "app/CGlompEngine.h"'
put scene/CNode.cpp '#include "scene/CNode.h"' '' '#include "scene/world/CWorld.h"'
put effects/CFire.cpp '#include "effects/CFire.h"' '#include "effects/CWater.h"'
put entities/CChicken.cpp '#include "effects/CWonder.h"'
put app/CCamera.h '#pragma once' '#include "app/CWindow.h"'
put audio/CSoundAudio.cpp '  #  include "resources/CTexture.h"'
put platform/Random.cpp '#include "scene/Vector3.h"'
set +e
out="$(python3 "$check" "$tree")"
status=$?
set -e
[[ $status -ne 0 ]] || fail "forbidden includes pass: $out"
for expected in \
  'scenery/CPool.cpp:2: scenery may not include app/CGlompEngine.h (app)' \
  'scene/CNode.cpp:3: core may not include scene/world/CWorld.h (world)' \
  'effects/CFire.cpp:2: particles may not include effects/CWater.h (effects)' \
  'entities/CChicken.cpp:1: entities may not include effects/CWonder.h (effects)' \
  'app/CCamera.h:2: camera may not include app/CWindow.h (app)' \
  'audio/CSoundAudio.cpp:1: audio may not include resources/CTexture.h (resources)' \
  'platform/Random.cpp:1: platform may not include scene/Vector3.h (core)'; do
  grep -qxF "$expected" <<<"$out" || fail "not reported: $expected; got: $out"
done
[[ "$(grep -c 'may not include' <<<"$out")" -eq 7 ]] || fail "reports other than the seven faults: $out"

# Sub-folders belong to the layer of their folder.
rm -rf "$tree"/*
put scene/world/deep/CThing.cpp '#include "app/CEngine.h"'
set +e
out="$(python3 "$check" "$tree")"
status=$?
set -e
[[ $status -ne 0 ]] && grep -qxF 'scene/world/deep/CThing.cpp:1: world may not include app/CEngine.h (app)' <<<"$out" ||
  fail "a sub-folder of the world is not checked: $out"
echo "PASS: the layer check passes the allowed edges and names every forbidden one"

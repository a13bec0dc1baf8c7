#!/usr/bin/env bash
# Runs each sample project's demo.scr through the host program (called by
# ./qn demo). The suite's plug-ins that the build has made are loaded in the
# order they depend on each other; a library that is not a plug-in (it has no
# acrxEntryPoint) is left out.
set -euo pipefail
ROOT="$1"
BIN="$ROOT/build/release/bin"
HOST="$BIN/qnhost"
if [ ! -x "$HOST" ]; then
  echo "demo: the host program qnhost is not built (run ./qn build)" >&2
  exit 1
fi
shopt -s nullglob
scripts=("$ROOT"/Samples/*/demo.scr)
if [ ${#scripts[@]} -eq 0 ]; then
  echo "demo: no sample project yet" >&2
  exit 1
fi

PLUGINS=(FaultPost PanelCore RuleBook DrawingStore PartOps QuantCore SolidForge Bricklayer
         TallyFeeds BendViewer ShapeCalc SqlBridge)
load=()
for name in "${PLUGINS[@]}"; do
  lib="$BIN/lib$name.so"
  [ -f "$lib" ] || continue
  if nm -D --defined-only "$lib" 2>/dev/null | grep -qw acrxEntryPoint; then
    load+=(--load "$lib")
  fi
done

DATA="${QN_HOME:-$ROOT/Install}"
status=0
for s in "${scripts[@]}"; do
  proj="$(dirname "$s")"
  echo "== $(basename "$proj")"
  "$HOST" --data "$DATA" --project "$proj" "${load[@]}" --script "$s" || status=$?
done
exit $status

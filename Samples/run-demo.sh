#!/usr/bin/env bash
# Runs each sample project's demo.scr through the host program (called by
# ./qn demo). The suite's plug-ins that the build has made are loaded in the
# order they depend on each other, with the component operations of the
# drawn families (DrawKindOps) after PartOps; a library that is not a
# plug-in (it has no acrxEntryPoint) is left out.
#
# Each demo runs on a fresh copy of its sample in build/release/demo/<name>,
# so the committed project stays as MakeHouse made it; the rows the demo
# writes are in that copy's project.qndb.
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

# The quantities are SolidForge's; the test rules plug-in is the tests' own
# and is not loaded here.
PLUGINS=(FaultPost PanelCore RuleBook DrawingStore PartOps DrawKindOps QuantCore SolidForge Bricklayer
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
  sample="$(dirname "$s")"
  name="$(basename "$sample")"
  proj="$ROOT/build/release/demo/$name"
  echo "== $name ($proj)"
  rm -rf "$proj"
  mkdir -p "$(dirname "$proj")"
  cp -r "$sample" "$proj"
  "$HOST" --data "$DATA" --project "$proj" "${load[@]}" --script "$proj/demo.scr" || status=$?
done
exit $status

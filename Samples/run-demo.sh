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
#
# QN_DEMO_BIN (the build's bin folder, default build/release/bin),
# QN_DEMO_DIR (where the copies go, default build/release/demo) and
# QN_DEMO_SAMPLES (the samples to run, by folder name, default all) let the
# tests run the demo on their own build.
set -euo pipefail
ROOT="$1"
BIN="${QN_DEMO_BIN:-$ROOT/build/release/bin}"
DEMO_DIR="${QN_DEMO_DIR:-$ROOT/build/release/demo}"
HOST="$BIN/qnhost"
if [ ! -x "$HOST" ]; then
  echo "demo: the host program qnhost is not built (run ./qn build)" >&2
  exit 1
fi
shopt -s nullglob
scripts=()
if [ -n "${QN_DEMO_SAMPLES:-}" ]; then
  for n in $QN_DEMO_SAMPLES; do scripts+=("$ROOT/Samples/$n/demo.scr"); done
else
  scripts=("$ROOT"/Samples/*/demo.scr)
fi
if [ ${#scripts[@]} -eq 0 ]; then
  echo "demo: no sample project yet" >&2
  exit 1
fi

# The quantities are SolidForge's; the test rules plug-in is the tests' own
# and is not loaded here. The list is Samples/demo-plugins.txt.
load=()
while read -r name; do
  case "$name" in ''|'#'*) continue ;; esac
  lib="$BIN/lib$name.so"
  [ -f "$lib" ] || continue
  if nm -D --defined-only "$lib" 2>/dev/null | grep -qw acrxEntryPoint; then
    load+=(--load "$lib")
  fi
done < "$ROOT/Samples/demo-plugins.txt"

DATA="${QN_HOME:-$ROOT/Install}"
status=0
for s in "${scripts[@]}"; do
  sample="$(dirname "$s")"
  name="$(basename "$sample")"
  proj="$DEMO_DIR/$name"
  echo "== $name ($proj)"
  rm -rf "$proj"
  mkdir -p "$(dirname "$proj")"
  cp -r "$sample" "$proj"
  "$HOST" --data "$DATA" --project "$proj" "${load[@]}" --script "$proj/demo.scr" || status=$?
  # What the demo wrote beside its project copy.
  for out in bill.csv bill.html building-3d.png; do
    if [ -f "$proj/$out" ]; then echo "demo $name: wrote $proj/$out"; fi
  done
done
exit $status

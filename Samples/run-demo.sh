#!/usr/bin/env bash
# Runs the sample project through the host program (called by ./qn demo).
set -euo pipefail
ROOT="$1"
HOST="$ROOT/build/release/bin/qnhost"
if [ ! -x "$HOST" ]; then
  echo "demo: the host program qnhost is not part of this build yet" >&2
  exit 1
fi
shopt -s nullglob
scripts=("$ROOT"/Samples/*/demo.scr)
if [ ${#scripts[@]} -eq 0 ]; then
  echo "demo: no sample project yet" >&2
  exit 1
fi
for s in "${scripts[@]}"; do
  proj="$(dirname "$s")"
  echo "== $(basename "$proj")"
  QN_HOME="${QN_HOME:-$ROOT/Install}" "$HOST" --data "${QN_HOME:-$ROOT/Install}" --project "$proj" --script "$s"
done

#!/usr/bin/env bash
# Fails when a source file includes a header from a folder above its own.
# One table: the rank of each folder. A file may include headers of its own folder and
# of folders of a lower rank; folders of the same rank (the feature folders; login and
# files) may not include each other. Generated schema headers (no folder) are free.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A RANK=(
  [platform]=0 [schema]=0 [res]=0
  [net]=1
  [app]=2
  [ui]=3
  [security]=4
  [frame]=5
  [login]=6 [files]=6
  [ledger]=7 [market]=7 [banking]=7 [social]=7
  [main]=8 [tools]=8
)

# The folder a source path belongs to ("" for paths outside the layered tree).
folder_of() {
  case "$1" in
    platform/*) echo platform ;;
    client/*/*) local rest=${1#client/}; echo "${rest%%/*}" ;;
    client/*) echo main ;;
    tools/*) echo tools ;;
    updater/*) echo updater ;;
    *) echo "" ;;
  esac
}

status=0
re='^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
while IFS= read -r line; do
  [[ "$line" =~ $re ]] || continue
  file=${BASH_REMATCH[1]} inc=${BASH_REMATCH[2]}
  [[ "$inc" == */* ]] || continue
  from=$(folder_of "$file")
  [[ -z "$from" ]] && continue
  to=${inc%%/*}
  [[ -n "${RANK[$to]:-}" ]] || continue
  if [[ "$from" == updater ]]; then
    # The updater shares only the platform's text encodings with the client.
    [[ "$inc" == platform/text/* ]] && continue
    echo "$file: includes $inc (the updater may use platform/text only)"; status=1; continue
  fi
  [[ "$to" == "$from" ]] && continue
  if (( RANK[$to] >= RANK[$from] )); then
    echo "$file: includes $inc ($to is not below $from)"; status=1
  fi
done < <(git ls-files -z --cached --others --exclude-standard -- 'client/*.h' 'client/*.cpp' 'platform/*.h' \
           'platform/*.cpp' 'tools/*.h' 'tools/*.cpp' 'updater/*.h' 'updater/*.cpp' |
         xargs -0 grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true)

if (( status )); then
  echo "check-layers: includes point up (see DESIGN.md, Layout)" >&2
else
  echo "check-layers: all includes point down"
fi
exit $status

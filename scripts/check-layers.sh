#!/usr/bin/env bash
# Fails when a source file includes a header from a folder above its own.
# One table: the rank of each folder. A file may include headers of its own folder and
# of folders of a lower rank; folders of the same rank (the feature folders; login and
# files) may not include each other. Generated schema headers (no folder) are free.
# Within a client folder, a subfolder holds one sub-area's library (client/market/transfer):
# its files may include their own sub-area, the folder's root files and lower folders, and
# a sibling sub-area only as listed in SIBLINGS. The folder's root files may include any of
# its sub-areas.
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

# The sibling sub-areas a sub-area may include: exactly those whose library its library
# links (DEPS in its CMakeLists.txt, checked below). An entry that no include uses fails too.
declare -A SIBLINGS=(
  [market/financing]="invest"                  # qvmarket_financing DEPS qvmarket_invest
  [market/incoming]="calculators transfer"     # qvmarket_incoming DEPS qvmarket_transfer qvmarket_calc
  [market/sellside]="calculators financing incoming invest transfer"
                                               # qvmarket_sellside DEPS qvmarket_financing qvmarket_invest
                                               # qvmarket_incoming qvmarket_transfer qvmarket_calc
  [market/transfer]="calculators"              # qvmarket_transfer DEPS qvmarket_calc
  [ledger/expiry]="holdings"                   # qvledger_expiry DEPS qvledger_holdings
  [ledger/holdings]="confirm"                  # qvledger_holdings DEPS qvledger_confirm
  [ledger/offsets]="confirm"                   # qvledger_offsets DEPS qvledger_confirm
  [ledger/transfers]="holdings"                # qvledger_transfers DEPS qvledger_holdings
  [banking/cards]="photo"                      # qvbanking_cards links qvbanking_photo
  [banking/customers]="cards"                  # qvbanking_customers DEPS qvbanking_cards
)

# Sets `from` to the folder a source path belongs to ("" for paths outside the layered
# tree). It runs for every include line, so it sets a variable rather than printing: a
# command substitution would start a process per line.
folder_of() {
  case "$1" in
    platform/*) from=platform ;;
    client/*/*) from=${1#client/}; from=${from%%/*} ;;
    client/*) from=main ;;
    tools/*) from=tools ;;
    updater/*) from=updater ;;
    *) from="" ;;
  esac
}

status=0
# Each listed sibling must be a library the sub-area's CMakeLists.txt links.
for key in "${!SIBLINGS[@]}"; do
  area=${key%%/*}
  for sib in ${SIBLINGS[$key]}; do
    libs=$(sed -nE 's/^[[:space:]]*qv_client_library\(([A-Za-z0-9_]+).*/\1/p' "client/$area/$sib/CMakeLists.txt" 2>/dev/null || true)
    linked=0
    for lib in $libs; do
      grep -qwE "$lib" "client/$key/CMakeLists.txt" 2>/dev/null && linked=1
    done
    if (( ! linked )); then
      echo "SIBLINGS[$key] lists $sib, but client/$key/CMakeLists.txt does not link its library"; status=1
    fi
  done
done

declare -A USED=()
re='^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
# Only includes that name a folder are read: a generated schema header names none.
while IFS= read -r line; do
  [[ "$line" =~ $re ]] || continue
  file=${BASH_REMATCH[1]} inc=${BASH_REMATCH[2]}
  folder_of "$file"
  [[ -z "$from" ]] && continue
  to=${inc%%/*}
  [[ -n "${RANK[$to]:-}" ]] || continue
  if [[ "$from" == updater ]]; then
    # The updater shares only the platform's text encodings with the client.
    [[ "$inc" == platform/text/* ]] && continue
    echo "$file: includes $inc (the updater may use platform/text only)"; status=1; continue
  fi
  if [[ "$to" == "$from" ]]; then
    # Sub-areas: client/<folder>/<sub>/<file> including <folder>/<other>/<file>.
    rest=${file#client/$from/}
    inc_rest=${inc#"$to"/}
    if [[ "$file" == client/* && "$rest" == */* && "$inc_rest" == */* ]]; then
      sub=${rest%%/*} other=${inc_rest%%/*}
      if [[ "$other" != "$sub" ]]; then
        if [[ " ${SIBLINGS[$from/$sub]:-} " == *" $other "* ]]; then
          USED[$from/$sub/$other]=1
        else
          echo "$file: includes $inc (sibling sub-area $from/$other, not in SIBLINGS[$from/$sub])"; status=1
        fi
      fi
    fi
    continue
  fi
  if (( RANK[$to] >= RANK[$from] )); then
    echo "$file: includes $inc ($to is not below $from)"; status=1
  fi
done < <(git ls-files -z --cached --others --exclude-standard -- 'client/*.h' 'client/*.cpp' 'platform/*.h' \
           'platform/*.cpp' 'tools/*.h' 'tools/*.cpp' 'updater/*.h' 'updater/*.cpp' |
         xargs -0 grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' || true)

for key in "${!SIBLINGS[@]}"; do
  for sib in ${SIBLINGS[$key]}; do
    [[ -n "${USED[$key/$sib]:-}" ]] || { echo "SIBLINGS[$key] lists $sib, but no file of client/$key includes it"; status=1; }
  done
done

if (( status )); then
  echo "check-layers: includes point up or to a sibling sub-area not listed in SIBLINGS (see DESIGN.md, Layout)" >&2
else
  echo "check-layers: all includes point down"
fi
exit $status

#!/usr/bin/env bash
# kermela-invoke end to end: JSON answer on stdout with exit 0, error text on stderr with exit 1.
# Run through scripts/test-env, so HOME and the XDG folders are a fresh temporary folder.
set -uo pipefail
invoke=$1
failures=0
check() {  # check DESCRIPTION EXPECTED_EXIT EXPECTED_STDOUT EXPECTED_STDERR -- NAME [ARGS]
  local what=$1 want_rc=$2 want_out=$3 want_err=$4; shift 5
  local out err rc
  out=$("$invoke" "$@" 2>"$HOME/.stderr"); rc=$?
  err=$(cat "$HOME/.stderr")
  if [[ $rc != "$want_rc" || $out != "$want_out" || $err != "$want_err" ]]; then
    echo "FAIL: $what"; echo "  exit $rc (want $want_rc)"; echo "  stdout: $out"; echo "  want:   $want_out"
    echo "  stderr: $err"; echo "  want:   $want_err"
    failures=$((failures + 1))
  fi
}

vault="$HOME/Documents/orvane/documents"
check "fresh durable space" 0 'null' '' -- lire_espace_durable
check "durable space write" 0 'null' '' -- ecrire_espace_durable '{"contenu":"{\"k\":\"Zoé\"}"}'
check "durable space read back" 0 '"{\"k\":\"Zoé\"}"' '' -- lire_espace_durable '{}'
check "document write" 0 'null' '' -- ecrire_document_coffre '{"sousDossier":"Zoé__d_1","nom":"a.bin","octets":[0,1,255]}'
check "document read" 0 '[0,1,255]' '' -- lire_document_coffre '{"sousDossier":"Zoé__d_1","nom":"a.bin"}'
check "vault path" 0 "\"$vault/Zoé__d_1\"" '' -- chemin_coffre '{"sousDossier":"Zoé__d_1"}'
check "found again" 0 "[\"$vault\"]" '' -- retrouver_coffres
check "bad count" 1 '' "invalid argument 'garderJours' for command 'elaguer_generations': expected a non-negative integer" \
  -- elaguer_generations '{"dossier":"/tmp","prefixe":"p","garderRecentes":1,"garderJours":-1}'
check "unknown command" 1 '' "unknown command 'formater'" -- formater '{}'
check "not JSON" 1 '' "invalid arguments for command 'lire_espace_durable': not valid JSON (incomplete JSON)" -- lire_espace_durable '{'
check "missing folder" 1 '' 'No such file or directory' -- ecrire_fichier "{\"chemin\":\"$HOME/nope/x\",\"octets\":[1]}"

# "-" reads the arguments from standard input, for payloads larger than an argument may be.
big=$(printf '{"contenu":"%*s"}' 300000 '')
out=$(printf '%s' "$big" | "$invoke" ecrire_espace_durable - 2>&1) && [[ $out == null ]] \
  && [[ $(stat -c %s "$XDG_CONFIG_HOME/Kermela - sauvegarde locale/espace-local.json") == 300000 ]] \
  || { echo "FAIL: arguments from standard input ($out)"; failures=$((failures + 1)); }

[[ -f "$vault/Zoé__d_1/a.bin" ]] || { echo "FAIL: document not on disk"; failures=$((failures + 1)); }
[[ $(stat -c %s "$vault/⚠ IMPORTANT - ne pas supprimer.txt") == 425 ]] || { echo "FAIL: read-me size"; failures=$((failures + 1)); }
exit $((failures > 0))

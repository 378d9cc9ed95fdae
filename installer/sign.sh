#!/usr/bin/env bash
# Authenticode-signs Windows programs, DLLs and packages in place (SHA-256), with
# Debian's osslsigncode, from the certificate given to the build:
#   ZENTROVA_SIGN_PFX             the PKCS#12 file (certificate chain and private key)
#   ZENTROVA_SIGN_PASSWORD_FILE   a file holding its password, or
#   ZENTROVA_SIGN_PASSWORD        the password itself (never on a command line)
#   ZENTROVA_SIGN_TIMESTAMP       an RFC 3161 time-stamp server's URL (optional)
# Without ZENTROVA_SIGN_PFX nothing is signed and the script says so; with one, a file
# that cannot be signed fails the script (a release is never half signed).
# Usage: sign.sh FILE...
set -euo pipefail
[ $# -gt 0 ] || exit 0
if [ -z "${ZENTROVA_SIGN_PFX:-}" ]; then
  echo "sign: no certificate (ZENTROVA_SIGN_PFX unset): $# file(s) left unsigned"
  exit 0
fi
[ -r "$ZENTROVA_SIGN_PFX" ] || { echo "sign: cannot read the certificate $ZENTROVA_SIGN_PFX" >&2; exit 1; }
command -v osslsigncode >/dev/null || { echo "sign: osslsigncode is missing (scripts/setup.sh)" >&2; exit 1; }

password() {
  if [ -n "${ZENTROVA_SIGN_PASSWORD_FILE:-}" ]; then
    head -n 1 "$ZENTROVA_SIGN_PASSWORD_FILE" | tr -d '\r\n'
  else
    printf '%s' "${ZENTROVA_SIGN_PASSWORD:-}"
  fi
}
timestamp=()
[ -n "${ZENTROVA_SIGN_TIMESTAMP:-}" ] && timestamp=(-ts "$ZENTROVA_SIGN_TIMESTAMP")

for file in "$@"; do
  signed="$file.signing"
  rm -f "$signed"
  if ! osslsigncode sign -pkcs12 "$ZENTROVA_SIGN_PFX" -readpass <(password) -h sha256 -n "Zentrova" \
         "${timestamp[@]}" -in "$file" -out "$signed" >/dev/null; then
    rm -f "$signed"
    echo "sign: signing $file failed" >&2
    exit 1
  fi
  mv -f "$signed" "$file"
done
echo "sign: signed $# file(s) with $(basename "$ZENTROVA_SIGN_PFX")${timestamp[*]:+, time stamp from $ZENTROVA_SIGN_TIMESTAMP}"

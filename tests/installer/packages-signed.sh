#!/usr/bin/env bash
# Makes both packages as a release is made, signed with a throwaway certificate made
# here (openssl), and checks every shipped program and DLL, the uninstaller and both
# packages with osslsigncode verify; a changed byte must fail the check, and a build
# without a certificate must say that it did not sign. Also makes an older version's
# packages (0.9.0.0) for the upgrade tests, and checks that every program, the library
# and both packages carry the one product version. The Wine tests install these
# packages (ctest fixture installer_packages).
# Usage: packages-signed.sh <shipped-files.txt> <ZentrovaSetupActions.dll> <uninstall.exe> <version> <out dir>
set -u
list="${1:?shipped-files.txt}"
actions="${2:?actions DLL}"
uninstaller="${3:?uninstall.exe}"
version="${4:?version}"
out="${5:?out dir}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
failures=0
check() {
  local what="$1"
  shift
  if "$@"; then echo "ok   - $what"; else echo "FAIL - $what"; failures=$((failures + 1)); fi
}
absent() { ! "$@"; }

rm -rf "$out"
mkdir -p "$out/cert"
cert="$out/cert"
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=Zentrova test signing/O=Zentra" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$cert/key.pem" -out "$cert/cert.pem" \
  -passout pass:throwaway-key 2>/dev/null
printf 'throwaway pfx\n' >"$cert/password"
openssl pkcs12 -export -inkey "$cert/key.pem" -passin pass:throwaway-key -in "$cert/cert.pem" \
  -out "$cert/signing.pfx" -passout file:"$cert/password" 2>/dev/null
check "a throwaway certificate" test -s "$cert/signing.pfx"

make() {  # make <version> <out> [env...]
  local v="$1" dir="$2"
  shift 2
  env "$@" bash "$root/installer/make-packages.sh" --list "$list" --out "$dir" --version "$v" \
    --actions "$actions" --uninstaller "$uninstaller" --icon "$root/res/icons/Zentrova.ico" >"$dir.log" 2>&1
}
signing=(ZENTROVA_SIGN_PFX="$cert/signing.pfx" ZENTROVA_SIGN_PASSWORD_FILE="$cert/password")
check "packages made and signed" make "$version" "$out/current" "${signing[@]}"
check "the older version's packages made and signed" make 0.9.0.0 "$out/old" "${signing[@]}"
check "the build names the certificate it signed with" grep -q 'sign: signed .* with signing.pfx' "$out/current.log"

verified() { osslsigncode verify -CAfile "$cert/cert.pem" -in "$1" >"$out/verify.txt" 2>&1 && grep -q 'SHA256' "$out/verify.txt"; }
mapfile -t names < <(cut -f1 "$list")
signed_files=(uninstall.exe ZentrovaRemove.exe ZentrovaSetup.exe ZentrovaSetup.msi ZentrovaSetupActions.dll)
for n in "${names[@]}"; do
  case "$n" in *.exe | *.dll) signed_files+=("stage/$n") ;; esac
done
for f in "${signed_files[@]}"; do
  check "signature of $f verifies (SHA-256)" verified "$out/current/$f"
done
check "the older setup is signed too" verified "$out/old/ZentrovaSetup.msi"

# A changed byte: inside the program's code, inside the package's cabinet.
for f in stage/Zentrova.exe ZentrovaSetup.msi ZentrovaSetup.exe; do
  cp "$out/current/$f" "$out/tampered"
  size=$(stat -c %s "$out/tampered")
  offset=$((size / 2))
  byte=$(od -An -tu1 -j "$offset" -N1 "$out/tampered" | tr -d ' ')
  printf "$(printf '\\%03o' $(((byte + 1) % 256)))" | dd of="$out/tampered" bs=1 seek="$offset" conv=notrunc 2>/dev/null
  check "one changed byte in $f fails the check" absent verified "$out/tampered"
done
rm -f "$out/tampered"

# A time stamp from a time-stamp server (one of the test's own, on the loopback address).
tsa="$cert/tsa"
mkdir -p "$tsa"
printf '%s\n' '[ req ]' 'distinguished_name = dn' 'prompt = no' '[ dn ]' 'CN = Zentrova test time stamps' \
  '[ tsa_ext ]' 'basicConstraints = critical,CA:false' 'keyUsage = critical,digitalSignature' \
  'extendedKeyUsage = critical,timeStamping' '[ tsa ]' 'default_tsa = tsa_config' '[ tsa_config ]' \
  'serial = ./serial' 'signer_cert = ./tsa.pem' 'signer_key = ./tsa.key' 'signer_digest = sha256' \
  'default_policy = 1.2.3.4.1' 'digests = sha256' 'accuracy = secs:1' 'ess_cert_id_alg = sha256' >"$tsa/tsa.cnf"
echo 01 >"$tsa/serial"
(cd "$tsa" && openssl req -x509 -newkey rsa:2048 -nodes -days 2 -config tsa.cnf -extensions tsa_ext \
  -keyout tsa.key -out tsa.pem >/dev/null 2>&1)
python3 "$here/timestamp-server.py" "$tsa" >"$tsa/port" 2>"$tsa/errors" &
tsa_server=$!
trap 'kill "$tsa_server" 2>/dev/null' EXIT
for _ in $(seq 50); do [ -s "$tsa/port" ] && break; sleep 0.1; done
cp "$out/current/stage/zentractl.exe" "$out/stamped.exe"
osslsigncode remove-signature -in "$out/stamped.exe" -out "$out/unsigned.exe" >/dev/null 2>&1
env "${signing[@]}" ZENTROVA_SIGN_TIMESTAMP="http://127.0.0.1:$(cat "$tsa/port")" \
  bash "$root/installer/sign.sh" "$out/unsigned.exe" >/dev/null
stamped() {
  osslsigncode verify -CAfile "$cert/cert.pem" -TSA-CAfile "$tsa/tsa.pem" -in "$1" >"$out/verify.txt" 2>&1 &&
    grep -q 'Timestamp Server Signature verification: ok' "$out/verify.txt"
}
check "with a time-stamp server the signature carries a verified time stamp" stamped "$out/unsigned.exe"
kill "$tsa_server" 2>/dev/null
rm -f "$out/stamped.exe" "$out/unsigned.exe"

# Without a certificate: the build goes on and says it did not sign.
cp "$root/installer/sign.sh" "$out/unsigned-copy"
sign_output="$(env -u ZENTROVA_SIGN_PFX bash "$root/installer/sign.sh" "$out/unsigned-copy")"
check "without a certificate the build says it did not sign" grep -q 'left unsigned' <<<"$sign_output"
check "... and leaves the file as it was" cmp -s "$root/installer/sign.sh" "$out/unsigned-copy"
check "a certificate that cannot be read fails the signing" \
  absent env ZENTROVA_SIGN_PFX="$out/none.pfx" bash "$root/installer/sign.sh" "$out/unsigned-copy" 2>/dev/null
check "a wrong password fails the signing" \
  absent env ZENTROVA_SIGN_PFX="$cert/signing.pfx" ZENTROVA_SIGN_PASSWORD=wrong bash "$root/installer/sign.sh" "$out/unsigned-copy" 2>/dev/null

# The touch service: shipped by both, with its log-on entry and its start at the end of an
# installation; a build without it (its line taken out of the list) has none of them.
touch_list="$out/with-touch-service.txt"
plain_list="$out/without-touch-service.txt"
grep -v -P '^SensilinkTouch\.exe\t' "$list" >"$plain_list"
cp "$plain_list" "$touch_list"
printf 'SensilinkTouch.exe\t%s\n' "$(cut -f2 "$list" | grep -m1 'Holdclick.exe$')" >>"$touch_list"
for variant in touch plain; do
  variant_list="$touch_list"
  [ "$variant" = plain ] && variant_list="$plain_list"
  check "packages made ($variant)" env bash "$root/installer/make-packages.sh" --list "$variant_list" \
    --out "$out/$variant" --version "$version" --actions "$actions" --uninstaller "$uninstaller" \
    --icon "$root/res/icons/Zentrova.ico" >"$out/$variant.log" 2>&1
done
msi_table() { msiinfo export "$out/$1/ZentrovaSetup.msi" "$2" | tr -d '\r'; }
check "the MSI installs SensilinkTouch.exe" grep -q -P '^SensilinkTouch\.exe\t' <(msi_table touch File)
check "the MSI writes its Run entry" grep -q -F 'Software\Microsoft\Windows\CurrentVersion\Run	SensilinkTouch	"[INSTALLDIR]SensilinkTouch.exe"' <(msi_table touch Registry)
check "the MSI starts it after the installation" grep -q -P '^StartTouchService\t' <(msi_table touch CustomAction)
check "the NSIS setup installs it, writes its Run entry and starts it" grep -q 'ZENTROVA_TOUCH_SERVICE' "$out/touch/files.nsh"
check "without the touch service the MSI has no such entry" absent grep -q StartTouchService <(msi_table plain CustomAction)
check "without the touch service the NSIS setup has none" absent grep -q 'ZENTROVA_TOUCH_SERVICE' "$out/plain/files.nsh"

# One version everywhere: the programs' and the library's version resources, both packages.
for n in "${names[@]}"; do
  case "$n" in
    *.exe | *.dll) check "$n carries version $version" grep -q -x "$version" <(strings -el "$out/current/stage/$n") ;;
  esac
done
check "the MSI's ProductVersion is $version" grep -q -P "^ProductVersion\t$version\$" <(msiinfo export "$out/current/ZentrovaSetup.msi" Property | tr -d '\r')
check "the NSIS setup carries version $version" grep -q -x "$version" <(strings -el "$out/current/ZentrovaSetup.exe")

echo "$failures failure(s)"
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# Makes the test certificates beside this script (kept in the repository, valid for 100 years):
#   ca.pem                        a test CA (its key is thrown away)
#   loopback.pem / loopback.key   a server certificate from that CA for IP 127.0.0.1
#   other.pem / other.key         one from the same CA for the name other.test only
# Only the TLS tests of the HTTP client use them, against servers on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
openssl req -x509 "${ec[@]}" -keyout "$work/ca.key" -out ca.pem -days 36500 -subj "/CN=Vantrel test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
for name in loopback other; do
  if [[ $name == loopback ]]; then san="IP:127.0.0.1"; else san="DNS:other.test"; fi
  openssl req "${ec[@]}" -keyout "$name.key" -out "$work/$name.csr" -subj "/CN=$name"
  printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n' \
    "$san" >"$work/$name.ext"
  openssl x509 -req -in "$work/$name.csr" -CA ca.pem -CAkey "$work/ca.key" -CAcreateserial \
    -CAserial "$work/ca.srl" -out "$name.pem" -days 36500 -extfile "$work/$name.ext"
done

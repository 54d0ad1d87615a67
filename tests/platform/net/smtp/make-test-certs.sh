#!/usr/bin/env bash
# Makes the mail tests' certificates in OUT, fresh for each run (valid for one day):
#   ca.pem                   the CA the client trusts
#   server.pem / server.key  the mail server's certificate from that CA, for IP 127.0.0.1
#   rogue.pem / rogue.key    a certificate for the same IP from another CA the client does not know
#   make-test-certs.sh OUT
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
ext() { printf 'subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n' >"$1"; }
for ca in ca rogue-ca; do
  openssl req -x509 "${ec[@]}" -keyout "$ca.key" -out "$ca.pem" -days 1 -subj "/CN=Vantrel mail test $ca" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
done
for name in server rogue; do
  if [[ $name == server ]]; then ca=ca; else ca=rogue-ca; fi
  openssl req "${ec[@]}" -keyout "$name.key" -out "$name.csr" -subj "/CN=127.0.0.1" 2>/dev/null
  ext "$name.ext"
  openssl x509 -req -in "$name.csr" -CA "$ca.pem" -CAkey "$ca.key" -CAcreateserial -CAserial "$ca.srl" \
    -out "$name.pem" -days 1 -extfile "$name.ext" 2>/dev/null
done
rm -f ./*.csr ./*.ext ./*.srl ca.key rogue-ca.key

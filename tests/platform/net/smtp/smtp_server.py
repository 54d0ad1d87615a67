#!/usr/bin/env python3
"""A mail server on 127.0.0.1 for the mail tests (aiosmtpd).

STARTTLS is required, with the certificate given; then a login with the given account; each
accepted mail is written to OUT/<n>.json as {"from", "to", "content"}. Prints "READY <port>"
once it listens, and runs until SIGTERM. With "plain" after OUT it offers no STARTTLS at all
and takes the login in the clear (a server the client must refuse).
  smtp_server.py CERT KEY ACCOUNT PASSWORD OUT [plain]
"""
import json
import os
import signal
import socket
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Saver:
    def __init__(self, out):
        self.out = out
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        final = os.path.join(self.out, "%d.json" % self.count)
        with open(final + ".tmp", "w", encoding="utf-8") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "content": envelope.content.decode("utf-8", "replace")}, f)
        os.rename(final + ".tmp", final)
        return "250 Message accepted"


def main():
    warnings.simplefilter("ignore", DeprecationWarning)
    cert, key, account, password, out = sys.argv[1:6]
    plain = sys.argv[6:7] == ["plain"]
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)

    def authenticator(server, session, envelope, mechanism, data):
        ok = isinstance(data, LoginPassword) and data.login == account.encode() and data.password == password.encode()
        return AuthResult(success=ok, handled=False)  # handled=False: the server answers 535 itself

    with socket.socket() as probe:  # a free port; the controller binds it right after
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    tls = {"auth_require_tls": False} if plain else {"tls_context": context, "require_starttls": True}
    controller = Controller(Saver(out), hostname="127.0.0.1", port=port, auth_required=True,
                            authenticator=authenticator, **tls)
    controller.start()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print("READY %d" % port, flush=True)
    try:
        while True:
            signal.pause()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()

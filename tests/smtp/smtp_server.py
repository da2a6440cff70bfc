#!/usr/bin/python3
"""An SMTP server on 127.0.0.1 for the tests (aiosmtpd).

Prints "PORT <n>" once it listens on a free port. Every accepted message is
saved as <folder>/message-<n>.json (envelope, whether TLS was on, the raw
text); every AUTH attempt as <folder>/auth-<n>.json. Each file is written
under a temporary name and renamed, so a reader never sees half of one.

Options:
  --tls           offer STARTTLS with a certificate for 127.0.0.1 made in the
                  folder (cert.pem is also the authority to trust)
  --login U P     require AUTH with this user name and password
  --reject ADDR   answer RCPT TO for ADDR with 550
  --max-size N    refuse a message text longer than N bytes with 552 at its
                  end (SIZE is announced, but a client need not declare one)
  --stall WHEN    never answer from then on: "connect" (accept the connection
                  and say nothing), "data" (take the message and never answer
                  its end), "quit" (take the message, never answer QUIT)

Every saved message also says how Python's strict e-mail policy reads it:
"strict" holds the error it raised, or its From and To addresses, Date and
Message-ID.
"""

import argparse
import asyncio
import email
import email.policy
import itertools
import json
import logging
import os
import ssl
import subprocess
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def strict_reading(raw):
    """The headers as the strict policy parses them, or the error it raised."""
    try:
        message = email.message_from_bytes(raw, policy=email.policy.strict)
        return {
            "from": [a.addr_spec for a in message["From"].addresses],
            "to": [a.addr_spec for a in message["To"].addresses],
            "date": str(message["Date"] or ""),
            "message_id": str(message["Message-ID"] or ""),
        }
    except Exception as error:  # the policy raises on any defect
        return {"error": f"{type(error).__name__}: {error}"}


class StallingSMTP(SMTP):
    """Takes the message, then never answers QUIT."""

    async def smtp_QUIT(self, arg):
        await asyncio.Event().wait()


class StallAtEndOfData:
    """Takes the message text, never answers its end."""

    async def handle_DATA(self, server, session, envelope):
        await asyncio.Event().wait()


async def say_nothing(reader, writer):
    await asyncio.Event().wait()


class Folder:
    def __init__(self, path):
        self.path = path
        self.numbers = itertools.count(1)

    def save(self, kind, record):
        name = os.path.join(self.path, f"{kind}-{next(self.numbers)}.json")
        with open(name + ".part", "w", encoding="utf-8") as out:
            json.dump(record, out)
        os.rename(name + ".part", name)


class Saver:
    def __init__(self, folder, rejected):
        self.folder = folder
        self.rejected = rejected

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.rejected:
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.folder.save("message", {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": session.ssl is not None,
            "login": session.auth_data.login.decode() if session.authenticated else None,
            "data": envelope.original_content.decode("utf-8", "replace"),
            "strict": strict_reading(envelope.original_content),
        })
        return "250 OK: message accepted"


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                    "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--tls", action="store_true")
    parser.add_argument("--login", nargs=2)
    parser.add_argument("--reject", action="append", default=[])
    parser.add_argument("--max-size", type=int)
    parser.add_argument("--stall", choices=["connect", "data", "quit"])
    options = parser.parse_args()
    folder = Folder(options.folder)
    handler = StallAtEndOfData() if options.stall == "data" else Saver(folder, set(options.reject))

    def authenticator(server, session, envelope, mechanism, auth_data):
        tls = session.ssl is not None
        folder.save("auth", {"mechanism": mechanism, "tls": tls})
        ok = (isinstance(auth_data, LoginPassword) and options.login is not None
              and auth_data.login.decode() == options.login[0]
              and auth_data.password.decode() == options.login[1])
        return AuthResult(success=ok, handled=False, auth_data=auth_data)

    # Clear-text logins on loopback are what some tests are about.
    warnings.filterwarnings("ignore", message="Requiring AUTH while not requiring TLS")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    settings = {"auth_require_tls": False}
    if options.max_size:
        settings["data_size_limit"] = options.max_size
    if options.tls:
        settings["tls_context"] = make_certificate(options.folder)
    if options.login:
        settings["auth_required"] = True
        settings["authenticator"] = authenticator

    loop = asyncio.new_event_loop()
    if options.stall == "connect":
        server = loop.run_until_complete(asyncio.start_server(say_nothing, "127.0.0.1", 0))
    else:
        kind = StallingSMTP if options.stall == "quit" else SMTP
        server = loop.run_until_complete(
            loop.create_server(lambda: kind(handler, **settings), "127.0.0.1", 0))
    print("PORT", server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    sys.exit(main())

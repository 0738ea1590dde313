"""A mail server on loopback. Prints its port; appends what it receives to FOLDER/received.

Usage: mail_server.py FOLDER plain|tls. With tls it uses FOLDER/key.pem and FOLDER/certificate.pem, and asks for a login.
"""
import asyncio
import email
import email.policy
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

folder, mode = sys.argv[1:]


def note(*lines):
    with open(folder + "/received", "a", encoding="utf-8") as file:
        print(*lines, sep="\n", file=file)


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("nobody@"):
            return "550 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        mail = email.message_from_bytes(envelope.content, policy=email.policy.default)
        note(mail["From"], " ".join(envelope.rcpt_tos), mail["Subject"], *mail.get_body().get_content().splitlines())
        for part in mail.iter_attachments():
            note(part.get_filename(), part.get_content().hex())
        return "250 OK"


def log_in(server, session, envelope, mechanism, given):
    note("login " + given.login.decode())
    return AuthResult(success=given.password == b"secret", handled=False)


async def serve():
    context = None
    if mode == "tls":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(folder + "/certificate.pem", folder + "/key.pem")
    server = await asyncio.get_running_loop().create_server(
        lambda: SMTP(Handler(), hostname="localhost", tls_context=context, authenticator=log_in,
                     auth_required=mode == "tls", auth_require_tls=mode == "tls"),
        "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(serve())

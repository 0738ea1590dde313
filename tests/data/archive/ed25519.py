"""Ed25519 by another hand than the program's, to check its signatures against.

    ed25519.py verify PUBLIC_BASE64 FILE SIGNATURE_FILE    prints "good" or "bad"
    ed25519.py sign SEED_BASE64 FILE SIGNATURE_FILE        writes the detached signature
"""
import base64
import sys
from pathlib import Path

import nacl.exceptions
import nacl.signing

command, key, file, signature = sys.argv[1:]
message = Path(file).read_bytes()
if command == "verify":
    try:
        nacl.signing.VerifyKey(base64.b64decode(key)).verify(message, Path(signature).read_bytes())
        print("good")
    except nacl.exceptions.BadSignatureError:
        print("bad")
else:
    Path(signature).write_bytes(nacl.signing.SigningKey(base64.b64decode(key)).sign(message).signature)

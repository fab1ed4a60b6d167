#!/usr/bin/env python3
"""A stand-in score server for tests: HTTPS on loopback with a test CA made at start.

Usage: score_peer.py FOLDER SCRIPT.json [SECONDS]

Makes, in FOLDER: cert.pem (the test CA that signed the peer's certificate for IP 127.0.0.1 and the
name scores.glimo.test, which a test's own lookup gives that address),
other-ca/cert.pem (a CA that signed nothing of the peer's) and requests.log. Listens on a free
port for HTTPS and on another for plain HTTP (a trap for redirects that must not be followed),
prints "ready HTTPS_PORT HTTP_PORT" and serves until its standard input closes (or for SECONDS at
most, five minutes unless given). Only the openssl command and Python's standard library are used.

The script is JSON: {"replies": [RULE, ...], "server": SERVER}. Each request takes the first rule
whose "function" (the form field) and "scheme" ("https" or "http") match where the rule gives them
and whose "times" (when given) are not used up. A rule has "status" (200), "body" (text, one byte
per character), "headers" ([[name, value]]), "size" (the body repeated to this many bytes),
"delay" (seconds to wait before answering) and "silent" (true: read the request, never answer).
"{port}" and "{plainport}" in a body or header value become the two ports. A request no rule
takes goes to SERVER when given: {"key": 40 characters, "id": ..., "secret": ..., "table":
[[name, score], ...]}, which plays a real score server (handshake, list highest first, endGame and
saveHighscore with their request keys checked); else it gets 404.

While FOLDER/silent exists the peer has gone silent: every request is read and logged and gets no
answer, whatever the rules say (the test makes and removes the file as it goes).

Each request is logged as one line "SCHEME METHOD PATH HEXBODY" before it is answered.
"""
import hashlib
import json
import os
import ssl
import subprocess
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl

LIFETIME_S = 300
BODY_MAX = 1 << 20


def make_certificates(folder):
    def openssl(*args):
        subprocess.run(["openssl", *args], cwd=folder, check=True, capture_output=True)

    def new_ca(key, cert):
        openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=glimo test CA")

    os.makedirs(os.path.join(folder, "other-ca"), exist_ok=True)
    new_ca("ca.key", "cert.pem")
    new_ca("other-ca/ca.key", "other-ca/cert.pem")
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1")
    with open(os.path.join(folder, "server.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:scores.glimo.test\nbasicConstraints=CA:FALSE\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "cert.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-out", "server.pem", "-days", "2", "-extfile", "server.ext")


def sha1(text):
    return hashlib.sha1(text.encode("latin-1")).hexdigest()


class ScoreServer:
    """A score server with one session and a table kept in memory."""

    def __init__(self, config):
        self.key = config["key"]
        self.id = config["id"]
        self.secret = config["secret"]
        self.table = [(name, int(score)) for name, score in config.get("table", [])]
        self.pending = None

    def answer(self, fields):
        function = fields.get("function", "")
        if function == "handshake":
            return 200, "key=" + self.key + "&id=" + self.id
        if function == "getHighscore":
            rows = sorted(self.table, key=lambda row: -row[1])
            return 200, "".join("<name>%s</name><score>%d</score>\n" % row for row in rows)
        if function == "endGame":
            score = fields.get("score", "")
            if fields.get("id") != self.id or fields.get("key") != sha1(score + self.key + self.secret):
                return 403, "refused: bad request key"
            self.pending = int(score)
            return 200, "ok"
        if function == "saveHighscore":
            if fields.get("id") != self.id or fields.get("key") != sha1(self.id + self.key + self.secret):
                return 403, "refused: bad request key"
            if self.pending is None:
                return 409, "refused: no score in this session"
            self.table.append((fields.get("name", ""), self.pending))
            self.pending = None
            return 200, "ok"
        return 404, "refused: unknown function"


class Peer:
    def __init__(self, folder, script):
        self.log_path = os.path.join(folder, "requests.log")
        self.silent_path = os.path.join(folder, "silent")
        self.rules = script.get("replies", [])
        self.server = ScoreServer(script["server"]) if "server" in script else None
        self.lock = threading.Lock()
        self.stopping = threading.Event()
        self.ports = {}

    def log(self, scheme, method, path, body):
        with self.lock, open(self.log_path, "a") as f:
            f.write("%s %s %s %s\n" % (scheme, method, path, body.hex() or "-"))

    def fill(self, text):
        return text.replace("{port}", str(self.ports["https"])).replace("{plainport}", str(self.ports["http"]))

    def pick(self, scheme, fields):
        """The reply as (status, headers, body bytes, silent, delay in seconds)."""
        if os.path.exists(self.silent_path):
            return 0, [], b"", True, 0
        with self.lock:
            for rule in self.rules:
                if "function" in rule and rule["function"] != fields.get("function"):
                    continue
                if "scheme" in rule and rule["scheme"] != scheme:
                    continue
                if "times" in rule:
                    if rule["times"] <= 0:
                        continue
                    rule["times"] -= 1
                body = self.fill(rule.get("body", "")).encode("latin-1")
                if rule.get("size"):
                    body = (body * (rule["size"] // max(len(body), 1) + 1))[:rule["size"]]
                headers = [(name, self.fill(value)) for name, value in rule.get("headers", [])]
                return rule.get("status", 200), headers, body, rule.get("silent", False), rule.get("delay", 0)
            if self.server:
                status, text = self.server.answer(fields)
                return status, [], text.encode("latin-1"), False, 0
        return 404, [], b"no reply scripted", False, 0


def handler_for(peer, scheme):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *args):
            pass

        def do_POST(self):
            self.serve()

        def do_GET(self):  # a client that follows a 301, 302 or 303 comes back with GET
            self.serve()

        def serve(self):
            length = min(int(self.headers.get("Content-Length") or 0), BODY_MAX)
            body = self.rfile.read(length) if length > 0 else b""
            peer.log(scheme, self.command, self.path, body)
            fields = dict(parse_qsl(body.decode("latin-1"), keep_blank_values=True, encoding="latin-1"))
            status, headers, reply, silent, delay = peer.pick(scheme, fields)
            if silent:
                peer.stopping.wait(LIFETIME_S)
                return
            if peer.stopping.wait(delay):
                return  # the peer is ending
            try:
                self.send_response(status)
                for name, value in headers:
                    self.send_header(name, value)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(reply)))
                self.end_headers()
                for at in range(0, len(reply), 65536):
                    self.wfile.write(reply[at:at + 65536])
            except (OSError, ssl.SSLError):
                pass  # the client hung up, as it should on a reply too long

    return Handler


class TlsServer(ThreadingHTTPServer):
    """Takes each TLS handshake on the connection's own thread, so a stalled client blocks nobody."""

    daemon_threads = True

    def __init__(self, address, handler, context):
        self.context = context
        super().__init__(address, handler)

    def finish_request(self, request, client_address):
        try:
            request.settimeout(30)
            tls = self.context.wrap_socket(request, server_side=True)
        except (OSError, ssl.SSLError):
            return  # the client refused our certificate, or never spoke TLS
        try:
            self.RequestHandlerClass(tls, client_address, self)
        finally:
            tls.close()


class PlainServer(ThreadingHTTPServer):
    daemon_threads = True


def main():
    global LIFETIME_S
    folder, script_path = sys.argv[1], sys.argv[2]
    if len(sys.argv) > 3:
        LIFETIME_S = int(sys.argv[3])
    with open(script_path) as f:
        script = json.load(f)
    make_certificates(folder)
    peer = Peer(folder, script)
    open(peer.log_path, "w").close()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"))
    https = TlsServer(("127.0.0.1", 0), handler_for(peer, "https"), context)
    plain = PlainServer(("127.0.0.1", 0), handler_for(peer, "http"))
    peer.ports = {"https": https.server_address[1], "http": plain.server_address[1]}
    for server in (https, plain):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print("ready %d %d" % (peer.ports["https"], peer.ports["http"]), flush=True)

    def wait_for_stdin_close():
        sys.stdin.buffer.read()
        peer.stopping.set()

    threading.Thread(target=wait_for_stdin_close, daemon=True).start()
    peer.stopping.wait(LIFETIME_S)
    peer.stopping.set()
    os._exit(0)  # silent handlers may still be waiting: do not join them


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""A stand-in for the product web site, on 127.0.0.1, steered by the tests.

Two listeners: the site (answers /1.txt the way the current case says) and a control port:
  GET /case?name=NAME   choose how the site answers from now on; clears the request log
  GET /log              every request the site received since, raw, separated by a line "----"
  GET /listen?on=0|1    close or reopen the site's listening socket (a closed port)
Writes "SITE_PORT CONTROL_PORT" to the --ready file once both listen.
"""
import argparse
import socketserver
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

TEN_MB = 10 * 1024 * 1024

# name -> (status, body) for the plain cases
PLAIN = {
    "exact": (200, b"1.7"),
    "newline": (200, b"1.7\n"),
    "blank": (200, b"1.7 "),
    "bom": (200, b"\xef\xbb\xbf1.7"),
    "zero": (200, b"1.7\x00anything"),
    "newer": (200, b"1.8"),
    "empty": (200, b""),
    "notfound": (404, b"<html><body>404 Not Found</body></html>"),
    "error_same": (500, b"1.7"),
    "big": (200, b"x" * TEN_MB),
    "big_zero": (200, b"1.7\x00" + b"x" * TEN_MB),
    "exactly_4k": (200, b"y" * 4096),
    "gbk": (200, "新版本".encode("gbk")),
}
# Answers of /moved.txt when /1.txt redirects there.
REDIRECTS = {"redirect": b"1.7", "redirect_newer": b"2.0"}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.case = "exact"
        self.log = []
        self.stopping = threading.Event()


STATE = State()


class SiteHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def send_body(self, status, body, length=None, extra_headers=()):
        self.send_response_only(status)
        self.send_header("Content-Type", "text/plain")
        for name, value in extra_headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client stopped reading: a bounded reader does that on big bodies

    def do_GET(self):
        with STATE.lock:
            STATE.log.append(self.requestline + "\r\n" + str(self.headers).replace("\n", "\r\n"))
            case = STATE.case
        if self.path == "/moved.txt" and case in REDIRECTS:
            return self.send_body(200, REDIRECTS[case])
        if self.path != "/1.txt":
            return self.send_body(404, b"no such file")
        if case in PLAIN:
            status, body = PLAIN[case]
            return self.send_body(status, body)
        if case in REDIRECTS:
            self.send_response_only(302)
            self.send_header("Location", "/moved.txt")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if case == "cookie":
            # A site that hands out a cookie, which a later request must not bring back.
            return self.send_body(200, b"1.7", extra_headers=[("Set-Cookie", "visitor=42; Path=/")])
        if case == "silent":
            # Accepts and reads the request, then never answers.
            STATE.stopping.wait(120)
            return
        if case == "truncated":
            # Announces 100 bytes, sends 3, hangs up.
            return self.send_body(200, b"1.7", length=100)
        if case == "trickle":
            # Every wait is shorter than a receive time-out; together they outlast the check.
            self.send_response_only(200)
            self.send_header("Content-Length", "3")
            self.end_headers()
            for part in (b"1", b".", b"7"):
                self.wfile.write(part)
                self.wfile.flush()
                if STATE.stopping.wait(3):
                    return
            return
        self.send_body(500, b"unknown case " + case.encode())


class ControlHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    site = None  # the SiteListener

    def log_message(self, *args):
        pass

    def reply(self, text):
        body = text.encode("utf-8")
        self.send_response_only(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urlparse(self.path)
        query = parse_qs(url.query)
        if url.path == "/case":
            with STATE.lock:
                STATE.case = query["name"][0]
                STATE.log = []
            return self.reply("ok")
        if url.path == "/log":
            with STATE.lock:
                return self.reply("----\r\n".join(STATE.log))
        if url.path == "/listen":
            if query["on"][0] == "1":
                ControlHandler.site.open()
            else:
                ControlHandler.site.close()
            return self.reply("ok")
        self.send_response_only(404)
        self.end_headers()


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


class SiteListener:
    def __init__(self, port):
        self.lock = threading.Lock()
        self.server = Server(("127.0.0.1", port), SiteHandler)
        self.port = self.server.server_address[1]
        self.thread = None
        self._serve()

    def _serve(self):
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def open(self):
        with self.lock:
            if self.server is None:
                for _ in range(100):
                    try:
                        self.server = Server(("127.0.0.1", self.port), SiteHandler)
                        break
                    except OSError:
                        time.sleep(0.05)
                self._serve()

    def close(self):
        with self.lock:
            if self.server is not None:
                self.server.shutdown()
                self.server.server_close()
                self.server = None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site-port", type=int, default=0)
    parser.add_argument("--ready", required=True)
    args = parser.parse_args()
    site = SiteListener(args.site_port)
    ControlHandler.site = site
    control = Server(("127.0.0.1", 0), ControlHandler)
    with open(args.ready + ".tmp", "w") as ready:
        ready.write(f"{site.port} {control.server_address[1]}\n")
    import os
    os.replace(args.ready + ".tmp", args.ready)
    try:
        control.serve_forever()
    finally:
        STATE.stopping.set()


if __name__ == "__main__":
    main()

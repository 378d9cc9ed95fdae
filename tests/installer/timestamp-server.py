#!/usr/bin/env python3
"""A time-stamp server (RFC 3161) on the loopback address for the signing test: answers
each POSTed query with `openssl ts -reply` from the folder's tsa.cnf, prints its port and
serves until it is ended. Usage: timestamp-server.py FOLDER"""
import http.server
import os
import subprocess
import sys

folder = os.path.abspath(sys.argv[1])


class TimeStamps(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = os.path.join(folder, "query.tsq")
        reply = os.path.join(folder, "reply.tsr")
        with open(query, "wb") as f:
            f.write(self.rfile.read(int(self.headers["Content-Length"])))
        subprocess.run(["openssl", "ts", "-reply", "-config", "tsa.cnf", "-queryfile", query, "-out", reply],
                       cwd=folder, check=True, capture_output=True)
        with open(reply, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), TimeStamps)
print(server.server_port, flush=True)
server.serve_forever()

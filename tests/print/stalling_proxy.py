#!/usr/bin/env python3
"""A printing service that stops answering: a proxy in front of a CUPS
server's socket that passes its IPP conversation on until one chosen point,
and there, once, stalls (goes silent on that connection, as a hung server
does) or hangs up. Everything before and after that point passes.

    stalling_proxy.py LISTEN UPSTREAM ACTION WHERE [BYTES]

LISTEN and UPSTREAM are Unix socket paths; ACTION is "stall" or "hangup";
WHERE is a number N (the N-th request of all connections, passed on whole
and never answered) or an operation, "create-job" or "send-document" (its
first request). With BYTES, only that many bytes of the request's body are
passed on before the action. Prints "ready" on standard output once it
takes connections, and one line per request and action on standard error.
"""
import os
import socket
import sys
import threading

OPERATIONS = {
    0x0002: "Print-Job", 0x0004: "Validate-Job", 0x0005: "Create-Job",
    0x0006: "Send-Document", 0x0008: "Cancel-Job", 0x0009: "Get-Job-Attributes",
    0x000A: "Get-Jobs", 0x000B: "Get-Printer-Attributes",
    0x4001: "CUPS-Get-Default", 0x4002: "CUPS-Get-Printers",
}
BY_NAME = {"create-job": 0x0005, "send-document": 0x0006}


class Trigger:
    """Where the one action happens; shared by all connections."""

    def __init__(self, action, where, limit):
        self.action = action
        self.nth = int(where) if where.isdigit() else None
        self.operation = None if self.nth else BY_NAME[where]
        self.limit = limit
        self.requests = 0
        self.fired = False
        self.lock = threading.Lock()

    def take(self, operation):
        """Counts a request; whether the action happens in it."""
        with self.lock:
            self.requests += 1
            if self.fired:
                return False
            hit = (self.requests == self.nth if self.nth
                   else operation == self.operation)
            self.fired = hit
            return hit


def log(text):
    print(text, file=sys.stderr, flush=True)


class Reader:
    """Buffered reads from a socket; EOFError at its end."""

    def __init__(self, sock):
        self.sock, self.buffer = sock, b""

    def more(self):
        data = self.sock.recv(65536)
        if not data:
            raise EOFError
        self.buffer += data

    def line(self):
        while b"\r\n" not in self.buffer:
            self.more()
        line, self.buffer = self.buffer.split(b"\r\n", 1)
        return line + b"\r\n"

    def upto(self, count):
        """Up to `count` bytes, at least one."""
        if not self.buffer:
            self.more()
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data


class Connection:
    def __init__(self, number, client, upstream_path, trigger):
        self.number, self.client, self.trigger = number, client, trigger
        self.upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.upstream.connect(upstream_path)
        self.silent = False
        self.closed = False

    def run(self):
        threading.Thread(target=self.answers, daemon=True).start()
        try:
            reader = Reader(self.client)
            while True:
                self.request(reader)
        except (EOFError, OSError):
            pass
        self.close()

    def close(self):
        if self.closed:
            return
        self.closed = True
        for sock in (self.client, self.upstream):
            try:
                sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            sock.close()

    def answers(self):
        """The server's side, passed on until the connection goes silent."""
        try:
            while True:
                data = self.upstream.recv(65536)
                if not data:
                    break
                if not self.silent:
                    self.client.sendall(data)
        except OSError:
            pass
        if not self.silent:
            self.close()

    def send(self, data):
        if not self.silent:
            self.upstream.sendall(data)

    def request(self, reader):
        head = b""
        while not head.endswith(b"\r\n\r\n"):
            head += reader.line()
        fields = {}
        for line in head.split(b"\r\n")[1:]:
            name, _, value = line.partition(b":")
            fields[name.strip().lower()] = value.strip().lower()
        self.send(head)
        chunked = fields.get(b"transfer-encoding") == b"chunked"
        length = int(fields.get(b"content-length", b"0"))
        body = Body(self, reader, chunked, length)
        body.run()

    def act(self):
        log(f"connection {self.number}: {self.trigger.action}")
        if self.trigger.action == "hangup":
            self.close()
            raise EOFError
        self.silent = True


class Body:
    """One request's body, passed on piece by piece. Its first bytes name
    the operation; the action happens before its last bytes go, or after
    the trigger's count of bytes."""

    def __init__(self, connection, reader, chunked, length):
        self.connection, self.reader = connection, reader
        self.chunked, self.length = chunked, length
        self.seen = b""
        self.passed = 0
        self.hit = None  # not known until the operation is

    def run(self):
        if self.chunked:
            while True:
                size_line = self.reader.line()
                size = int(size_line.split(b";")[0], 16)
                self.connection.send(size_line)
                if size == 0:
                    self.finish(self.reader.line())  # the empty trailer
                    return
                self.data(size)
                self.connection.send(self.reader.line())
        elif self.length:
            self.data(self.length, last=True)
        else:
            self.finish(b"")

    def name(self):
        operation = int.from_bytes(self.seen[2:4], "big") if len(self.seen) >= 4 else None
        trigger = self.connection.trigger
        self.hit = trigger.take(operation)
        log(f"connection {self.connection.number}: request {trigger.requests} "
            f"{OPERATIONS.get(operation, 'without IPP' if operation is None else hex(operation))}")

    def data(self, size, last=False):
        left = size
        while left:
            piece = self.reader.upto(left)
            left -= len(piece)
            if self.hit is None:
                self.seen += piece
                if len(self.seen) >= 8:
                    self.name()
            limit = self.connection.trigger.limit
            if self.hit and limit is not None and self.passed + len(piece) >= limit:
                self.connection.send(piece[:limit - self.passed])
                self.hit = False
                self.connection.act()
            elif last and not left:
                self.finish(piece)
            else:
                self.connection.send(piece)
            self.passed += len(piece)

    def finish(self, data):
        if self.hit is None:
            self.name()
        if self.hit and self.connection.trigger.limit is None:
            # Silent before the last bytes go, so that no answer slips out.
            self.hit = False
            self.connection.act()
            self.connection.upstream.sendall(data)
            return
        self.connection.send(data)


def main():
    if len(sys.argv) not in (5, 6) or sys.argv[3] not in ("stall", "hangup"):
        sys.exit(__doc__)
    listen, upstream, action, where = sys.argv[1:5]
    limit = int(sys.argv[5]) if len(sys.argv) == 6 else None
    trigger = Trigger(action, where, limit)
    if os.path.exists(listen):
        os.unlink(listen)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(listen)
    server.listen(16)
    print("ready", flush=True)
    number = 0
    while True:
        client, _ = server.accept()
        number += 1
        connection = Connection(number, client, upstream, trigger)
        threading.Thread(target=connection.run, daemon=True).start()


if __name__ == "__main__":
    main()

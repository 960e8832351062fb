"""TCP connection carrying length-prefixed text messages (4-byte big-endian
length, then the payload), as both server ports speak."""

import select
import socket
import struct
import time


class FramedConnection:
    def __init__(self, host, port, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            try:
                self.sock = socket.create_connection((host, port), timeout=1.0)
                break
            except OSError:
                if time.monotonic() >= deadline:
                    raise
                time.sleep(0.1)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.sock.setblocking(False)
        self.pending = bytearray()
        self.closed = False

    def send(self, text):
        data = text.encode("ascii")
        self.sock.setblocking(True)
        try:
            self.sock.sendall(struct.pack(">I", len(data)) + data)
        finally:
            self.sock.setblocking(False)

    def _complete_messages(self):
        messages = []
        offset = 0
        while len(self.pending) - offset >= 4:
            (length,) = struct.unpack_from(">I", self.pending, offset)
            if len(self.pending) - offset - 4 < length:
                break
            messages.append(self.pending[offset + 4:offset + 4 + length].decode("latin-1"))
            offset += 4 + length
        del self.pending[:offset]
        return messages

    def receive(self, wait):
        """Every complete message that has arrived, waiting up to `wait`
        seconds for the first one."""
        messages = self._complete_messages()
        deadline = time.monotonic() + wait
        while not self.closed:
            timeout = 0.0 if messages else max(0.0, deadline - time.monotonic())
            readable, _, _ = select.select([self.sock], [], [], timeout)
            if not readable:
                break
            try:
                chunk = self.sock.recv(1 << 20)
            except BlockingIOError:
                continue
            except OSError:
                chunk = b""
            if not chunk:
                self.closed = True
                break
            self.pending += chunk
            messages += self._complete_messages()
        return messages

    def close(self):
        self.closed = True
        self.sock.close()

#!/usr/bin/env python3
"""A contactless M1 1K card on a virtual reader of a private pcscd, for the reader tests.

Usage: vcard.py FOLDER

Starts pcscd in the foreground with a configuration of its own in FOLDER (one vpcd
reader on a free local port) and its socket at FOLDER/pcscd.comm, then follows
commands, one a line on standard input, each answered by one line "ok ..." or
"error ...":

  insert UID KEYA SECTOR BLOCK   lay a new card: serial UID (8 hex digits), the
                                 transport keys, key A of SECTOR replaced by KEYA
                                 (12 hex digits) and BLOCK (32 hex digits) in the
                                 sector's first block
  insert                         lay the last card again, as it was taken away
  remove                         take the card away
  block N                        the stored block N, keys included
  stop / start                   stop pcscd / start it again on the same socket
  quit

The first line printed is "ready SOCKET READER" once pcscd answers. When standard
input closes, or this script ends in any way, pcscd is stopped with it.
"""

import ctypes
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import threading
import time

BLOCKS = 64
TRANSPORT_KEY = bytes.fromhex("FFFFFFFFFFFF")
TRANSPORT_TRAILER = TRANSPORT_KEY + bytes.fromhex("FF078069") + TRANSPORT_KEY
# A contactless storage card of 1K, as the reader announces it.
ATR = bytes.fromhex("3B8F8001804F0CA000000306030001000000006A")
READER = "mbrdesk test reader"

OK = b"\x90\x00"
FAILED = b"\x63\x00"
NOT_AUTHENTICATED = b"\x69\x82"
NOT_ALLOWED = b"\x69\x86"
WRONG_P1P2 = b"\x6B\x00"
WRONG_LENGTH = b"\x67\x00"
UNSUPPORTED = b"\x6A\x81"
WRONG_CLASS = b"\x6E\x00"

CTRL_OFF, CTRL_ON, CTRL_RESET, CTRL_ATR = 0, 1, 2, 4


class Card:
    def __init__(self, uid, key_a, sector, block):
        self.uid = uid
        self.blocks = [bytearray(16) for _ in range(BLOCKS)]
        self.blocks[0][:5] = uid + bytes([uid[0] ^ uid[1] ^ uid[2] ^ uid[3]])
        self.blocks[0][5:7] = b"\x08\x04"
        for s in range(BLOCKS // 4):
            self.blocks[4 * s + 3][:] = TRANSPORT_TRAILER
        self.blocks[4 * sector + 3][:6] = key_a
        self.blocks[4 * sector][:] = block
        self.power_off()

    def power_off(self):
        self.keys = {}
        self.authenticated = None

    def answer(self, apdu):
        if len(apdu) < 4:
            return WRONG_LENGTH
        cla, ins, p1, p2 = apdu[:4]
        body = apdu[5:] if len(apdu) > 5 else b""
        if cla != 0xFF:
            return WRONG_CLASS
        if ins == 0xCA:
            return self.uid + OK if p1 == 0 else WRONG_P1P2
        if ins == 0x82:
            if len(body) != 6 or p2 > 1:
                return WRONG_LENGTH if len(body) != 6 else WRONG_P1P2
            self.keys[p2] = bytes(body)
            return OK
        if ins == 0x86:
            return self.authenticate(body)
        block = p2
        if block >= BLOCKS or p1 != 0:
            return WRONG_P1P2
        if self.authenticated != block // 4:
            return NOT_AUTHENTICATED
        if ins == 0xB0:
            data = bytearray(self.blocks[block])
            if block % 4 == 3:
                data[:6] = bytes(6)  # key A never leaves the card
            return bytes(data) + OK
        if ins == 0xD6:
            if len(body) != 16:
                return WRONG_LENGTH
            if block == 0:
                return NOT_ALLOWED
            self.blocks[block][:] = body
            return OK
        return UNSUPPORTED

    def authenticate(self, body):
        self.authenticated = None
        if len(body) != 5 or body[0] != 1 or body[3] not in (0x60, 0x61):
            return WRONG_LENGTH
        block, key_type, slot = body[2], body[3], body[4]
        if block >= BLOCKS or slot not in self.keys:
            return FAILED
        trailer = self.blocks[4 * (block // 4) + 3]
        card_key = trailer[:6] if key_type == 0x60 else trailer[10:16]
        if self.keys[slot] != card_key:
            return FAILED
        self.authenticated = block // 4
        return OK


def receive(sock, size):
    data = b""
    while len(data) < size:
        chunk = sock.recv(size - len(data))
        if not chunk:
            raise ConnectionError
        data += chunk
    return data


class Field:
    """The card in the reader's field: one connection to the vpcd port while it lies there."""

    def __init__(self, port):
        self.port = port
        self.card = None
        self.sock = None
        self.lock = threading.Lock()

    def insert(self, card):
        self.remove()
        self.card = card
        card.power_off()
        self.sock = socket.create_connection(("127.0.0.1", self.port), timeout=5)
        seen = threading.Event()
        threading.Thread(target=self.serve, args=(self.sock, seen), daemon=True).start()
        # pcscd powers a card up as soon as it notices it.
        return seen.wait(5)

    def remove(self):
        if self.sock:
            self.sock.shutdown(socket.SHUT_RDWR)
            self.sock.close()
            self.sock = None

    def serve(self, sock, seen):
        sock.settimeout(None)
        try:
            while True:
                (length,) = struct.unpack(">H", receive(sock, 2))
                message = receive(sock, length)
                seen.set()
                with self.lock:
                    if length == 1:
                        if message[0] in (CTRL_OFF, CTRL_RESET):
                            self.card.power_off()
                        reply = ATR if message[0] == CTRL_ATR else None
                    else:
                        reply = self.card.answer(message)
                if reply is not None:
                    sock.sendall(struct.pack(">H", len(reply)) + reply)
        except (ConnectionError, OSError):
            pass


def free_port_pair():
    """A local port p with p + 1 free as well: the reader driver opens two slots."""
    for _ in range(50):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        if port >= 65535:
            continue
        try:
            with socket.socket() as a, socket.socket() as b:
                a.bind(("0.0.0.0", port))
                b.bind(("0.0.0.0", port + 1))
            return port
        except OSError:
            continue
    raise RuntimeError("no free port pair")


def die_with_parent():
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Daemon:
    """pcscd, handed its listening socket as a socket-activated service would be."""

    def __init__(self, folder, port):
        self.folder = folder
        self.socket_path = os.path.join(folder, "pcscd.comm")
        self.conf = os.path.join(folder, "reader.conf.d")
        os.makedirs(self.conf, exist_ok=True)
        with open(os.path.join(self.conf, "vpcd"), "w") as conf:
            conf.write('FRIENDLYNAME "%s"\n' % READER)
            conf.write("DEVICENAME /dev/null:%d\n" % port)
            conf.write("LIBPATH /usr/lib/pcsc/drivers/serial/libifdvpcd.so.0.8\n")
            conf.write("CHANNELID %d\n" % port)
        self.process = None

    def start(self):
        if self.process and self.process.poll() is None:
            return True
        pcscd = shutil.which("pcscd") or "/usr/sbin/pcscd"
        if os.path.exists(self.socket_path):
            os.unlink(self.socket_path)
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        listener.bind(self.socket_path)
        listener.listen(32)
        command = 'LISTEN_PID=$$ LISTEN_FDS=1 exec "$0" --foreground --info --config "$1"'
        argv = ["sh", "-c", command, pcscd, self.conf]
        if private_run_folder_possible():
            # pcscd writes its pid file into /run/pcscd: give it a folder of its own.
            argv = ["unshare", "--mount", "sh", "-c",
                    "mount -t tmpfs tmpfs /run/pcscd && " + command, pcscd, self.conf]
            os.makedirs("/run/pcscd", exist_ok=True)

        def child():
            die_with_parent()
            if listener.fileno() != 3:
                os.dup2(listener.fileno(), 3)
            os.set_inheritable(3, True)

        log_path = os.path.join(self.folder, "pcscd.log")
        log = open(log_path, "a")
        logged_before = log.tell()
        # The listener must end up as descriptor 3, whatever the caller left open there.
        self.process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                        close_fds=False, preexec_fn=child)
        listener.close()
        log.close()
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return False
            with open(log_path) as text:
                text.seek(logged_before)
                if "daemon ready" in text.read():
                    return True
            time.sleep(0.05)
        return False

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None


def private_run_folder_possible():
    if os.geteuid() != 0 or not shutil.which("unshare"):
        return False
    return subprocess.run(["unshare", "--mount", "true"], stderr=subprocess.DEVNULL).returncode == 0


def main():
    folder = os.path.abspath(sys.argv[1])
    os.makedirs(folder, exist_ok=True)
    port = free_port_pair()
    daemon = Daemon(folder, port)
    field = Field(port)
    last = None
    try:
        if not daemon.start():
            print("error pcscd did not start, see " + os.path.join(folder, "pcscd.log"), flush=True)
            return 1
        print("ready %s %s 00 00" % (daemon.socket_path, READER), flush=True)
        for line in sys.stdin:
            words = line.split()
            if not words:
                continue
            command, args = words[0], words[1:]
            reply = "ok"
            try:
                if command == "insert" and len(args) == 4:
                    last = Card(bytes.fromhex(args[0]), bytes.fromhex(args[1]), int(args[2]),
                                bytes.fromhex(args[3]))
                    reply = "ok" if field.insert(last) else "error the reader did not notice the card"
                elif command == "insert" and not args and last:
                    reply = "ok" if field.insert(last) else "error the reader did not notice the card"
                elif command == "remove":
                    field.remove()
                elif command == "block" and len(args) == 1:
                    with field.lock:
                        reply = "ok " + last.blocks[int(args[0])].hex().upper()
                elif command == "stop":
                    field.remove()
                    daemon.stop()
                elif command == "start":
                    reply = "ok" if daemon.start() else "error pcscd did not start"
                elif command == "quit":
                    print("ok", flush=True)
                    break
                else:
                    reply = "error unknown command " + line.strip()
            except (ValueError, IndexError, OSError, AttributeError) as e:
                reply = "error %s" % e
            print(reply, flush=True)
    finally:
        field.remove()
        daemon.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())

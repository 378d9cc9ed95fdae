#!/usr/bin/env python3
"""A serial touch controller on a bad line, for the touch service's fault scenario.

    noisy_panel.py LINK CONTROL

Serves one controller on a pseudo-terminal linked as LINK: it answers the identity
(V9.9), name (NOISY), word reads (word 55 = 1, every other word 0) and acknowledges
anything else. Each line written to the FIFO CONTROL is one burst on the line:
    noise N SEED     N random bytes, any value (bit 7 set or not)
    torn             reports cut short by the start of the next one
    report T R X Y   one well-formed report (touching, right button, panel units)
    split-replies    from now on a report falls inside every reply, after its SOH
    quit
It prints "ready" once the link exists and "done LINE" after each burst.
"""
import os
import random
import select
import sys


def report(touching, right, x, y):
    state = 0x80 | (1 if touching else 0) | (2 if right else 0)
    return bytes([state, x & 0x7F, (x >> 7) & 0x1F, y & 0x7F, (y >> 7) & 0x1F])


def answer(frame):
    body = frame[1:-1]
    if body == b"OI":
        return b"\x01V9.9\r"
    if body == b"NM":
        return b"\x01NOISY\r"
    if body[:2] == b"GP" and len(body) == 4:
        return b"\x01" + (b"0001" if body[2:] == b"37" else b"0000") + b"\r"
    return b"\x010\r"


def main():
    link, control = sys.argv[1], sys.argv[2]
    master, slave = os.openpty()
    if os.path.lexists(link):
        os.unlink(link)
    os.symlink(os.ttyname(slave), link)
    if not os.path.exists(control):
        os.mkfifo(control)
    ctl = os.open(control, os.O_RDONLY | os.O_NONBLOCK)
    print("ready", flush=True)
    pending, commands, split = b"", b"", False
    while True:
        ready, _, _ = select.select([master, ctl], [], [], 1.0)
        if master in ready:
            pending += os.read(master, 256)
            while b"\r" in pending:
                frame, pending = pending.split(b"\r", 1)
                start = frame.rfind(b"\x01")
                if start < 0:
                    continue
                reply = answer(frame[start:] + b"\r")
                if split:
                    reply = reply[:1] + report(False, False, 3000, 3000) + reply[1:]
                os.write(master, reply)
        if ctl in ready:
            data = os.read(ctl, 4096)
            if not data:
                os.close(ctl)
                ctl = os.open(control, os.O_RDONLY | os.O_NONBLOCK)
                continue
            commands += data
            while b"\n" in commands:
                line, commands = commands.split(b"\n", 1)
                words = line.decode().split()
                if not words:
                    continue
                if words[0] == "quit":
                    return
                if words[0] == "noise":
                    rng = random.Random(int(words[2]))
                    os.write(master, bytes(rng.randrange(256) for _ in range(int(words[1]))))
                elif words[0] == "torn":
                    whole = report(True, False, 1000, 1000)
                    os.write(master, whole[:3] + whole[:2] + report(True, True, 4000, 100)[:4] + b"\x81")
                elif words[0] == "report":
                    os.write(master, report(*(int(w) for w in words[1:5])))
                elif words[0] == "split-replies":
                    split = True
                print("done " + line.decode(), flush=True)


if __name__ == "__main__":
    main()

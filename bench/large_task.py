#!/usr/bin/env python3
"""Writes the largest girder the limits allow as a task file, for timing the program as a
whole: 900 supports and 100 hinges (a Gerber girder of 901 spans of 3 m) and 10000 mixed
loads (forces, moments, uniform and trapezoidal loads in turn), as bench/girders.h builds it.

    bench/large_task.py OUT.kolvar [SUPPORTS HINGES LOADS]
"""
import sys


def num(mm):
    """A length in metres with the decimal comma the task file uses."""
    text = f"{mm / 1000:.3f}".rstrip("0").rstrip(".")
    return text.replace(".", ",")


def quoted(text):
    return f'"{text}"' if "," in text else text


def main():
    out = sys.argv[1]
    supports, hinges, loads = (int(a) for a in sys.argv[2:5]) if len(sys.argv) > 4 else (900, 100, 10000)
    span = 3000
    spans = supports + 1
    length = spans * span
    support_x = [s * span for s in range(1, spans)]
    every = max(1, (spans - 2) // max(1, hinges))
    hinge_x = [s * span + span // 5 for s in range(max(1, every // 2), spans - 1, every)][:hinges]
    rows = []
    for i in range(loads):
        x = length * (2 * i + 1) // (2 * loads)
        v = -1 - (i % 7)
        kind = i % 4
        if kind == 0:
            rows += ["0", str(v), f"{quoted(num(x))},-"]
        elif kind == 1:
            rows += ["1", num(v * 500), f"{quoted(num(x))},-"]
        elif kind == 2:
            rows += ["2", str(v), f"{quoted(num(x))},{quoted(num(min(length, x + length // 10)))}"]
        else:
            rows += ["3", f"{v} : {num(-v * 500)}", f"{quoted(num(x))},{quoted(num(min(length, x + length // 7)))}"]
    lines = ["//Do not manual modify!", "//Kolvar - 0.1.0", "Bench", "Large", "Gerber girder",
             str(length), "206000", "250", "1", "0,80", "m", "kN", "1", "1",
             ",".join(quoted(num(x)) for x in support_x), ",".join(quoted(num(x)) for x in hinge_x),
             str(loads)] + rows + ["FALSE", "FALSE", "I 8239-89", "20", "21", "1840", "184", "104", "5,2"]
    with open(out, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1251"))


if __name__ == "__main__":
    main()

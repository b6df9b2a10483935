#!/usr/bin/env python3
"""Writes data/sound/miss.wav, the miss sound: a 30 ms soft click (two decaying sines), 44.1 kHz,
16-bit mono. Deterministic: the same bytes on every run, so the committed file can be checked."""
import math
import struct
import sys
import wave

RATE = 44100
LENGTH = int(RATE * 0.030)


def sample(i):
    t = i / RATE
    attack = min(1.0, i / (RATE * 0.0015))  # 1.5 ms rise: no pop at the start
    decay = math.exp(-t / 0.006)
    tone = 0.65 * math.sin(2 * math.pi * 1760 * t) + 0.35 * math.sin(2 * math.pi * 880 * t)
    return int(round(0.55 * 32767 * attack * decay * tone))


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "data/sound/miss.wav"
    frames = b"".join(struct.pack("<h", sample(i)) for i in range(LENGTH))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    main()

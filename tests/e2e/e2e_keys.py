#!/usr/bin/env python3
"""Key sequences for the end-to-end tests: turns the keys of a loaded run into xdotool key names
for a Japanese (jp106) keyboard layout.

  e2e_keys.py romaji KEYS CODES   the romaji keys with alternative spellings (shi, tsu, chi, fu)
                                  and one miss ("q") before the 12th expected key; prints the key
                                  names, then on stderr "strokes N extras E misses M"
  e2e_keys.py kana KEYS           one key per kana by its JIS key, Shift for the shifted kana
  e2e_keys.py english KEYS        the characters as typed
"""
import sys

# Kana -> (unshifted key name of its JIS key, Shift held). ろ and ー are shift-free: they are
# sent with the names their keys carry with Shift, which are unique on the layout.
KANA = {
    "　": ("space", False), "わ": ("0", False), "を": ("0", True), "ぬ": ("1", False),
    "ふ": ("2", False), "あ": ("3", False), "ぁ": ("3", True), "う": ("4", False),
    "ぅ": ("4", True), "え": ("5", False), "ぇ": ("5", True), "お": ("6", False),
    "ぉ": ("6", True), "や": ("7", False), "ゃ": ("7", True), "ゆ": ("8", False),
    "ゅ": ("8", True), "よ": ("9", False), "ょ": ("9", True), "ち": ("a", False),
    "こ": ("b", False), "そ": ("c", False), "し": ("d", False), "い": ("e", False),
    "ぃ": ("e", True), "は": ("f", False), "き": ("g", False), "く": ("h", False),
    "に": ("i", False), "ま": ("j", False), "の": ("k", False), "り": ("l", False),
    "も": ("m", False), "み": ("n", False), "ら": ("o", False), "せ": ("p", False),
    "た": ("q", False), "す": ("r", False), "と": ("s", False), "か": ("t", False),
    "な": ("u", False), "ひ": ("v", False), "て": ("w", False), "さ": ("x", False),
    "ん": ("y", False), "つ": ("z", False), "っ": ("z", True), "け": ("colon", False),
    "れ": ("semicolon", False), "ね": ("comma", False), "、": ("comma", True),
    "ほ": ("minus", False), "る": ("period", False), "。": ("period", True),
    "め": ("slash", False), "・": ("slash", True), "゛": ("at", False),
    "゜": ("bracketleft", False), "「": ("bracketleft", True), "ー": ("bar", False),
    "む": ("bracketright", False), "」": ("bracketright", True), "へ": ("asciicircum", False),
    "ろ": ("underscore", False),
}

CHARS = {
    " ": "space", ",": "comma", ".": "period", "-": "minus", "'": "apostrophe",
    "(": "parenleft", ")": "parenright", ":": "colon", ";": "semicolon",
}


def char_key(c):
    if c.isascii() and c.isalnum():
        return c
    return CHARS[c]


def romaji(keys, codes):
    out = []
    extras = 0
    miss_done = False
    for i, (k, c) in enumerate(zip(keys, codes)):
        if not miss_done and i >= 11 and c == "1" and k in "aiueo":
            out.append("q")
            miss_done = True
        if k == "s" and c == "s":      # si typed as shi
            out += ["s", "h"]
            extras += 1
        elif k == "t" and c == "t":    # tu typed as tsu
            out += ["t", "s"]
            extras += 1
        elif k == "t" and c == "c":    # ti typed as chi
            out += ["c", "h"]
            extras += 1
        elif k == "h" and c == "f":    # hu typed as fu
            out.append("f")
        else:
            out.append(char_key(k))
    misses = 1 if miss_done else 0
    print(f"strokes {len(keys) + extras + misses} extras {extras} misses {misses}", file=sys.stderr)
    return out


def kana(keys):
    out = []
    for k in keys:
        name, shift = KANA[k]
        out.append("shift+" + name if shift else name)
    return out


def main():
    mode = sys.argv[1]
    if mode == "romaji":
        names = romaji(sys.argv[2], sys.argv[3])
    elif mode == "kana":
        names = kana(sys.argv[2])
    else:
        names = [char_key(c) for c in sys.argv[2]]
    print(" ".join(names))


if __name__ == "__main__":
    main()

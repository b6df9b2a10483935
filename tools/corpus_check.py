#!/usr/bin/env python3
"""Developer check of the Japanese readings in data/corpus/ja/.

Each chNN.txt holds one record per section:
    @ CHAPTER SECTION SHORTTITLE
    <annotated text>
The annotated text is the display text with readings: "X[r1|r2|...]" gives the
N characters just before "[" the readings r1..rN (hiragana as typed). A character
without annotation reads as itself (hiragana, "、", "。", "　").

The script checks that the display text equals corpus-src/ja.tsv and prints per-chapter
kana and shortest-romaji key counts against the catalogue totals.
Usage: tools/corpus_check.py [-v] [path/to/corpus-src]
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Chapter 7 has 542 display characters: Article 91 reads 少くとも in the official text.
EXPECT_DISPLAY = [647, 634, 131, 2515, 1884, 957, 1015, 542, 283, 170, 261, 393]
EXPECT_ROMAJI = [1479, 1530, 321, 5873, 4453, 2267, 2460, 1287, 676, 407, 626, 913]
EXPECT_KANA = [926, 990, 198, 3786, 2964, 1486, 1633, 806, 443, 257, 404, 593]
CHECK_ROWS = {(0, 0): (345, 211), (0, 1): (322, 204), (0, 2): (466, 300), (0, 3): (245, 150),
              (0, 4): (101, 61), (1, 0): (125, 80), (1, 15): (20, 14), (2, 0): (209, 130),
              (2, 1): (112, 68), (11, 4): (356, 235)}

ROMA = {
    'あ': 'a', 'い': 'i', 'う': 'u', 'え': 'e', 'お': 'o',
    'か': 'ka', 'き': 'ki', 'く': 'ku', 'け': 'ke', 'こ': 'ko',
    'さ': 'sa', 'し': 'shi', 'す': 'su', 'せ': 'se', 'そ': 'so',
    'た': 'ta', 'ち': 'chi', 'つ': 'tsu', 'て': 'te', 'と': 'to',
    'な': 'na', 'に': 'ni', 'ぬ': 'nu', 'ね': 'ne', 'の': 'no',
    'は': 'ha', 'ひ': 'hi', 'ふ': 'hu', 'へ': 'he', 'ほ': 'ho',
    'ま': 'ma', 'み': 'mi', 'む': 'mu', 'め': 'me', 'も': 'mo',
    'や': 'ya', 'ゆ': 'yu', 'よ': 'yo',
    'ら': 'ra', 'り': 'ri', 'る': 'ru', 'れ': 're', 'ろ': 'ro',
    'わ': 'wa', 'を': 'wo', 'ん': 'nn',
    'が': 'ga', 'ぎ': 'gi', 'ぐ': 'gu', 'げ': 'ge', 'ご': 'go',
    'ざ': 'za', 'じ': 'zi', 'ず': 'zu', 'ぜ': 'ze', 'ぞ': 'zo',
    'だ': 'da', 'ぢ': 'di', 'づ': 'du', 'で': 'de', 'ど': 'do',
    'ば': 'ba', 'び': 'bi', 'ぶ': 'bu', 'べ': 'be', 'ぼ': 'bo',
    'ぱ': 'pa', 'ぴ': 'pi', 'ぷ': 'pu', 'ぺ': 'pe', 'ぽ': 'po',
    '、': ',', '。': '.', '\u3000': ' ',
}
SMALL = {'ゃ': 'a', 'ゅ': 'u', 'ょ': 'o'}
VOICED = set("がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ")


def romaji(reading):
    """Canonical romaji of a whole hiragana reading."""
    out = []
    i = 0
    pending_sokuon = False
    while i < len(reading):
        ch = reading[i]
        if ch == 'っ':
            pending_sokuon = True
            i += 1
            continue
        if ch not in ROMA:
            raise ValueError('no romaji for %r in %r' % (ch, reading))
        r = ROMA[ch]
        if i + 1 < len(reading) and reading[i + 1] in SMALL:
            v = SMALL[reading[i + 1]]
            if ch in 'しち':
                r = r[:-1] + v  # sha, cha
            elif ch == 'じ':
                r = 'zy' + v
            else:
                r = r[:-1] + 'y' + v
            i += 1
        if pending_sokuon:
            r = ('c' if r.startswith('ch') else r[0]) + r
            pending_sokuon = False
        out.append(r)
        i += 1
    if pending_sokuon:
        raise ValueError('trailing っ in %r' % reading)
    return ''.join(out)


def shortest_count(rom):
    n = 0
    i = 0
    while i < len(rom):
        if rom.startswith('nn', i):
            nxt = rom[i + 2] if i + 2 < len(rom) else ''
            n += 2 if nxt and nxt in 'aiueoyn' else 1
            i += 2
        elif rom.startswith(('shi', 'chi', 'tsu'), i):
            n += 2
            i += 3
        elif rom.startswith('zy', i) and i + 2 < len(rom) and rom[i + 2] in 'aiueo':
            n += 1
            i += 2
        else:
            n += 1
            i += 1
    return n


def kana_count(reading):
    return sum(2 if c in VOICED else 1 for c in reading)


def parse(text):
    """Returns the list of (display char, reading) pairs of an annotated line."""
    pairs = []
    i = 0
    while i < len(text):
        ch = text[i]
        if ch == '[':
            j = text.index(']', i)
            parts = text[i + 1:j].split('|')
            if len(parts) > len(pairs):
                raise ValueError('annotation longer than text at %d' % i)
            for k, p in enumerate(parts):
                idx = len(pairs) - len(parts) + k
                if pairs[idx][2]:
                    raise ValueError('character annotated twice at %d' % i)
                pairs[idx] = (pairs[idx][0], p, True)
            i = j + 1
            continue
        pairs.append((ch, ch, False))
        i += 1
    for d, r, annotated in pairs:
        if not r:
            raise ValueError('empty reading for %r' % d)
        for c in r:
            if c not in ROMA and c not in SMALL and c != 'っ':
                raise ValueError('reading of %r has %r' % (d, c))
    return [(d, r) for d, r, _ in pairs]


def load_sections(folder):
    sections = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.txt'):
            continue
        head = None
        for line in open(os.path.join(folder, name), encoding='utf-8'):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            if line.startswith('@'):
                f = line.split(' ', 3)
                head = (int(f[1]), int(f[2]))
                continue
            sections[head] = line
    return sections


def main():
    args = [a for a in sys.argv[1:] if a != '-v']
    verbose = '-v' in sys.argv
    src = args[0] if args else next(
        (p for p in (os.path.join(ROOT, '..', 'shared', 'corpus-src'), '/work/shared/corpus-src')
         if os.path.isdir(p)), os.path.join(ROOT, '..', 'shared', 'corpus-src'))
    ja = {}
    for row in open(os.path.join(src, 'ja.tsv'), encoding='utf-8'):
        c, s, t, text = row.rstrip('\n').split('\t')
        ja[(int(c), int(s))] = text
    sections = load_sections(os.path.join(ROOT, 'data', 'corpus', 'ja'))
    ok = True
    tot = {}
    for key in sorted(ja):
        if key not in sections:
            print('missing section', key)
            ok = False
            continue
        try:
            pairs = parse(sections[key])
        except ValueError as e:
            print('section', key, 'bad:', e)
            ok = False
            continue
        disp = ''.join(d for d, _ in pairs)
        if disp != ja[key]:
            print('section', key, 'display differs from ja.tsv')
            ok = False
        reading = ''.join(r for _, r in pairs)
        try:
            rc = shortest_count(romaji(reading))
        except ValueError as e:
            print('section', key, e)
            ok = False
            continue
        kc = kana_count(reading)
        if verbose:
            print(key, rc, kc)
        if key in CHECK_ROWS and CHECK_ROWS[key] != (rc, kc):
            print('check row', key, 'romaji/kana', (rc, kc), 'expected', CHECK_ROWS[key])
        t = tot.setdefault(key[0], [0, 0, 0])
        t[0] += len(disp)
        t[1] += rc
        t[2] += kc
    for ch in range(12):
        t = tot.get(ch, [0, 0, 0])
        exp = (EXPECT_DISPLAY[ch], EXPECT_ROMAJI[ch], EXPECT_KANA[ch])
        mark = 'ok' if tuple(t) == exp else 'DIFF'
        if mark != 'ok':
            ok = False
        print('chapter %2d display %4d/%4d romaji %4d/%4d kana %4d/%4d %s' % (
            ch, t[0], exp[0], t[1], exp[1], t[2], exp[2], mark))
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())

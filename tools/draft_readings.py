#!/usr/bin/env python3
"""Developer tool: first draft of the kana readings of data/corpus/ja/chNN.txt.

Runs MeCab (UniDic) over corpus-src/ja.tsv and writes one file per chapter in the
annotated format read by tools/corpus_check.py. The output is a draft to be reviewed
by hand: it is never needed to build the program, and running it again overwrites the
reviewed files (use -o to write elsewhere).

Steps per section:
  1. The historical kana of the display text are mapped one to one onto their modern
     form (あつて -> あって, 行ふ -> 行う, やう -> よう, ゐ -> い, 行はれ -> 行われ, ...),
     so that MeCab sees modern text; every changed kana is annotated with its modern form.
  2. MeCab gives each word its kana reading (UniDic "kana" field, katakana -> hiragana).
  3. Okurigana are split off by matching the kana of the surface; the reading of each run
     of kanji is spread over its kanji using the per-kanji on/kun readings of kanjidic
     (with rendaku and sokuon variants), falling back to an even split.
  4. A table of fixed readings (legal and conventional readings) overrides MeCab.

Needs: mecab, unidic-mecab, kanjidic (Debian packages).
Usage: tools/draft_readings.py [-o OUTDIR] [--chapters 0,1,2] [path/to/corpus-src]
"""
import argparse
import csv
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
UNIDIC = '/var/lib/mecab/dic/unidic'
KANJIDIC = '/usr/share/edict/kanjidic'

HIRA = set(chr(c) for c in range(0x3041, 0x3097))
PLAIN = set('、。\u3000')


def is_kanji(ch):
    return ch == '々' or ch == '〆' or '\u4e00' <= ch <= '\u9fff' or '\u3400' <= ch <= '\u4dbf'


def kata2hira(s):
    out = []
    for ch in s:
        o = ord(ch)
        if 0x30a1 <= o <= 0x30f6:
            out.append(chr(o - 0x60))
        elif ch == 'ー' and out:
            out.append(VOWEL_OF.get(out[-1], 'う'))
        else:
            out.append(ch)
    return ''.join(out)


VOWEL_OF = {}
for row, vowel in (('あかさたなはまやらわがざだばぱぁゃ', 'あ'), ('いきしちにひみりぎじぢびぴぃ', 'い'),
                   ('うくすつぬふむゆるぐずづぶぷぅゅ', 'う'), ('えけせてねへめれげぜでべぺぇ', 'え'),
                   ('おこそとのほもよろをごぞどぼぽぉょ', 'お')):
    for c in row:
        VOWEL_OF[c] = vowel

# --- 1. historical kana -> modern kana, one character for one character -------------

MODERN_RULES = [
    (re.compile('ゐ'), 'い'),
    (re.compile('や(?=う)'), 'よ'),           # やう -> よう
    (re.compile('(?<=立)た(?=う)'), 'と'),     # 立たう -> 立とう
    (re.compile('つ(?=[てた])'), 'っ'),       # あつて, よつて, なつた, 取つた
    (re.compile('ふ'), 'う'),                 # 行ふ, 失ふ, 思ふ (no other ふ in the text)
    (re.compile('(?<=[\u4e00-\u9fff])ひ'), 'い'),  # 行ひ, 従ひ, 用ひる
    (re.compile('(?<=[\u4e00-\u9fff])へ'), 'え'),  # 与へ, 堪へ
    (re.compile('(?<=[\u4e00-\u9fffか])は(?=[れなずせ])'), 'わ'),  # 行はれ, 問はれ, かかはらず
]


def modernize(text):
    chars = list(text)
    for pat, rep in MODERN_RULES:
        for m in pat.finditer(''.join(chars)):
            chars[m.start()] = rep
    return ''.join(chars)


# --- 2. MeCab ----------------------------------------------------------------------

def mecab_words(lines):
    """Per line, the list of (surface, reading) of MeCab's words."""
    dicdir = UNIDIC
    cmd = ['mecab', '-d', dicdir]
    if os.path.exists('/etc/mecabrc'):
        cmd += ['-r', '/etc/mecabrc']
    out = subprocess.run(cmd, input='\n'.join(lines) + '\n', capture_output=True,
                         text=True, check=True).stdout
    result, cur = [], []
    for line in out.split('\n'):
        if line == 'EOS':
            result.append(cur)
            cur = []
            continue
        if not line:
            continue
        surface, _, feat = line.partition('\t')
        f = next(csv.reader([feat]))
        reading = f[20] if len(f) > 20 and f[20] not in ('', '*') else None
        if reading is None:
            reading = surface if all(c in HIRA or c in PLAIN for c in surface) else None
        cur.append((surface, kata2hira(reading) if reading else None))
    return result


# --- 3. alignment of a word's reading over its characters ----------------------------

def load_kanjidic():
    readings = {}
    try:
        raw = open(KANJIDIC, 'rb').read().decode('euc-jp', errors='replace')
    except OSError:
        return readings
    for line in raw.split('\n'):
        if not line or line.startswith('#'):
            continue
        parts = line.split(' ')
        k = parts[0]
        rs = set()
        for p in parts[1:]:
            if p.startswith('{') or p.startswith('T'):
                if p.startswith('T'):
                    break
                continue
            p = p.replace('-', '')
            if all(0x30a1 <= ord(c) <= 0x30f6 or c == 'ー' for c in p):
                rs.add(kata2hira(p))
            elif all(c in HIRA or c == '.' for c in p) and p:
                stem = p.split('.')[0]
                if stem:
                    rs.add(stem)
                rs.add(p.replace('.', ''))
        readings[k] = rs
    return readings


KDIC = load_kanjidic()
VOICE = dict(zip('かきくけこさしすせそたちつてとはひふへほ', 'がぎぐげござじずぜぞだぢづでどばびぶべぼ'))
HANDAKU = dict(zip('はひふへほ', 'ぱぴぷぺぽ'))


def variants(r):
    out = {r}
    if r and r[0] in VOICE:
        out.add(VOICE[r[0]] + r[1:])
    if r and r[0] in HANDAKU:
        out.add(HANDAKU[r[0]] + r[1:])
    for v in list(out):
        if len(v) >= 2 and v[-1] in 'くきつちち':
            out.add(v[:-1] + 'っ')
    return out


KVAR = {}


def kanji_readings(k):
    if k not in KVAR:
        s = set()
        for r in KDIC.get(k, ()):
            s |= variants(r)
        KVAR[k] = s
    return KVAR[k]


def valid_part(p):
    return p and p[0] not in 'ゃゅょぁぃぅぇぉっ' and 'っ' not in p[:-1]


def split_run(kanji, reading):
    """Spreads the reading of a run of kanji over its kanji; None if impossible."""
    n = len(kanji)
    best = None

    def rec(i, pos, parts, score):
        nonlocal best
        if i == n - 1:
            p = reading[pos:]
            if not valid_part(p):
                return
            s = score + (2 if p in kanji_readings(kanji[i]) else 0)
            allp = parts + [p]
            even = -sum(abs(len(x) - len(reading) / n) for x in allp) / 100.0
            cand = (s + even, allp)
            if best is None or cand[0] > best[0]:
                best = cand
            return
        for end in range(pos + 1, len(reading) - (n - i - 1) + 1):
            p = reading[pos:end]
            if not valid_part(p):
                continue
            k = kanji[i]
            if k == '々' and i > 0:
                ok = p in variants(parts[-1]) if parts else False
            else:
                ok = p in kanji_readings(k)
            rec(i + 1, end, parts + [p], score + (2 if ok else 0))

    if len(reading) < n:
        return None
    rec(0, 0, [], 0)
    return best[1] if best else None


def align_word(surface, reading):
    """Per-character readings of one word; None where it cannot be aligned."""
    if reading is None:
        return None
    # segments: runs of kanji and single non-kanji characters
    segs = []
    for ch in surface:
        if is_kanji(ch) and segs and segs[-1][0] == 'k':
            segs[-1][1] += ch
        else:
            segs.append(['k' if is_kanji(ch) else 'c', ch])
    # regex: kana literal, kanji runs as groups
    pat = ''
    for kind, s in segs:
        pat += '(.+)' if kind == 'k' else '(' + re.escape(s) + ')'
    m = re.fullmatch(pat, reading)
    if not m:
        return None
    out = []
    for (kind, s), g in zip(segs, m.groups()):
        if kind == 'c':
            out.append(g)
        else:
            parts = split_run(s, g)
            if parts is None:
                return None
            out.extend(parts)
    return out


# --- 4. fixed readings -------------------------------------------------------------

# display substring -> readings of its characters (None keeps the draft reading)
FIXED = [
    ('任命後', ['にん', 'めい', 'ご']),
    ('その後', [None, None, 'ご']),
    ('事後', ['じ', 'ご']),
    ('後任', ['こう', 'にん']),
    ('後', ['のち']),
    ('左の', ['さ', None]),
    ('毎年', ['まい', 'ねん']),
    ('何人', ['なん', 'ぴと']),
    ('一切', ['いっ', 'さい']),
    ('公の', ['おおやけ', None]),
    ('四分', ['よん', 'ぶん']),
    ('四十日', ['よん', 'じゅう', 'にち']),
    ('十日', ['とお', 'か']),
    ('三十日', ['さん', 'じゅう', 'にち']),
    ('六十日', ['ろく', 'じゅう', 'にち']),
    ('不足', ['ふ', 'そく']),
    ('日本', ['に', 'ほん']),
    ('施行', ['し', 'こう']),
    ('法の下', [None, None, 'もと']),
    ('唯一', ['ゆい', 'いつ']),
    ('賜与', ['し', 'よ']),
    ('大赦', ['たい', 'しゃ']),
    ('堪へ', ['た', None]),
    ('六箇月', ['ろっ', 'か', 'げつ']),
    ('一項', ['いっ', 'こう']),
    ('基く', ['もとづ', None]),
    ('少くとも', ['すくな', None, None, None]),
]


def apply_fixed(display, reads):
    i = 0
    pats = sorted(FIXED, key=lambda x: -len(x[0]))
    while i < len(display):
        for pat, rs in pats:
            if display.startswith(pat, i):
                for k, r in enumerate(rs):
                    if r is not None:
                        reads[i + k] = r
                i += len(pat)
                break
        else:
            i += 1


# --- driver ------------------------------------------------------------------------

def draft_section(display, words):
    modern = modernize(display)
    reads = [None] * len(display)
    pos = 0
    for surface, reading in words:
        while pos < len(modern) and not modern.startswith(surface, pos) and modern[pos] in PLAIN:
            pos += 1
        if not modern.startswith(surface, pos):
            raise ValueError('MeCab word %r does not follow at %d in %r' % (surface, pos, modern))
        per = align_word(surface, reading)
        if per is None:
            per = [None] * len(surface)
            # even split of the whole reading over the word as a fallback
            if reading and len(reading) >= len(surface):
                q, r = divmod(len(reading), len(surface))
                cuts, at = [], 0
                for k in range(len(surface)):
                    ln = q + (1 if k < r else 0)
                    cuts.append(reading[at:at + ln])
                    at += ln
                per = cuts
            sys.stderr.write('unaligned: %s %s\n' % (surface, reading))
        for k, r in enumerate(per):
            reads[pos + k] = r
        pos += len(surface)
    for i, ch in enumerate(display):
        if reads[i] is None:
            reads[i] = modern[i] if not is_kanji(ch) else '？'
    apply_fixed(display, reads)
    # historical kana read in modern form
    for i, ch in enumerate(display):
        if modern[i] != ch and not is_kanji(ch):
            reads[i] = modern[i]
    return annotate(display, reads)


def annotate(display, reads):
    out = []
    group = []  # pending annotated characters

    def flush():
        if group:
            out.append(''.join(c for c, _ in group) + '[' + '|'.join(r for _, r in group) + ']')
            group.clear()

    for ch, r in zip(display, reads):
        if is_kanji(ch):
            group.append((ch, r))
        elif r != ch:
            flush()
            out.append(ch + '[' + r + ']')
        else:
            flush()
            out.append(ch)
    flush()
    return ''.join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('src', nargs='?', default=os.path.join(ROOT, '..', 'shared', 'corpus-src'))
    ap.add_argument('-o', '--out', default=os.path.join(ROOT, 'data', 'corpus', 'ja'))
    ap.add_argument('--chapters', default='')
    a = ap.parse_args()
    rows = []
    for row in open(os.path.join(a.src, 'ja.tsv'), encoding='utf-8'):
        c, s, t, text = row.rstrip('\n').split('\t')
        rows.append((int(c), int(s), t, text))
    only = set(int(x) for x in a.chapters.split(',') if x)
    lines = [modernize(text).replace('\u3000', '') for _, _, _, text in rows]
    words = mecab_words(lines)
    os.makedirs(a.out, exist_ok=True)
    chapters = {}
    for (c, s, t, text), w in zip(rows, words):
        chapters.setdefault(c, []).append((s, t, draft_section(text, w)))
    for c, secs in sorted(chapters.items()):
        if only and c not in only:
            continue
        with open(os.path.join(a.out, 'ch%02d.txt' % c), 'w', encoding='utf-8') as f:
            for s, t, body in secs:
                f.write('@ %d %d %s\n%s\n' % (c, s, t, body))
    return 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Lays out the reference texts of the articles (data/reference/ja.txt and en.txt).

The wording comes from the practice corpus in this repository (data/corpus/ja/*.txt without
their readings, data/corpus/en_lines.tsv), which is cut into the catalogue's sections; this
script puts the sections back together into chapters, articles, paragraphs and items, adds the
headings and the Japanese article captions below, and wraps every paragraph for a fixed-pitch
display of 80 columns (a character that takes two bytes in Shift-JIS takes two columns).

Japanese: at most 80 columns; a "、" or "。" that would begin a line hangs at the end of the
previous one (up to 82). English: lines break at blanks and keep the blank at their end; a line,
its trailing blank included, takes at most 81 columns.

Output: one block per chapter, introduced by a line "@ CHAPTER"; every other line is a line of
the block as printed (UTF-8, LF). The program builds the files in as the resource ":/reference/".
Usage: tools/reference/make_reference.py [--check]   (--check: compare with the files, write nothing)
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CORPUS = os.path.join(ROOT, 'data', 'corpus')
OUT = os.path.join(ROOT, 'data', 'reference')

JA_LIMIT = 80
JA_HANG_LIMIT = 82
HANGING = '、。'
EN_LIMIT = 81

JA_HEADINGS = ['前文', '第１章　天皇', '第２章　戦争の放棄', '第３章　国民の権利及び義務', '第４章　国会',
               '第５章　内閣', '第６章　司法', '第７章　財政', '第８章　地方自治', '第９章　改正',
               '第１０章　最高法規', '第１１章　補則']
EN_HEADINGS = ['Preamble', 'Chapter 1　The Emperor', 'Chapter 2　Renunciation of War',
               'Chapter 3　Rights and Duties of The People', 'Chapter 4　The Diet',
               'Chapter 5　The Cabinet', 'Chapter 6　Judiciary', 'Chapter 7　Finance',
               'Chapter 8　Local Self-Government', 'Chapter 9　Amendments',
               'Chapter 10　Supreme Law', 'Chapter 11　Supplementary Provisions']

# The customary short captions of the articles.
CAPTIONS = {
    1: '天皇の地位、国民主権',
    2: '皇位の継承',
    3: '天皇の国事行為に対する内閣の助言と承認',
    4: '天皇の権能の限界、天皇の国事行為の委任',
    5: '摂政',
    6: '天皇の任命権',
    7: '天皇の国事行為',
    8: '皇室の財産授受',
    9: '戦争の放棄、軍備及び交戦権の否認',
    10: '国民の要件',
    11: '基本的人権の享有',
    12: '自由及び権利の保持責任と濫用の禁止',
    13: '個人の尊重と公共の福祉',
    14: '法の下の平等、貴族の禁止、栄典',
    15: '公務員選定罷免権、公務員の本質、普通選挙の保障、秘密投票の保障',
    16: '請願権',
    17: '国及び公共団体の賠償責任',
    18: '奴隷的拘束及び苦役からの自由',
    19: '思想及び良心の自由',
    20: '信教の自由',
    21: '集会・結社・表現の自由、検閲の禁止、通信の秘密',
    22: '居住・移転及び職業選択の自由、外国移住及び国籍離脱の自由',
    23: '学問の自由',
    24: '家族生活における個人の尊厳と両性の平等',
    25: '生存権、国の社会的使命',
    26: '教育を受ける権利、教育を受けさせる義務',
    27: '勤労の権利及び義務、勤労条件の基準、児童酷使の禁止',
    28: '勤労者の団結権',
    29: '財産権',
    30: '納税の義務',
    31: '法定の手続の保障',
    32: '裁判を受ける権利',
    33: '逮捕の要件',
    34: '抑留・拘禁の要件、不法拘禁に対する保障',
    35: '住居の不可侵',
    36: '拷問及び残虐刑の禁止',
    37: '刑事被告人の権利',
    38: '自己に不利益な供述、自白の証拠能力',
    39: '遡及処罰の禁止、一事不再理',
    40: '刑事補償',
    41: '国会の地位、立法権',
    42: '両院制',
    43: '両議院の組織',
    44: '議員及び選挙人の資格',
    45: '衆議院議員の任期',
    46: '参議院議員の任期',
    47: '選挙に関する事項',
    48: '両議院議員兼職の禁止',
    49: '議員の歳費',
    50: '議員の不逮捕特権',
    51: '議員の発言・表決の無責任',
    52: '常会',
    53: '臨時会',
    54: '衆議院の解散・特別会、参議院の緊急集会',
    55: '資格争訟の裁判',
    56: '定足数、表決',
    57: '会議の公開、会議録、表決の記載',
    58: '役員の選任、議院規則、懲罰',
    59: '法律案の議決、衆議院の優越',
    60: '衆議院の予算先議、予算議決に関する衆議院の優越',
    61: '条約の承認に関する衆議院の優越',
    62: '議院の国政調査権',
    63: '閣僚の議院出席の権利と義務',
    64: '弾劾裁判所',
    65: '行政権',
    66: '内閣の組織、国会に対する連帯責任',
    67: '内閣総理大臣の指名、衆議院の優越',
    68: '国務大臣の任命及び罷免',
    69: '内閣不信任決議の効果',
    70: '内閣総理大臣の欠缺・新国会の召集と内閣の総辞職',
    71: '総辞職後の内閣',
    72: '内閣総理大臣の職務',
    73: '内閣の職務',
    74: '法律・政令の署名',
    75: '国務大臣の特典',
    76: '司法権、特別裁判所の禁止、裁判官の独立',
    77: '最高裁判所の規則制定権',
    78: '裁判官の身分の保障',
    79: '最高裁判所の裁判官、国民審査、定年、報酬',
    80: '下級裁判所の裁判官、任期、定年、報酬',
    81: '法令審査権と最高裁判所',
    82: '裁判の公開',
    83: '財政処理の基本原則',
    84: '課税',
    85: '国費の支出及び国の債務負担',
    86: '予算',
    87: '予備費',
    88: '皇室財産、皇室の費用',
    89: '公の財産の支出又は利用の制限',
    90: '決算検査、会計検査院',
    91: '財政状況の報告',
    92: '地方自治の基本原則',
    93: '地方公共団体の機関、その直接選挙',
    94: '地方公共団体の権能',
    95: '特別法の住民投票',
    96: '改正の手続、その公布',
    97: '基本的人権の本質',
    98: '最高法規、条約及び国際法規の遵守',
    99: '憲法尊重擁護の義務',
    100: '施行期日、施行の準備',
    101: '国会に関する経過規定',
    102: '第一期の参議院議員の任期',
    103: '公務員の地位に関する経過規定',
}

KANJI_NUMERALS = ['一', '二', '三', '四', '五', '六', '七', '八', '九', '十']
FULL_WIDTH_DIGITS = str.maketrans('0123456789', '０１２３４５６７８９')
ASCII_DIGITS = str.maketrans('０１２３４５６７８９', '0123456789')


def columns(text):
    return len(text.encode('cp932'))


def read_corpus():
    """Returns per chapter the list of (short title, Japanese text, English text) sections."""
    chapters = []
    for chapter in range(12):
        with open(os.path.join(CORPUS, 'ja', 'ch%02d.txt' % chapter), encoding='utf-8') as f:
            rows = [l for l in f.read().split('\n') if l and not l.startswith('#')]
        sections = []
        for i in range(0, len(rows), 2):
            title = rows[i].split(' ', 3)[3]
            sections.append([title, re.sub(r'\[[^\]]*\]', '', rows[i + 1]), ''])
        chapters.append(sections)
    with open(os.path.join(CORPUS, 'en_lines.tsv'), encoding='utf-8') as f:
        for row in f.read().split('\n'):
            if row:
                chapter, _, section, text = row.split('\t')
                chapters[int(chapter)][int(section)][2] += text
    return chapters


def articles(sections):
    """Groups a chapter's sections: [(number, [paragraph sections], [item sections])]."""
    result = []
    for section in sections:
        m = re.match(r'第(\S+?)条(?:第\S+項|-(.))?$', section[0])
        number = int(m.group(1).translate(ASCII_DIGITS))
        if not result or result[-1][0] != number:
            result.append((number, [], []))
        (result[-1][2] if m.group(2) else result[-1][1]).append(section)
    return result


def wrap_japanese(first, rest, text):
    lines = []
    line = first
    for ch in text:
        fits = columns(line + ch) <= JA_LIMIT
        hangs = ch in HANGING and columns(line + ch) <= JA_HANG_LIMIT
        if not fits and not hangs:
            lines.append(line)
            line = rest
        line += ch
    lines.append(line)
    return lines


def wrap_english(first, rest, text):
    words = text.split(' ')
    lines = []
    line = first
    for i, word in enumerate(words):
        piece = word if i == len(words) - 1 else word + ' '
        if line not in (first, rest) and columns(line + piece) > EN_LIMIT:
            lines.append(line)
            line = rest
        line += piece
    lines.append(line)
    return lines


def paragraphs_block(paragraphs, wrap):
    """An article's paragraphs: one begins with an ideographic space, several with their numbers."""
    if len(paragraphs) == 1:
        return wrap('　', '', paragraphs[0])
    lines = []
    for k, text in enumerate(paragraphs):
        lines += wrap('%d ' % (k + 1), '', text)
    return lines


class Japanese:
    column = 1  # of a section in read_corpus()
    headings = JA_HEADINGS
    wrap = staticmethod(wrap_japanese)
    preamble_joint = ''
    preamble_indent = ''  # the preamble's paragraphs begin with their ideographic space

    @staticmethod
    def article(number):
        return '　第%s条 [%s]' % (str(number).translate(FULL_WIDTH_DIGITS), CAPTIONS[number])

    @staticmethod
    def item(i):
        return '　%s　' % KANJI_NUMERALS[i], '　　'


class English:
    column = 2
    headings = EN_HEADINGS
    wrap = staticmethod(wrap_english)
    preamble_joint = ' '
    preamble_indent = '　'

    @staticmethod
    def article(number):
        return '　Article %d' % number

    @staticmethod
    def item(i):
        return '　(%d) ' % (i + 1), '　'


def chapter_block(language, chapter, sections):
    lines = ['◆　' + language.headings[chapter], '']
    texts = [s[language.column] for s in sections]
    if chapter == 0:
        paragraphs = [texts[0] + language.preamble_joint + texts[1]] + texts[2:]
        for k, text in enumerate(paragraphs):
            lines += ([''] if k else []) + language.wrap(language.preamble_indent, '', text)
        return lines
    for k, (number, paragraphs, items) in enumerate(articles(sections)):
        if k:
            lines.append('')
        lines.append(language.article(number))
        lines += paragraphs_block([s[language.column] for s in paragraphs], language.wrap)
        for i, item in enumerate(items):
            first, rest = language.item(i)
            lines += language.wrap(first, rest, item[language.column])
    return lines


def render(blocks):
    out = []
    for chapter, block in enumerate(blocks):
        out.append('@ %d' % chapter)
        out += block
    return '\n'.join(out) + '\n'


def main():
    check = '--check' in sys.argv[1:]
    chapters = read_corpus()
    files = {
        'ja.txt': render([chapter_block(Japanese, c, s) for c, s in enumerate(chapters)]),
        'en.txt': render([chapter_block(English, c, s) for c, s in enumerate(chapters)]),
    }
    stale = False
    for name, text in files.items():
        path = os.path.join(OUT, name)
        if check:
            with open(path, encoding='utf-8') as f:
                if f.read() != text:
                    print('%s differs from what the corpus gives' % path, file=sys.stderr)
                    stale = True
        else:
            with open(path, 'w', encoding='utf-8', newline='\n') as f:
                f.write(text)
    for name, text in files.items():
        counts = []
        for block in text.split('@ ')[1:]:
            counts.append(len(block.split('\n')) - 2)
        print('%s: %s = %d lines' % (name, counts, sum(counts)))
    return 1 if stale else 0


if __name__ == '__main__':
    sys.exit(main())

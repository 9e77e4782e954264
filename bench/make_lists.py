#!/usr/bin/env python3
"""Writes the benchmark's snippet lists, the same bytes on every machine.

    bench/make_lists.py FOLDER LINES...      e.g. bench/make_lists.py build/bench 1000 100000

Each FOLDER/list_<LINES>.dat holds LINES lines of "name=text" in code page 932 with
CR LF line ends, as a user's list would: ASCII names in several letter cases and
with digits or underscores, Japanese names (kanji, hiragana, katakana, full-width
and half-width letters) including characters whose second byte is 0x5C ("\\"),
names mixing both, names ending in a blank; texts of 20 to 200 bytes with "=" and
"\\" inside; about 2 % lines without "=", 0.3 % lines with an empty name and 0.2 %
empty lines. No name starts with a digit, so that typing "2" matches nothing.

Only random.Random(seed).random() is used, whose sequence Python keeps the same
from version to version.
"""
import os
import random
import sys

ASCII_WORDS = """
sign addr hello thanks regards memo todo note date time phone mail fax web link
meeting agenda minutes invoice quote order ship pay refund receipt contract draft
review approve reply forward cancel confirm remind follow update report summary
header footer title intro closing apology request notice welcome farewell
code class func loop test build release deploy config path home office team
select insert update delete where join group order limit begin commit rollback
""".split()

JAPANESE_WORDS = """
表示 表紙 図表 ソース ソフト 能力 機能 十分 予定 予算 申請 申告 構成 暴風 貼付
署名 挨拶 住所 電話 会議 連絡 確認 返信 御礼 請求 見積 納品 日付 宛先 件名 本文
お世話 よろしく ありがとう 恐縮 了解 承知 検討 対応 報告 連絡先 定型文
メール サイン アドレス テンプレート データ ファイル フォルダ ウィンドウ
ＡＢＣ ｍｅｍｏ Ｎｏ． ＴＥＬ ｻｲﾝ ﾒﾓ ｱﾄﾞﾚｽ 第一 第二 最終 新規 修正 削除 追加
""".split()

TEXT_PIECES = """
Best regards, Thank you for your mail. The file is at C:\\Users\\taro\\memo.txt
and a=b stays as it is. See you on Monday at 10:00. Call 03-1234-5678.
いつもお世話になっております。 よろしくお願いいたします。 表示の件を確認しました。
予定表は C:\\表\\ソース\\予定.txt にあります。 ご確認ください＝承知しました。 ﾃｽﾄです
""".split()

LETTERS = "abcdefghijklmnopqrstuvwxyz"


def encoded(words):
    return [w.encode("cp932") for w in words]


ASCII = encoded(ASCII_WORDS)
JAPANESE = encoded(JAPANESE_WORDS)
PIECES = encoded(TEXT_PIECES)
LEAD_BYTES = set(range(0x81, 0xA0)) | set(range(0xE0, 0xFD))


def cut_whole_characters(text, limit):
    """The first `limit` bytes of text, one fewer if a double-byte character would be split."""
    end = 0
    while end < len(text):
        width = 2 if text[end] in LEAD_BYTES else 1
        if end + width > limit:
            break
        end += width
    return text[:end]


class ListMaker:
    def __init__(self, seed):
        self.random = random.Random(seed).random

    def pick(self, items):
        return items[int(self.random() * len(items))]

    def ascii_name(self):
        x = self.random()
        word = self.pick(ASCII)
        if x < 0.35:
            return word
        if x < 0.55:
            return word + b"_" + self.pick(ASCII)
        if x < 0.65:
            return word.upper() if x < 0.60 else word.capitalize()
        if x < 0.85:
            return word + str(int(self.random() * 1000)).encode()
        return "".join(self.pick(LETTERS) for _ in range(3 + int(self.random() * 5))).encode()

    def name(self):
        x = self.random()
        if x < 0.55:
            return self.ascii_name()
        if x < 0.85:
            word = self.pick(JAPANESE)
            return word + self.pick(JAPANESE) if self.random() < 0.3 else word
        if x < 0.99:
            return self.pick(ASCII) + self.pick(JAPANESE)
        return self.pick(ASCII) + b" "

    def text(self):
        limit = 20 + int(self.random() * 181)
        parts = []
        while sum(len(p) + 1 for p in parts) < limit:
            parts.append(self.pick(PIECES))
        return cut_whole_characters(b" ".join(parts), limit)

    def line(self):
        x = self.random()
        if x < 0.002:
            return b""
        if x < 0.022:
            return self.text().replace(b"=", b"-")
        if x < 0.025:
            return b"=" + self.text()
        return self.name() + b"=" + self.text()


def make_list(lines):
    maker = ListMaker(seed=7_000_000 + lines)
    content = [maker.line() for _ in range(lines)]
    for line in content:
        assert b"=" not in line or not line[:1].isdigit(), "a name starts with a digit"
    return b"\r\n".join(content) + b"\r\n"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for lines in (int(n) for n in sys.argv[2:]):
        path = os.path.join(folder, "list_%d.dat" % lines)
        data = make_list(lines)
        if os.path.exists(path) and open(path, "rb").read() == data:
            continue
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

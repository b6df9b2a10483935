#pragma once

#include <QString>

#include "corpus/corpus.h"

namespace ui {

// The chapter captions of frmMain: the chapter menu items and the chapter title Label7, in the
// language of the input mode (English mode: English; both Japanese modes: Japanese).
QString ChapterMenuCaption(corpus::InputMode mode, int chapter);
QString ChapterTitle(corpus::InputMode mode, int chapter);
// Point size of the chapter title (the long Japanese title of chapter 3 is set smaller).
double ChapterTitlePointSize(corpus::InputMode mode, int chapter);

// The window caption of an input mode.
QString WindowCaption(corpus::InputMode mode);

// "段落別練習(&N)" for the preamble, "条項別練習(&N)" for chapters 1 to 11.
QString SectionPracticeCaption(int chapter);
// The last line of the ready panel's help, naming Ctrl+N as the menu item does:
// "Ctrl+A～L 章を選ぶ　Ctrl+N 段落別練習" for the preamble, "… 条項別練習" otherwise.
QString ReadyHelpChapterLine(int chapter);

// The caption of the elapsed-time item: "01時間 05分 経過(&T)  F11" for 3900 seconds.
QString ElapsedCaption(int seconds);
// Seconds since the program started from two readings of the wall clock's seconds since
// midnight (the program may run across midnight).
int ElapsedSeconds(int startSecondsSinceMidnight, int nowSecondsSinceMidnight);

}  // namespace ui

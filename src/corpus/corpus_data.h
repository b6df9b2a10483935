#pragma once

// The parsed practice texts, read once from the built-in resource ":/corpus/".

#include <QString>
#include <QStringList>
#include <vector>

#include "corpus/corpus.h"

namespace corpus {

inline constexpr int kModeCount = 3;

struct CorpusData {
    std::vector<TextLine> Lines[kModeCount][kChapterCount];
    std::vector<QString> JapaneseTitles[kChapterCount];  // ShortTitle per section
    std::vector<int> EnglishLineSection[kChapterCount];  // section of each English line
    QStringList Problems;
};

// The texts of every mode, parsed on first use.
const CorpusData& Data();

}  // namespace corpus

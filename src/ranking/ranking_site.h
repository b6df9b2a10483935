#pragma once

// The addresses of the online ranking: the one place they are kept. The project has no ranking
// site yet, so they lie in the reserved ".example" domain (RFC 2606), which never resolves.

#include <QString>

namespace ranking {

// F8 "ネットランキングに接続" opens the top page.
inline const QString kTopPage = QStringLiteral("https://ranking.hoshikaze-kenpo.example/");
// The two links of the entry window; their text is the address itself.
inline const QString kRegistrationPage =
    QStringLiteral("https://ranking.hoshikaze-kenpo.example/entry/");
inline const QString kUserCheckPage =
    QStringLiteral("https://ranking.hoshikaze-kenpo.example/login/");
// Ranking matters (a change of the published name ...), opened as a "mailto:" address.
inline const QString kContactAddress = QStringLiteral("ranking@hoshikaze-kenpo.example");
// The entry window's panel of related pages.
inline const QString kDownloadPage = QStringLiteral("https://hoshikaze-kenpo.example/download/");
inline const QString kRomajiRankingPage =
    QStringLiteral("https://ranking.hoshikaze-kenpo.example/romaji/");
inline const QString kKanaRankingPage =
    QStringLiteral("https://ranking.hoshikaze-kenpo.example/kana/");
inline const QString kEnglishRankingPage =
    QStringLiteral("https://ranking.hoshikaze-kenpo.example/english/");

}  // namespace ranking

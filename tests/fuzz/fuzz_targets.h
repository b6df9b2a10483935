#pragma once

// The entry functions of the fuzz targets: each feeds one input to one reader of bytes that come
// from outside the program (record files, the settings file, the corpus data lines). libFuzzer
// calls them through libfuzzer_main.cpp; `make test` replays the seed corpus and every crash
// found through replay_main.cpp. An entry returns normally for any input; a fault shows as a
// crash or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string_view Name;  // also the folder of its corpus and crashes
    Entry Run;
};

int RankFile(const std::uint8_t* data, std::size_t size);
int RunFile(const std::uint8_t* data, std::size_t size);
int HistoryFiles(const std::uint8_t* data, std::size_t size);
int SettingsFile(const std::uint8_t* data, std::size_t size);
int CorpusLines(const std::uint8_t* data, std::size_t size);

inline constexpr Target kTargets[] = {
    {"rank_file", RankFile},         {"run_file", RunFile},         {"history_files", HistoryFiles},
    {"settings_file", SettingsFile}, {"corpus_lines", CorpusLines},
};

}  // namespace fuzz

#pragma once

// An open-addressing map from 64-bit keys to ints for look-ups made once per keystroke record,
// where a node-based hash map's allocations and divisions dominate. The key ~0 is reserved.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace coach {

class FlatMap {
 public:
    FlatMap() : slots_(64, Slot{kEmpty, 0}) {}
    // The value of `key`, or -1.
    int Find(std::uint64_t key) const {
        for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].Key == key) return slots_[i].Value;
            if (slots_[i].Key == kEmpty) return -1;
        }
    }
    // `key` must not be in the map yet.
    void Insert(std::uint64_t key, int value) {
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        Place(key, value);
        ++size_;
    }

    // Up to three UTF-16 units (a logged key, a key code) or seven bytes as one key.
    template <typename Units>
    static std::uint64_t Pack(const Units& units, int bitsPerUnit) {
        std::uint64_t packed = static_cast<std::uint64_t>(units.size()) << 56;
        int shift = 0;
        for (auto u : units) {
            packed |= static_cast<std::uint64_t>(u) << shift;
            shift += bitsPerUnit;
        }
        return packed;
    }

 private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    struct Slot {
        std::uint64_t Key;
        int Value;
    };
    size_t Home(std::uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }
    void Place(std::uint64_t key, int value) {
        size_t i = Home(key);
        while (slots_[i].Key != kEmpty) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {key, value};
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2, Slot{kEmpty, 0});
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.Key != kEmpty) Place(s.Key, s.Value);
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace coach

#pragma once

#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <string>
#include <string_view>

namespace App {

// FNV-1a over 64 bits: a cheap, stable digest for noticing that something changed (the
// designer data, the world's state, a replay's own lines); no protection against tampering.
class Fnv64 {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            _hash ^= static_cast<unsigned char>(c);
            _hash *= 0x100000001b3ULL;
        }
    }
    template <typename T> void AddValue(const T& value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        Add(std::string_view(bytes, sizeof(T)));
    }
    uint64_t Value() const { return _hash; }
    std::string Hex() const { return fmt::format("{:016x}", _hash); }

private:
    uint64_t _hash = 0xcbf29ce484222325ULL;
};

} // namespace App

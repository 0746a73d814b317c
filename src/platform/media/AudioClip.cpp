#include "platform/media/AudioClip.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace Media {

namespace {
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
// Every name any clip had, for the program's life: a game has a few hundred sounds.
struct NameTable {
    std::mutex Lock;
    std::unordered_set<std::string, NameHash, std::equal_to<>> Names;
};
NameTable& Table() {
    static NameTable table;
    return table;
}
} // namespace

const std::string& ClipName::Empty() {
    static const std::string empty;
    return empty;
}

ClipName::ClipName(std::string_view text) {
    if (text.empty())
        return;
    NameTable& table = Table();
    std::lock_guard lock(table.Lock);
    auto found = table.Names.find(text);
    if (found == table.Names.end())
        found = table.Names.emplace(text).first;
    _text = &*found;
}

} // namespace Media

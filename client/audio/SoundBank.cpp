/*
 * Builds each sound on its first request and hands out the stored copy afterwards; Prepare just
 * calls Get early and drops the results.
 */
#include "client/audio/SoundBank.h"

namespace Client {

void SoundBank::Prepare(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        Get(name);
}

std::shared_ptr<const SoundBuffer> SoundBank::Get(std::string_view name) {
    if (auto found = _sounds.find(name); found != _sounds.end())
        return found->second;
    auto made = std::make_shared<const SoundBuffer>(_synth.Make(name));
    _sounds.emplace(std::string(name), made);
    return made;
}

} // namespace Client

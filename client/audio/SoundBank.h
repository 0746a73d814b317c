#pragma once

#include "client/audio/SoundBuffer.h"
#include "client/audio/SoundSynth.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Client {

// The game's sounds by name, each made once: the names the game is known to play are made at
// start-up (Prepare), any other the first time it is asked for.
class SoundBank {
public:
    void Prepare(const std::vector<std::string>& names);
    std::shared_ptr<const SoundBuffer> Get(std::string_view name);
    size_t Size() const { return _sounds.size(); }

private:
    SoundSynth _synth;
    std::map<std::string, std::shared_ptr<const SoundBuffer>, std::less<>> _sounds;
};

} // namespace Client

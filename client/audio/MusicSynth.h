#pragma once

#include "client/audio/SoundBuffer.h"

#include <string_view>

namespace Client {

// The music loops, made note by note: "music/battle" is a driving minor groove; any other
// name (the lobby's "music/lobby") a calm major one. Stereo, and exactly a whole number of bars
// long, so played round and round it never jumps.
SoundBuffer MakeMusic(std::string_view name);

} // namespace Client

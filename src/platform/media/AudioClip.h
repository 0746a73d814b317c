#pragma once

#include <string>

namespace Media {

// A sound by name, with its length so playing can end without a sound device. An empty name
// is the absent clip.
struct AudioClip {
    std::string Name;
    float Length = 0.0f; // seconds

    bool IsAbsent() const { return Name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

} // namespace Media

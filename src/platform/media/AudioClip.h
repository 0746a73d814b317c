#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace Media {

// A clip's name, kept once for the whole program: copies share the text, so a crowd's sounds
// (each start logged by its source) copy a pointer rather than a string. Reads as the string.
class ClipName {
public:
    ClipName() = default;
    ClipName(std::string_view text);
    ClipName(const std::string& text) : ClipName(std::string_view(text)) {}
    ClipName(const char* text) : ClipName(std::string_view(text)) {}

    const std::string& Text() const { return *_text; }
    operator const std::string&() const { return *_text; }
    bool empty() const { return _text->empty(); }

    // The same text is the same name.
    bool operator==(const ClipName& other) const { return _text == other._text; }
    bool operator==(const std::string& text) const { return *_text == text; }
    bool operator==(std::string_view text) const { return *_text == text; }
    bool operator==(const char* text) const { return *_text == text; }
    friend std::ostream& operator<<(std::ostream& out, const ClipName& name) { return out << *name._text; }

private:
    static const std::string& Empty();
    const std::string* _text = &Empty();
};

// A sound by name, with its length so playing can end without a sound device. An empty name
// is the absent clip.
struct AudioClip {
    ClipName Name;
    float Length = 0.0f; // seconds

    bool IsAbsent() const { return Name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

} // namespace Media

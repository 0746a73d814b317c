/*
 * Walks a name once, decoding it one code point at a time, and returns the first reason to refuse
 * it. Bad encoding and control characters end the walk at once; blankness and length are judged
 * after it.
 */
#include "progression/PlayerNameRule.h"

#include <cstdint>
#include <fmt/format.h>
#include <optional>

namespace Progression {
namespace {

// The code point starting at text[i] (advancing i past it), or nullopt for bytes that are not
// UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // Length, the lead's bits and the smallest code point each length may carry.
    struct Form {
        unsigned char Mask, Pattern;
        int Length;
        char32_t Smallest;
    };
    // A lead byte matches at most one form. For 0xC3, masking with 0xe0 gives 0xc0, so two bytes
    // are expected and 0x80 is the smallest value allowed.
    constexpr Form forms[] = {{0xe0, 0xc0, 2, 0x80}, {0xf0, 0xe0, 3, 0x800}, {0xf8, 0xf0, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& f : forms)
        if ((lead & f.Mask) == f.Pattern)
            form = &f;
    if (!form)
        return std::nullopt;
    const int length = form->Length;
    const char32_t smallest = form->Smallest;
    // The lead's remaining bits come first and each following byte adds six: 0xC3 0xA9 gives 3,
    // then (3 << 6) | 0x29 = 0xE9.
    char32_t point = lead & static_cast<unsigned char>(~form->Mask);
    // Must come before the loop, which would otherwise read past the end of a name cut off in
    // mid-character.
    if (i + static_cast<std::size_t>(length) > text.size())
        return std::nullopt;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xc0) != 0x80)
            return std::nullopt;
        point = (point << 6) | (next & 0x3f);
    }
    // Refuses values written in more bytes than they need: 0xC0 0x80 decodes to 0, below the 0x80
    // of its form.
    if (point < smallest || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
        return std::nullopt;
    i += static_cast<std::size_t>(length);
    return point;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

} // namespace

std::string PlayerNameRule::Problem(std::string_view name) {
    std::size_t characters = 0;
    bool blank = true;
    for (std::size_t i = 0; i < name.size();) {
        const std::optional<char32_t> c = NextCodePoint(name, i);
        if (!c)
            return "the name is not valid UTF-8 text";
        if (IsControl(*c))
            return "the name holds a control character";
        blank = blank && *c == U' ';
        ++characters;
    }
    // Also catches the empty name, since the loop never ran and blank kept its starting value. It
    // precedes the length check, so 30 spaces are reported as empty.
    if (blank)
        return "the name is empty";
    if (characters > MaxCharacters)
        return fmt::format("the name has {} characters, more than {}", characters, MaxCharacters);
    return {};
}

} // namespace Progression

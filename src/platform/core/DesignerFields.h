#pragma once

#include "platform/core/CloneContext.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Core {

// One designer field: its key in designer data and the member that holds it.
template <typename C, typename T> struct DesignerField {
    using Value = T;
    std::string_view Key;
    T C::*Member;
};

template <typename C, typename T> constexpr DesignerField<C, T> Field(std::string_view key, T C::*member) {
    return {key, member};
}

namespace Detail {
template <typename C, typename T> constexpr auto AsFieldTuple(const DesignerField<C, T>& field) {
    return std::tuple<DesignerField<C, T>>(field);
}
template <typename... F> constexpr auto AsFieldTuple(const std::tuple<F...>& fields) { return fields; }
} // namespace Detail

// A component type's designer values are listed once, in a static member function, and that
// list is all that cloning, the weak-link remapping and the content loader know of them:
//
//     static constexpr auto DesignerFields() {
//         return Core::Fields(Base::DesignerFields(), Core::Field("Second", &Weak::Second), ...);
//     }
//
// A base class's list is spliced in whole; a type that lists nothing of its own inherits its
// base's list. Runtime state is not listed and starts fresh in a copy.
template <typename... F> constexpr auto Fields(const F&... parts) {
    return std::tuple_cat(Detail::AsFieldTuple(parts)...);
}

template <typename T>
concept HasDesignerFields = requires {
    T::DesignerFields();
};

template <typename T, typename F> constexpr void ForEachDesignerField(F&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, T::DesignerFields());
}

namespace Detail {
template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type {};
template <typename T> struct Elements { static constexpr bool IsSequence = false; };
template <typename E, typename A> struct Elements<std::vector<E, A>> {
    static constexpr bool IsSequence = true;
    using Type = E;
};
template <typename E, std::size_t N> struct Elements<std::array<E, N>> {
    static constexpr bool IsSequence = true;
    using Type = E;
};
} // namespace Detail

// Whether copying a value of T maps links: a weak link, a plain struct with designer fields of
// its own (an entry of links), or a sequence of either.
template <typename T> constexpr bool HoldsLinks() {
    if constexpr (Detail::IsRef<T>::value || HasDesignerFields<T>)
        return true;
    else if constexpr (Detail::Elements<T>::IsSequence)
        return HoldsLinks<typename Detail::Elements<T>::Type>();
    else
        return false;
}

template <typename T> void CopyDesignerFields(T& to, const T& from, const CloneContext& context);

// Copies one designer value from a template; links into the template are pointed into the
// copy, links to anything outside it stay as they are. Raw pointers name shared data (the
// balancer, the saved values), never an object of the template, and are copied as they are.
template <typename T> void CopyDesignerValue(T& to, const T& from, const CloneContext& context) {
    if constexpr (!HoldsLinks<T>())
        to = from;
    else if constexpr (Detail::IsRef<T>::value)
        to = context.Map(from);
    else if constexpr (Detail::Elements<T>::IsSequence) {
        to = from;
        for (std::size_t i = 0; i < from.size(); ++i)
            CopyDesignerValue(to[i], from[i], context);
    } else {
        to = from;
        CopyDesignerFields(to, from, context);
    }
}

// Copies every designer field of T, its bases' included.
template <typename T> void CopyDesignerFields(T& to, const T& from, const CloneContext& context) {
    ForEachDesignerField<T>(
        [&](const auto& field) { CopyDesignerValue(to.*(field.Member), from.*(field.Member), context); });
}

} // namespace Core

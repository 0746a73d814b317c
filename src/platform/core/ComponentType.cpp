/*
 * Supplies readable names and running numbers for component types.
 */
#include "platform/core/ComponentType.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Core {

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // __cxa_demangle allocates with malloc; free accepts the null of a failure.
    std::free(readable);
    return name;
}

int NextComponentTypeIndex() {
    static int next = 0;
    return next++;
}

} // namespace Core

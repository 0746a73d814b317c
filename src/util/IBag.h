#pragma once

namespace Utility {

// Lets edit-time tools (or loaders) refresh a bag's running sums without knowing its item type.
class IBag {
public:
    virtual ~IBag() = default;
    virtual void Reorder() = 0;
};

} // namespace Utility

#pragma once

namespace Services {

// A banner placement of an ad network.
class IAdBanner {
public:
    virtual ~IAdBanner() = default;

    virtual void Init() = 0;
    virtual bool IsOpen() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

} // namespace Services

#pragma once

#include <string>

namespace AI {

class AiInput;

// A test a transition asks. Every concrete condition computes a predicate and reports whether
// it equals Desired, so one class serves both "less than" and "not less than".
class AiCondition {
public:
    explicit AiCondition(bool desired) : _desired(desired) {}
    virtual ~AiCondition() = default;

    bool Desired() const { return _desired; }

    virtual std::string ToString() const = 0;
    virtual bool Check(AiInput& ai) = 0;
    virtual void OnStateEnter(AiInput& /*ai*/) {}
    virtual void OnStateExit(AiInput& /*ai*/) {}

protected:
    // The texts for Desired true and false.
    std::string Describe(const char* whenDesired, const char* otherwise) const {
        return _desired ? whenDesired : otherwise;
    }

private:
    bool _desired;
};

} // namespace AI

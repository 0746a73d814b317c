#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <string>
#include <vector>

namespace TestSupport {

// A component that writes "<name>.<Hook>" for every hook it receives into a shared journal,
// to pin the order in which the engine calls them.
class Recorder : public Core::Component {
public:
    Recorder() = default;
    explicit Recorder(std::vector<std::string>* journal) : Journal(journal) {}

    std::vector<std::string>* Journal = nullptr;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("Journal", &Recorder::Journal)); }

private:
    void Note(const char* hook) {
        if (Journal)
            Journal->push_back(GetGameObject().Name() + "." + hook);
    }
};

} // namespace TestSupport

/*
 * Checks what instantiating a template carries over and when the copy wakes. MakeTemplate prepares
 * a template with a child, designer values, one link inside itself, one link outside and some
 * runtime state; the tests then compare copies with it. Spikes records the damage it saw in Awake,
 * which shows whether the fields were filled in before that hook ran.
 */
#include "platform/core/CloneContext.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace Core;
using ::testing::ElementsAre;

namespace {

// A designer field, a designer link and a runtime counter, to see which survive cloning.
class Spikes : public Component {
public:
    float _damage = 1.0f;
    Ref<GameObject> _tip;    // inside the template: must point into the copy
    Ref<GameObject> _target; // outside the template: must stay
    int Hits = 0;            // runtime state: starts fresh
    // Stays at -1 until Awake runs, so the template can be shown not to have woken.
    int AwokeWithDamage = -1;

    // A copy must read 7 here; 1, the default, would mean that Awake ran before the designer
    // fields were copied.
    void Awake() override { AwokeWithDamage = static_cast<int>(_damage); }
    static constexpr auto DesignerFields() {
        return Fields(Field("_damage", &Spikes::_damage), Field("_tip", &Spikes::_tip),
                      Field("_target", &Spikes::_target));
    }
};

class Instantiating : public ::testing::Test {
protected:
    std::vector<std::string> log; // declared first: outlives the world's teardown hooks
    TestSupport::TestWorld T;

    GameObject& MakeTemplate() {
        GameObject& tmpl = T.World.CreateTemplate("spiky");
        tmpl.SetLayer(10);
        tmpl.SetTag("Enemy");
        GameObject& tip = T.World.CreateGameObject("tip", &tmpl);
        tip.GetTransform().SetLocalPosition({0, 0, 2});
        auto& spikes = tmpl.AddComponent<Spikes>();
        spikes._damage = 7;
        spikes._tip = &tip;
        spikes._target = &T.Create("outsider");
        // Hits is not among the designer fields, so this 99 must stay behind and a copy must start
        // at 0.
        spikes.Hits = 99;
        return tmpl;
    }
};

TEST_F(Instantiating, TemplatesStayInertAndCopiesAwakeWithTheirDesignerFields) {
    GameObject& tmpl = MakeTemplate();
    auto* original = tmpl.GetComponent<Spikes>();
    EXPECT_FALSE(tmpl.ActiveInHierarchy());
    EXPECT_EQ(original->AwokeWithDamage, -1);

    // The tip sits at local z 2 under a root placed at x 5, so the copied tip is expected at x 5,
    // z 2 in the world.
    GameObject& copy = T.World.Instantiate(tmpl, {5, 0, 0}, Quaternion::Identity());
    auto* spikes = copy.GetComponent<Spikes>();
    ASSERT_NE(spikes, nullptr);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(spikes->AwokeWithDamage, 7);
    EXPECT_EQ(spikes->Hits, 0);
    EXPECT_EQ(copy.Layer(), 10);
    EXPECT_EQ(copy.Tag(), "Enemy");
    ASSERT_TRUE(spikes->_tip);
    EXPECT_EQ(spikes->_tip.Get(), &copy.GetChild(0));
    EXPECT_NE(spikes->_tip.Get(), original->_tip.Get());
    EXPECT_EQ(spikes->_target, original->_target);
    EXPECT_NEAR(copy.GetChild(0).GetTransform().Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(copy.GetChild(0).GetTransform().Position().z, 2.0f, 1e-5f);
    T.StepFrame();
    EXPECT_EQ(T.World.UpdateListSize(), 0) << "no per-frame hooks overridden, no place in the lists";
}

TEST_F(Instantiating, CopiesAreIndependentAndKeepDisabledStates) {
    GameObject& tmpl = MakeTemplate();
    // Both switches are set on the template before any copy is made, so each copy has to take them
    // over from there.
    tmpl.GetChild(0).SetActive(false);
    tmpl.GetComponent<Spikes>()->SetEnabled(false);
    GameObject& a = T.World.Instantiate(tmpl);
    GameObject& b = T.World.Instantiate(tmpl);
    EXPECT_NE(a.InstanceId(), b.InstanceId());
    EXPECT_FALSE(a.GetComponent<Spikes>()->Enabled());
    EXPECT_FALSE(a.GetChild(0).ActiveSelf());
    // If b's link pointed at a's tip or was shared between copies, destroying a would leave it
    // empty.
    T.World.Destroy(a);
    EXPECT_TRUE(b.GetComponent<Spikes>()->_tip);
}

TEST_F(Instantiating, UnderAParentInheritsItsActivity) {
    GameObject& tmpl = T.World.CreateTemplate("r");
    tmpl.AddComponent<TestSupport::Recorder>(&log);
    GameObject& holder = T.Create("holder");
    holder.SetActive(false);
    // The copy is active itself, but its parent is not, so Awake and OnEnable must wait until the
    // holder is activated.
    T.World.Instantiate(tmpl, &holder);
    EXPECT_TRUE(log.empty());
    holder.SetActive(true);
    EXPECT_THAT(log, ElementsAre("r.Awake", "r.OnEnable"));
}

} // namespace

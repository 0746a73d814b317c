#pragma once

#include "platform/core/Log.h"
#include "platform/store/Database.h"
#include "platform/store/SaveStore.h"
#include "progression/Money.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"
#include "support/TestWorld.h"

namespace EconomyTest {

// Saved values over a fresh in-memory store, linked to a balancer both ways, and a live money
// front over them in the given world.
struct Economy {
    explicit Economy(TestSupport::TestWorld& t) {
        Values.ValuesBalancer = &Balancer;
        Balancer.Values = &Values;
        Core::GameObject& object = t.Create("Money");
        object.SetActive(false);
        Front = &object.AddComponent<Progression::Money>();
        Front->_balance = &Balancer;
        object.SetActive(true);
    }

    Store::SaveStore Store{Store::Database::OpenInMemory()};
    Progression::SavedValues Values{Store};
    Progression::ValuesBalancer Balancer;
    Progression::Money* Front = nullptr;

    void UnlockBabies(int count) {
        for (int branch = 0; branch < count; ++branch)
            Values.SetMonsterUnlocked(branch, 0, true);
    }
};

// A world on its simulated clock with the economy in it, and the log captured.
struct EconomyWorld {
    Core::LogCapture Log;
    TestSupport::TestWorld T;
    Economy E{T};
    Store::SaveStore& Store = E.Store;
    Progression::SavedValues& Values = E.Values;
    Progression::ValuesBalancer& Balancer = E.Balancer;
    Progression::Money*& Front = E.Front;

    void UnlockBabies(int count) { E.UnlockBabies(count); }
};

} // namespace EconomyTest

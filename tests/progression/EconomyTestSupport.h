#pragma once

#include "platform/core/Log.h"
#include "platform/store/Database.h"
#include "platform/store/SaveStore.h"
#include "progression/Money.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"
#include "support/TestWorld.h"

namespace EconomyTest {

// Saved values over a fresh in-memory store, linked to a balancer both ways. Declare it before
// the world: components write to it while the world destroys them.
struct SavedData {
    SavedData() {
        Values.ValuesBalancer = &Balancer;
        Balancer.Values = &Values;
    }

    Store::SaveStore Store{Store::Database::OpenInMemory()};
    Progression::SavedValues Values{Store};
    Progression::ValuesBalancer Balancer;

    void UnlockBabies(int count) {
        for (int branch = 0; branch < count; ++branch)
            Values.SetMonsterUnlocked(branch, 0, true);
    }
};

// A live money front over the balancer's saved values, created as scene data creates it.
inline Progression::Money& MakeMoneyFront(TestSupport::TestWorld& t, Progression::ValuesBalancer& balancer) {
    Core::GameObject& object = t.Create("Money");
    object.SetActive(false);
    auto& front = object.AddComponent<Progression::Money>();
    front._balance = &balancer;
    object.SetActive(true);
    return front;
}

// A world on its simulated clock with the saved data and a money front, and the log captured.
struct EconomyWorld {
    // The balancing draws from the world and reads its clock, as in the game.
    EconomyWorld() {
        Balancer.SetRandom(&T.World.GetRandom());
        Balancer.SetClock(&T.World.Clock());
    }

    Core::LogCapture Log;
    SavedData Data;
    Store::SaveStore& Store = Data.Store;
    Progression::SavedValues& Values = Data.Values;
    Progression::ValuesBalancer& Balancer = Data.Balancer;
    TestSupport::TestWorld T;
    Progression::Money* Front = &MakeMoneyFront(T, Balancer);

    void UnlockBabies(int count) { Data.UnlockBabies(count); }
};

} // namespace EconomyTest

#pragma once

#include "platform/core/DesignerFields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "util/IBag.h"

#include <optional>
#include <vector>

namespace Utility {

// Items with weights, one drawn at random in proportion to its weight. The running sums are
// data, refreshed by Reorder whenever the entries change (a loader calls it after reading a
// bag); draws only read them. Despite its name, Reorder keeps the entries' order.
template <typename T> class Bag : public IBag {
public:
    struct Entry {
        // Sum of the weights of this entry and all before it, as of the last Reorder.
        float AccumulatedWeight = 0.0f;
        // The bag's total weight as of the last Reorder.
        float BagWeight = 0.0f;
        float Weight = 0.0f;
        T Item{};

        static constexpr auto DesignerFields() {
            return Core::Fields(Core::Field("AccumulatedWeight", &Entry::AccumulatedWeight),
                                Core::Field("BagWeight", &Entry::BagWeight), Core::Field("Weight", &Entry::Weight),
                                Core::Field("Item", &Entry::Item));
        }
    };

    std::vector<Entry> list;
    // The sum of all weights as of the last Reorder; 0 for a bag never reordered, so every
    // draw then returns the first entry.
    float accumulatedWeight = 0.0f;

    // A bag copied with a template keeps its entries and sums; items that are links are mapped.
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("list", &Bag::list), Core::Field("accumulatedWeight", &Bag::accumulatedWeight));
    }

    int Count() const { return static_cast<int>(list.size()); }

    void Add(T item, float weight) { list.push_back(Entry{0.0f, 0.0f, weight, std::move(item)}); }

    void Reorder() override {
        accumulatedWeight = 0.0f;
        for (Entry& e : list) {
            accumulatedWeight += e.Weight;
            e.AccumulatedWeight = accumulatedWeight;
        }
        for (Entry& e : list)
            e.BagWeight = accumulatedWeight;
    }

    std::optional<T> GetRandom(Core::Random& random) const { return GetByDraw(random.Value()); }

    // The item a uniform draw in [0, 1] selects: the first entry whose running sum reaches
    // draw x total weight. No item (and an error in the log) when none does.
    std::optional<T> GetByDraw(float draw) const {
        const float target = draw * accumulatedWeight;
        for (const Entry& e : list)
            if (e.AccumulatedWeight >= target)
                return e.Item;
        Core::Log::Error("Error {}/{}", target, accumulatedWeight);
        return std::nullopt;
    }
};

} // namespace Utility

#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <optional>
#include <utility>
#include <vector>

namespace Characters {
class Character;
}
namespace Progression {
class ValuesBalancer;
}

namespace AI {

class AiInput;

// A bot's threat table: one threat value per enemy it knows of. The enemy with the highest
// threat is the top agro, the one it chases, faces and attacks. A challenger overtakes the top
// only with strictly more threat, so a tie keeps the current top.
//
// Entries sit in slots in the order they were added; a removed entry frees its slot and the
// next additions fill freed slots first (the most recently freed one first), until the table
// is emptied. Ties for the greatest threat go to the entry met first in that slot order.
class AgroTable {
public:
    class AgroInfo {
    public:
        AgroInfo(Characters::Character& character, int agro);

        // Null once the character is destroyed.
        Characters::Character* Character() const;
        int CharacterID() const { return _characterID; }
        int Agro = 0;

        // Compares threat; any entry is greater than none.
        static int CompareTo(const AgroInfo* a, const AgroInfo* b);
        // Same character.
        bool Equal(const AgroInfo& other) const { return _characterID == other._characterID; }

    private:
        Core::Ref<Characters::Character> _character;
        int _characterID;
    };

    // Entries are equal when they stand for the same character; hashed by that character's
    // object id.
    struct AgroInfoComparer {
        bool operator()(const AgroInfo& a, const AgroInfo& b) const { return a.Equal(b); }
        size_t operator()(const AgroInfo& info) const { return static_cast<size_t>(info.CharacterID()); }
    };

    // Listens to the user's hits and death at once; with addNoise, starts the noise routine on
    // the user's character (not the controller, so disabling the bot does not stop it).
    AgroTable(AiInput& ai, Characters::Character& user, const Progression::ValuesBalancer& valuesBalancer,
              bool addNoise, std::pair<int, int> minMaxNoiseBorders, float noiseFrequency);
    ~AgroTable();
    AgroTable(const AgroTable&) = delete;
    AgroTable& operator=(const AgroTable&) = delete;

    // Raised after an entry was added or removed and after the table was emptied.
    Core::Event<AgroTable> OnListUpdated;
    // Raised whenever the top is assigned, with its character, or null for none.
    Core::Event<AgroTable, Characters::Character*> OnNewTopAgro;

    // Refused (false) for a missing character, a non-enemy, or one already listed. A negative
    // starting threat asks the balancer for it.
    bool TryAdd(Characters::Character* character, int startingAgro);
    void Remove(Characters::Character* character);
    void Clear();
    // True, with its character, when there is a top entry whose character still exists.
    bool TopAgroExist(Characters::Character*& topAgro) const;
    // Copies of every entry, in table order.
    std::vector<AgroInfo> AgroList() const;
    int Count() const { return static_cast<int>(_agroKeys.size()); }
    // The entry of a character, or null.
    const AgroInfo* Find(const Characters::Character& character) const;

    // Handlers on the user's hit and zero-health events.
    void OnUserTakeHit(int damage, Characters::Character* hitSender, bool inderect);
    void OnUserDie();

    void UpdateAgro(AgroInfo& agro, int delta);

    // Ends the noise routine (the controller calls this when it goes away first).
    void StopNoise();

private:
    static constexpr int NoSlot = -1;

    AgroInfo* FindById(int characterID) const;
    // The slot of the greatest threat (the first of a tie), or NoSlot.
    int MaximalSlot() const;
    int SlotOf(const AgroInfo& entry) const;
    // The top is the entry in a slot, or a copy of the one that left the table while it was
    // the top (it stays readable then), or none.
    const AgroInfo* Top() const;
    void SetNewTopAgro(int slot);
    bool IsTop(const AgroInfo& entry) const { return Top() && Top()->Equal(entry); }
    Core::Routine NoiseRoutine();

    int _topSlot = NoSlot;
    std::optional<AgroInfo> _formerTop;
    AiInput* _ai;
    Core::Ref<Characters::Character> _user;
    const Progression::ValuesBalancer* _valuesBalancer;
    // Ids in the order added; a random noise target is drawn from it.
    std::vector<int> _agroKeys;
    // The slots (empty when free) and the freed slots, the last freed at the back. Entries are
    // kept by value, so a crowd's coming and going reuses the slots without asking the heap.
    std::vector<std::optional<AgroInfo>> _agroList;
    std::vector<int> _freeSlots;
    std::pair<int, int> _noiseBorders;
    float _noiseTimer = 0.0f;
    Core::RoutineHandle _noiseRoutine;
    Core::ScopedConnection _hitListener;
    Core::ScopedConnection _dieListener;
};

} // namespace AI

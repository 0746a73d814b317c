/*
 * Keeps a threat score for each enemy a character knows of and announces the highest as the top
 * target. Direct hits on the user, outside calls and the optional noise routine add entries or
 * change scores, and a listed character's zero-health event removes it. The ids in _agroKeys and
 * the entries in _agroList describe the same set, so both must change together, while _topSlot, or
 * the copy in _formerTop, says who leads. A new leader is set through SetNewTopAgro, which tells
 * the listeners. OnUserDie empties the table and stops listening to the user.
 */
#include "ai/senses/AgroTable.h"

#include "ai/AiInput.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "platform/core/World.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>
#include <cstdint>

namespace AI {

namespace {

// Threat adds with 32-bit wrap-around, as the designers' numbers were tuned with.
int WrappingAdd(int a, int b) {
    // Signed overflow is undefined in C++, so the sum is made unsigned: 2147483647 + 1 comes out
    // as -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr size_t InitialCapacity = 5;

} // namespace

// The id is copied so that the entry can still be matched after its character is destroyed.
AgroTable::AgroInfo::AgroInfo(Characters::Character& character, int agro)
    : Agro(agro), _character(character), _characterID(character.CharacterID()) {}

Characters::Character* AgroTable::AgroInfo::Character() const { return _character.Get(); }

int AgroTable::AgroInfo::CompareTo(const AgroInfo* a, const AgroInfo* b) {
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    return a->Agro < b->Agro ? -1 : (a->Agro > b->Agro ? 1 : 0);
}

AgroTable::AgroTable(AiInput& ai, Characters::Character& user, const Progression::ValuesBalancer& valuesBalancer,
                     bool addNoise, std::pair<int, int> minMaxNoiseBorders, float noiseFrequency)
    : _ai(&ai), _user(user), _valuesBalancer(&valuesBalancer), _noiseBorders(minMaxNoiseBorders) {
    _agroKeys.reserve(InitialCapacity);
    _agroList.reserve(InitialCapacity);
    _hitListener = user.OnTakeHit.AddListener(ai, [this](int damage, Characters::Character* sender, bool indirect) {
        OnUserTakeHit(damage, sender, indirect);
    });
    if (Characters::HealthAdapter* health = user.HealtyStats.Get())
        _dieListener = health->OnZeroHealty.AddListener(ai, [this] { OnUserDie(); });
    if (addNoise) {
        _noiseTimer = noiseFrequency;
        _noiseRoutine = user.StartRoutine(NoiseRoutine());
    }
}

// The routine runs on the user's character but reads this table, so it must not outlive the table.
AgroTable::~AgroTable() { StopNoise(); }

void AgroTable::StopNoise() {
    if (Characters::Character* user = _user.Get(); user && _noiseRoutine)
        user->StopRoutine(_noiseRoutine);
    _noiseRoutine = {};
}

bool AgroTable::TryAdd(Characters::Character* character, int startingAgro) {
    Characters::Character* user = _user.Get();
    // Object::IsAlive: still exists (Character::IsAlive would ask about its health).
    if (!character || !character->Core::Object::IsAlive() || !user || !character->IsEnemy(user->CommandID()))
        return false;
    if (FindById(character->CharacterID()))
        return false;
    if (startingAgro < 0)
        startingAgro = _valuesBalancer->GetStartingAgro(
            user, {character->Stats().Health, character->Healty(), character->ControlledByAI()});

    _agroKeys.push_back(character->CharacterID());
    // Without a free slot the new entry lands at the old size. With slots 0 and 2 freed in that
    // order, it takes 2 and leaves 0 for the next.
    int slot = static_cast<int>(_agroList.size());
    if (_freeSlots.empty()) {
        _agroList.emplace_back(std::in_place, *character, startingAgro);
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
        _agroList[static_cast<size_t>(slot)].emplace(*character, startingAgro);
    }
    if (!Top() || startingAgro > Top()->Agro)
        SetNewTopAgro(slot);

    // Never taken back: a character added again gets a second listener, whose later Remove
    // finds no entry (but still announces the top again).
    if (Characters::HealthAdapter* health = character->HealtyStats.Get()) {
        // Held as a Ref, so a character destroyed by then reads as null and Remove returns at
        // once.
        Core::Ref<Characters::Character> added(character);
        health->OnZeroHealty.AddListener(*_ai, [this, added] { Remove(added.Get()); });
    }
    OnListUpdated.Invoke();
    return true;
}

void AgroTable::Remove(Characters::Character* character) {
    if (_agroKeys.empty() || !character)
        return;
    const int id = character->CharacterID();
    if (auto key = std::find(_agroKeys.begin(), _agroKeys.end(), id); key != _agroKeys.end())
        _agroKeys.erase(key);
    for (size_t slot = 0; slot < _agroList.size(); ++slot) {
        if (_agroList[slot] && _agroList[slot]->CharacterID() == id) {
            if (_topSlot == static_cast<int>(slot)) {
                // The copy outlives the slot, so the check below can still see that the removed
                // character was the top.
                _formerTop = _agroList[slot];
                _topSlot = NoSlot;
            }
            _agroList[slot].reset();
            _freeSlots.push_back(static_cast<int>(slot));
            break;
        }
    }

    // A removed top whose character still exists matches the id and is replaced; if it was the
    // last entry, MaximalSlot gives NoSlot and null is announced. A top whose character is
    // destroyed is replaced only while other entries remain. Removing anyone else leaves an
    // existing top as it is.
    const bool topStillExists = Top() && Top()->Character();
    if (topStillExists) {
        if (Top()->CharacterID() == id)
            SetNewTopAgro(MaximalSlot());
    } else if (!_agroKeys.empty()) {
        SetNewTopAgro(MaximalSlot());
    }
    OnListUpdated.Invoke();
}

void AgroTable::Clear() {
    if (_agroKeys.empty())
        return;
    _agroKeys.clear();
    _agroList.clear();
    // Old slot numbers would point past the end of the emptied list.
    _freeSlots.clear();
    SetNewTopAgro(NoSlot);
    OnListUpdated.Invoke();
}

bool AgroTable::TopAgroExist(Characters::Character*& topAgro) const {
    topAgro = Top() ? Top()->Character() : nullptr;
    return topAgro != nullptr;
}

std::vector<AgroTable::AgroInfo> AgroTable::AgroList() const {
    std::vector<AgroInfo> list;
    // _agroKeys gives the real count, since _agroList may also hold empty slots.
    list.reserve(_agroKeys.size());
    for (const auto& entry : _agroList)
        if (entry)
            list.push_back(*entry);
    return list;
}

const AgroTable::AgroInfo* AgroTable::Find(const Characters::Character& character) const {
    return FindById(character.CharacterID());
}

AgroTable::AgroInfo* AgroTable::FindById(int characterID) const {
    for (const auto& entry : _agroList)
        if (entry && entry->CharacterID() == characterID)
            return const_cast<AgroInfo*>(&*entry);
    return nullptr;
}

int AgroTable::MaximalSlot() const {
    int best = NoSlot;
    // Only a strictly greater threat replaces the best so far, so threats 10, 30, 30 in slots 0 to
    // 2 give slot 1.
    for (size_t slot = 0; slot < _agroList.size(); ++slot)
        if (const auto& entry = _agroList[slot];
            entry && (best == NoSlot || entry->Agro > _agroList[static_cast<size_t>(best)]->Agro))
            best = static_cast<int>(slot);
    return best;
}

int AgroTable::SlotOf(const AgroInfo& entry) const {
    // Compared by address, so a copy taken from AgroList has no slot.
    for (size_t slot = 0; slot < _agroList.size(); ++slot)
        if (_agroList[slot] && &*_agroList[slot] == &entry)
            return static_cast<int>(slot);
    return NoSlot;
}

const AgroTable::AgroInfo* AgroTable::Top() const {
    if (_topSlot != NoSlot)
        return &*_agroList[static_cast<size_t>(_topSlot)];
    return _formerTop ? &*_formerTop : nullptr;
}

void AgroTable::OnUserTakeHit(int damage, Characters::Character* hitSender, bool inderect) {
    if (inderect)
        return;
    if (hitSender) {
        if (AgroInfo* entry = FindById(hitSender->CharacterID())) {
            UpdateAgro(*entry, _valuesBalancer->GetPerHitAgro(_user.Get(), hitSender, damage));
            return;
        }
    }
    // A null or friendly sender is refused there. A new enemy gets the balancer's starting threat,
    // so the damage of this first hit is not passed on.
    TryAdd(hitSender, -1);
}

void AgroTable::UpdateAgro(AgroInfo& agro, int delta) {
    agro.Agro = WrappingAdd(agro.Agro, delta);
    if (IsTop(agro)) {
        // A top that lost threat may have been passed; it is re-announced even if it stays.
        if (delta < 0)
            SetNewTopAgro(MaximalSlot());
        return;
    }
    // With the top at 50, a challenger raised from 40 to 50 changes nothing, while 51 takes the
    // lead.
    if (Top() && agro.Agro <= Top()->Agro)
        return;
    if (const int slot = SlotOf(agro); slot != NoSlot)
        SetNewTopAgro(slot);
}

void AgroTable::SetNewTopAgro(int slot) {
    _topSlot = slot;
    _formerTop.reset();
    OnNewTopAgro.Invoke(Top() ? Top()->Character() : nullptr);
}

void AgroTable::OnUserDie() {
    // Cleared first, so that listeners of OnNewTopAgro can still hear of the null top before they
    // are removed.
    Clear();
    _hitListener.Disconnect();
    _dieListener.Disconnect();
    OnNewTopAgro.RemoveAllListeners();
}

Core::Routine AgroTable::NoiseRoutine() {
    while (true) {
        // A lone entry has no rival to trade places with, so noise waits for a second.
        if (_ai->Mode == AiInput::AiMode::Active && _ai->Visible && Count() > 1) {
            Core::Random& random = _ai->GetWorld().GetRandom();
            const int delta = random.Range(_noiseBorders.first, _noiseBorders.second);
            const int index = random.Range(0, static_cast<int>(_agroKeys.size()));
            if (AgroInfo* entry = FindById(_agroKeys[static_cast<size_t>(index)]))
                UpdateAgro(*entry, delta);
        }
        // Outside the test, so a hidden or inactive bot also pauses here instead of looping
        // without end.
        co_await Core::WaitForSeconds(_noiseTimer);
    }
}

} // namespace AI

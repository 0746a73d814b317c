/*
 * Copies the stats by value, so later edits to the source stay there.
 */
#include "characters/MonsterStats.h"

namespace Characters {

void MonsterStats::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    Stats = static_cast<const MonsterStats&>(source).Stats;
}

} // namespace Characters

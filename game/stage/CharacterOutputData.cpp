/*
 * Exposes each value of a character's last drawing to the field visitor under its own name.
 */
#include "game/stage/CharacterOutputData.h"

#include "engine/layout/FieldVisitor.h"

namespace game {

void CharacterOutputData::Fields(engine::FieldVisitor& v) {
    v.Field("charName", charName);
    v.Field("distance", distance);
    v.Field("pose", pose);
    v.Field("expression", expression);
    v.Field("posX", posX);
}

}  // namespace game

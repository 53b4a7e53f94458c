#pragma once
// A behaviour's declared fields as JSON, for state dumps: values as they are,
// references as object paths, sprites and clips by resource name.
#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

nlohmann::json DumpFields(Behaviour& behaviour);

}  // namespace engine

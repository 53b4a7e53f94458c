#pragma once
#include "engine/routine/Routine.h"

namespace engine {

// Anything routines can be started on. Stopping an owner ends its routines where they wait.
class RoutineOwner {
public:
    RoutineOwner() = default;
    RoutineOwner(const RoutineOwner&) = delete;
    RoutineOwner& operator=(const RoutineOwner&) = delete;
    virtual ~RoutineOwner();

    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    int RunningRoutineCount() const;
};

}  // namespace engine

/*
 * Holds the table of behaviour classes that registration fills and layout loading looks up by
 * name.
 */
#include "engine/layout/BehaviourRegistry.h"

namespace engine {
namespace {
// A map keeps references to entries valid as others are added; RegisterClass holds one.
std::map<std::string, BehaviourClass>& Classes() {
    static std::map<std::string, BehaviourClass> classes;
    return classes;
}
}  // namespace

BehaviourClass& BehaviourRegistry::Add(const std::string& name) { return Classes()[name]; }

const BehaviourClass* BehaviourRegistry::Find(const std::string& name) {
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : &it->second;
}

}  // namespace engine

#pragma once
// Behaviour classes by name, for layouts: a constructor and the methods that buttons
// and sliders may call, with an optional argument from the layout.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct BehaviourClass {
    std::function<std::unique_ptr<Behaviour>()> create;
    std::function<Behaviour*(SceneObject&)> find;  // the object's component of this class
    // arg: the layout's argument, or for a slider the new value.
    std::map<std::string, std::function<void(Behaviour&, const nlohmann::json& arg)>> methods;
};

class BehaviourRegistry {
public:
    static BehaviourClass& Add(const std::string& name);
    static const BehaviourClass* Find(const std::string& name);
};

template <class T>
class RegisterClass {
public:
    explicit RegisterClass(const std::string& name) : cls_(BehaviourRegistry::Add(name)) {
        cls_.create = [] { return std::make_unique<T>(); };
        cls_.find = [](SceneObject& o) -> Behaviour* { return o.template GetComponent<T>(); };
    }
    RegisterClass& Method(const std::string& name, void (T::*m)()) {
        cls_.methods[name] = [m](Behaviour& b, const nlohmann::json&) { (static_cast<T&>(b).*m)(); };
        return *this;
    }
    template <class Arg>
    RegisterClass& Method(const std::string& name, void (T::*m)(Arg)) {
        using Plain = std::decay_t<Arg>;
        cls_.methods[name] = [m](Behaviour& b, const nlohmann::json& arg) {
            Plain value{};
            if (!arg.is_null()) {
                try {
                    value = arg.get<Plain>();
                } catch (const nlohmann::json::exception&) {
                }
            }
            (static_cast<T&>(b).*m)(value);
        };
        return *this;
    }

private:
    BehaviourClass& cls_;
};

}  // namespace engine

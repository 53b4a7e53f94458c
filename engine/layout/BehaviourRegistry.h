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

// A method that buttons and sliders may call. The layout checks an argument against
// `accepts` when it loads, so a wrong one is a load fault rather than a default at click time.
struct BehaviourMethod {
    // arg: the layout's argument (null when none), or for a slider the new value.
    std::function<void(Behaviour&, const nlohmann::json& arg)> call;
    bool takesArg = false;
    std::function<bool(const nlohmann::json& arg)> accepts;  // null arg: always accepted
};

struct BehaviourClass {
    std::function<std::unique_ptr<Behaviour>()> create;
    std::function<Behaviour*(SceneObject&)> find;  // the object's component of this class
    std::map<std::string, BehaviourMethod> methods;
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
        BehaviourMethod& method = cls_.methods[name];
        method.call = [m](Behaviour& b, const nlohmann::json&) { (static_cast<T&>(b).*m)(); };
        method.accepts = [](const nlohmann::json& arg) { return arg.is_null(); };
        return *this;
    }
    template <class Arg>
    RegisterClass& Method(const std::string& name, void (T::*m)(Arg)) {
        using Plain = std::decay_t<Arg>;
        BehaviourMethod& method = cls_.methods[name];
        method.takesArg = true;
        // A missing argument is the type's default value.
        method.call = [m](Behaviour& b, const nlohmann::json& arg) {
            Plain value{};
            if (!arg.is_null()) value = arg.get<Plain>();
            (static_cast<T&>(b).*m)(value);
        };
        method.accepts = [](const nlohmann::json& arg) {
            if (arg.is_null()) return true;
            try {
                (void)arg.get<Plain>();
                return true;
            } catch (const nlohmann::json::exception&) {
                return false;
            }
        };
        return *this;
    }

private:
    BehaviourClass& cls_;
};

}  // namespace engine

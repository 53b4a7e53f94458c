/*
 * Turns a behaviour's declared fields into a JSON object, by running its Fields() with a visitor
 * that writes each value out under its name. Unset object references become null rather than being
 * left out, so the set of keys does not depend on what is bound.
 */
#include "engine/layout/FieldDump.h"

#include "engine/layout/FieldVisitor.h"

namespace engine {
namespace {

class DumpVisitor : public FieldVisitor {
public:
    nlohmann::json out = nlohmann::json::object();
    void Field(const char* n, int& v) override { out[n] = v; }
    void Field(const char* n, float& v) override { out[n] = v; }
    void Field(const char* n, bool& v) override { out[n] = v; }
    void Field(const char* n, std::string& v) override { out[n] = v; }
    void Field(const char* n, std::vector<std::string>& v) override { out[n] = v; }
    void Field(const char* n, std::vector<int>& v) override { out[n] = v; }
    void Field(const char* n, std::vector<float>& v) override { out[n] = v; }
    void Field(const char* n, Sprite& v) override { out[n] = NameOf(v); }
    void Field(const char* n, std::vector<Sprite>& v) override {
        auto& list = out[n] = nlohmann::json::array();
        for (auto& s : v) list.push_back(NameOf(s));
    }
    void Field(const char* n, Clip& v) override { out[n] = NameOf(v); }
    void Field(const char* n, std::vector<Clip>& v) override {
        auto& list = out[n] = nlohmann::json::array();
        for (auto& c : v) list.push_back(NameOf(c));
    }
    void Ref(const char* n, SceneObject*& o) override { out[n] = o ? nlohmann::json(o->Path()) : nlohmann::json(); }
    void Ref(const char* n, std::vector<SceneObject*>& list) override {
        auto& paths = out[n] = nlohmann::json::array();
        for (auto* o : list) paths.push_back(o ? nlohmann::json(o->Path()) : nlohmann::json());
    }
    // A fresh visitor collects the nested fields, so their names cannot overwrite equal names in
    // the enclosing object.
    void Record(const char* n, const std::function<void(FieldVisitor&)>& fields) override {
        DumpVisitor inner;
        fields(inner);
        out[n] = std::move(inner.out);
    }

protected:
    // With false, the component form of Ref() only reads the pointer and does not assign it, so
    // dumping leaves references as they were.
    bool Binding() const override { return false; }
};

}  // namespace

nlohmann::json DumpFields(Behaviour& behaviour) {
    DumpVisitor v;
    behaviour.Fields(v);
    return v.out;
}

}  // namespace engine

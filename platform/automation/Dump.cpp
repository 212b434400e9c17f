#include "platform/automation/Dump.h"

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/SceneManager.h"
#include "platform/Trace.h"

namespace lh {

namespace {
TraceValue Vec(Vec3 v) {
    return TraceArray{TraceValue(v.x), TraceValue(v.y), TraceValue(v.z)};
}

void AppendObject(std::string& out, const GameObject& g) {
    auto str = [](const std::string& s) { return Trace::ToJson(TraceValue(s)); };
    out += "{\"name\":" + str(g.name());
    out += ",\"tag\":" + str(g.tag());
    out += ",\"layer\":" + std::to_string(g.layer());
    out += std::string(",\"active\":") + (g.activeSelf() ? "true" : "false");
    const Transform* t = g.transform();
    out += ",\"pos\":" + Trace::ToJson(Vec(t->position()));
    out += ",\"scale\":" + Trace::ToJson(Vec(t->localScale()));
    out += ",\"rotZ\":" + FormatNumber(t->rotationZ());
    out += ",\"components\":[";
    bool first = true;
    TraceFields extra;
    for (auto& c : g.components()) {
        if (!first) out += ',';
        first = false;
        out += str(c->TypeName());
        c->Describe(extra);
    }
    out += ']';
    for (auto& [k, v] : extra) {
        out += ',';
        out += str(k);
        out += ':';
        out += Trace::ToJson(v);
    }
    out += ",\"children\":[";
    first = true;
    for (Transform* c : t->children()) {
        if (!first) out += ',';
        first = false;
        AppendObject(out, *c->gameObject());
    }
    out += "]}";
}
}  // namespace

std::string DumpObject(const GameObject& g) {
    std::string out;
    AppendObject(out, g);
    return out;
}

std::string DumpScene(double t) {
    Engine& e = Engine::Get();
    std::string out = "{\"scene\":" + Trace::ToJson(TraceValue(SceneManager::GetActiveSceneName()));
    out += ",\"t\":" + FormatNumber(t) + ",\"objects\":[";
    bool first = true;
    for (auto* list : {&e.Roots(), &e.KeptRoots()})
        for (GameObject* g : *list) {
            if (!g || g->IsPendingDestroy()) continue;
            if (!first) out += ',';
            first = false;
            AppendObject(out, *g);
        }
    out += "]}";
    return out;
}

}  // namespace lh

#include "platform/store/AppConfig.h"

#include "platform/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace lh {

namespace {

OrderedJson& Config() {
    static OrderedJson j = OrderedJson::object();
    return j;
}

const OrderedJson* Lookup(const std::string& key) {
    const OrderedJson* node = &Config();
    size_t start = 0;
    while (true) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

}  // namespace

bool AppConfig::Load(const std::string& file) {
    Clear();
    if (!Files::Exists(file)) return false;
    auto text = Files::ReadText(file);
    if (!text) {
        Log::Warning("app settings " + file + " cannot be read; using the defaults");
        return false;
    }
    return LoadText(*text, file);
}

bool AppConfig::LoadText(const std::string& text, const std::string& origin) {
    Clear();
    std::string err;
    auto j = Json::Parse(text, &err);
    if (!j || !j->is_object()) {
        Log::Warning("app settings " + origin + " ignored: " + (j ? "not a JSON object" : err));
        return false;
    }
    Config() = std::move(*j);
    return true;
}

void AppConfig::Clear() {
    Config() = OrderedJson::object();
}

bool AppConfig::Has(const std::string& key) {
    return Lookup(key) != nullptr;
}

std::string AppConfig::GetString(const std::string& key, const std::string& defaultValue) {
    const OrderedJson* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

bool AppConfig::GetBool(const std::string& key, bool defaultValue) {
    const OrderedJson* v = Lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

double AppConfig::GetNumber(const std::string& key, double defaultValue) {
    const OrderedJson* v = Lookup(key);
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

}  // namespace lh

#include "platform/store/AppConfig.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Log.h"

namespace lh {

namespace {

// The settings are looked up by key, never listed in order, so they are kept in plain JSON (sorted
// keys): building an order-keeping copy costs a linear search per key and a file of tens of thousands
// of keys would take seconds to read.
nlohmann::json& Config() {
    static nlohmann::json j = nlohmann::json::object();
    return j;
}

const nlohmann::json* Lookup(const std::string& key) {
    const nlohmann::json* node = &Config();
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

void WarnTooLarge(const std::string& origin, uintmax_t bytes) {
    Log::Warning("app settings " + origin + " ignored: " + std::to_string(bytes) +
                 " bytes is over the limit of " + std::to_string(AppConfig::kMaxBytes) +
                 "; using the defaults");
}

}  // namespace

bool AppConfig::Load(const std::string& file) {
    Clear();
    if (!Files::Exists(file)) return false;
    // Refused before it is read, so a huge file costs neither the time nor the memory.
    std::error_code ec;
    uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (!ec && bytes > kMaxBytes) {
        WarnTooLarge(file, bytes);
        return false;
    }
    auto text = Files::ReadText(file);
    if (!text) {
        Log::Warning("app settings " + file + " cannot be read; using the defaults");
        return false;
    }
    return LoadText(*text, file);
}

bool AppConfig::LoadText(const std::string& text, const std::string& origin) {
    Clear();
    if (text.size() > kMaxBytes) {
        WarnTooLarge(origin, text.size());
        return false;
    }
    std::string_view body(text);
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    nlohmann::json j;
    std::string err;
    try {
        j = nlohmann::json::parse(body.begin(), body.end());
    } catch (const nlohmann::json::parse_error& e) {
        err = "offset " + std::to_string(e.byte) + ": " + e.what();
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!err.empty() || !j.is_object()) {
        Log::Warning("app settings " + origin + " ignored: " + (err.empty() ? "not a JSON object" : err));
        return false;
    }
    Config() = std::move(j);
    return true;
}

void AppConfig::Clear() {
    Config() = nlohmann::json::object();
}

bool AppConfig::Has(const std::string& key) {
    return Lookup(key) != nullptr;
}

std::string AppConfig::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

bool AppConfig::GetBool(const std::string& key, bool defaultValue) {
    const nlohmann::json* v = Lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

double AppConfig::GetNumber(const std::string& key, double defaultValue) {
    const nlohmann::json* v = Lookup(key);
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

}  // namespace lh

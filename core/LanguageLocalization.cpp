/*
 * Loads key-to-text tables from resource files and answers lookups from them, with one language
 * flag choosing both the text table and the picture folder. Lookups read only what SetLanguage has
 * loaded, so before it runs they find nothing. The flag and both tables are static, so every
 * caller shares one current language.
 */
#include "core/LanguageLocalization.h"

#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/render/Sprites.h"

namespace lh {

void LanguageLocalization::ParseTable(std::string_view text, const std::string& tableName,
                                      std::map<std::string, std::string>& out) {
    size_t start = 0;
    int lineNo = 0;
    // The bound includes text.size(): for "a=b\n" the last pass starts at 4, sees an empty line
    // and stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++lineNo;
        start = end + 1;
        // An empty line (or the lone carriage return of an empty line in a CR LF file) carries nothing.
        if (line.empty() || line == "\r") {
            if (end == text.size()) break;
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            Log::Warning("text table " + tableName + " line " + std::to_string(lineNo) +
                         " has no '=': skipped");
        } else {
            std::string key(line.substr(0, eq));
            std::string_view rest = line.substr(eq + 1);
            // For "k=a=b" rest is "a=b" and the value "a"; without a second '=' find returns npos
            // and substr takes all of rest.
            std::string value(rest.substr(0, rest.find('=')));
            // emplace leaves an existing entry as it is and only copies from value, so value is
            // still whole for the move below.
            auto [it, added] = out.emplace(key, value);
            if (!added) {
                Log::Warning("text table " + tableName + " line " + std::to_string(lineNo) +
                             " repeats the key " + key + ": the last value is kept");
                it->second = std::move(value);
            }
        }
        if (end == text.size()) break;
    }
}

void LanguageLocalization::LoadTable(const std::string& path, std::map<std::string, std::string>& out) {
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Warning("text table " + path + " is missing");
        return;
    }
    ParseTable(*text, path, out);
}

void LanguageLocalization::SetLanguage(const std::string& lang, bool loadSubtitle) {
    IsChinese = lang == "Chinese";
    // ParseTable only adds or overwrites, so without this clear, keys found only in the previous
    // language would survive. A missing file therefore leaves the table empty.
    _languageDict.clear();
    LoadTable(IsChinese ? Chinese : English, _languageDict);
    // Without loadSubtitle the subtitles loaded earlier stay; their path is the same for both
    // languages.
    if (loadSubtitle) {
        _subtitleDict.clear();
        LoadTable(Subtitle, _subtitleDict);
    }
}

std::optional<std::string> LanguageLocalization::GetLanguage(const std::string& key) {
    auto it = _languageDict.find(key);
    // An unknown key gives nullopt, while a line "k=" gives an empty string.
    if (it == _languageDict.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> LanguageLocalization::GetSubtitle(const std::string& key) {
    auto it = _subtitleDict.find(key);
    if (it == _subtitleDict.end()) return std::nullopt;
    return it->second;
}

std::string LanguageLocalization::SpriteFolder() {
    return IsChinese ? CNSprite : ENGSprite;
}
std::string LanguageLocalization::SpritePath(const std::string& name) {
    return SpriteFolder() + "/" + name;
}
std::string LanguageLocalization::ImgPath(const std::string& name) {
    return SpriteFolder() + "/UI/" + name;
}

std::shared_ptr<Sprite> LanguageLocalization::GetSprite(const std::string& name) {
    return Sprites::Load(SpritePath(name));
}
std::shared_ptr<Sprite> LanguageLocalization::GetImg(const std::string& name) {
    return Sprites::Load(ImgPath(name));
}

// LanguageMgr's first-time flag is not touched here; while it is false, LanguageMgr::Awake returns
// early and the tables stay empty.
void LanguageLocalization::Reset() {
    IsChinese = false;
    _languageDict.clear();
    _subtitleDict.clear();
}

}  // namespace lh

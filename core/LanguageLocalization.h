#pragma once
// The current language (a process-wide flag), its text table and the subtitle table, and the
// language folders of pictures with writing on them.
// Text tables: lines split at "\n"; empty lines skipped; each line split at "=": key = first piece,
// value = second piece (a carriage return before the line feed stays in the value, text after a second
// "=" is dropped, nothing is trimmed). A line without "=" is skipped with a warning; a repeated key
// keeps its last value, with a warning.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lh {

class Sprite;

class LanguageLocalization {
public:
    static constexpr const char* Chinese = "LanguageLocalization/Chinese";
    static constexpr const char* English = "LanguageLocalization/English";
    static constexpr const char* Subtitle = "LanguageLocalization/Subtitle";
    static constexpr const char* CNSprite = "LanguageLocalization/Sprites/CNSprite";
    static constexpr const char* ENGSprite = "LanguageLocalization/Sprites/ENGSprite";

    // False until the first language is set.
    static inline bool IsChinese = false;

    // "Chinese" makes Chinese current, anything else English; reloads the tables.
    static void SetLanguage(const std::string& lang, bool loadSubtitle);
    static std::optional<std::string> GetLanguage(const std::string& key);
    static std::optional<std::string> GetSubtitle(const std::string& key);
    // The picture at language folder + "/" + name; nullptr when it is missing.
    static std::shared_ptr<Sprite> GetSprite(const std::string& name);
    // The picture at language folder + "/UI/" + name; nullptr when it is missing.
    static std::shared_ptr<Sprite> GetImg(const std::string& name);
    // The current language's picture folder.
    static std::string SpriteFolder();
    // Resource paths of the pictures GetSprite / GetImg load: folder + "/" + name, folder + "/UI/" + name.
    static std::string SpritePath(const std::string& name);
    static std::string ImgPath(const std::string& name);

    // Parses one table's text into out (tableName names it in warnings).
    static void ParseTable(std::string_view text, const std::string& tableName,
                           std::map<std::string, std::string>& out);
    // Back to the unset state (start of a run).
    static void Reset();

private:
    static void LoadTable(const std::string& path, std::map<std::string, std::string>& out);
    static inline std::map<std::string, std::string> _languageDict;
    static inline std::map<std::string, std::string> _subtitleDict;
};

}  // namespace lh

#include "games/penguin/PFJsonConfig.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/base/DataDir.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace lh {

namespace {
bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// A forward-only reader over the text of a damaged progress file: each call looks at the text once
// and never goes back, so time is linear in the input and no call recurses.
class RecordScanner {
public:
    explicit RecordScanner(std::string_view text) : _text(text) {}

    // Reads `{"Level":L,"Star":S}` (any JSON spacing) starting at the brace at `at`; numbers of one to
    // three digits with an optional minus, as the file writes them. On a match `end` is past the brace.
    bool Record(size_t at, int* level, int* star, size_t* end) const {
        size_t i = at;
        if (!Take(&i, '{')) return false;
        if (!Key(&i, "\"Level\"") || !Number(&i, level)) return false;
        Space(&i);
        if (!Take(&i, ',')) return false;
        if (!Key(&i, "\"Star\"") || !Number(&i, star)) return false;
        Space(&i);
        if (!Take(&i, '}')) return false;
        *end = i;
        return true;
    }

private:
    static bool IsSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void Space(size_t* i) const {
        while (*i < _text.size() && IsSpace(_text[*i])) ++*i;
    }
    bool Take(size_t* i, char c) const {
        if (*i >= _text.size() || _text[*i] != c) return false;
        ++*i;
        return true;
    }
    // Spacing, the quoted key, spacing, a colon, spacing.
    bool Key(size_t* i, std::string_view key) const {
        Space(i);
        if (_text.substr(*i, key.size()) != key) return false;
        *i += key.size();
        Space(i);
        if (!Take(i, ':')) return false;
        Space(i);
        return true;
    }
    bool Number(size_t* i, int* out) const {
        const bool negative = *i < _text.size() && _text[*i] == '-';
        if (negative) ++*i;
        int value = 0;
        int digits = 0;
        while (*i < _text.size() && IsDigit(_text[*i])) {
            if (++digits > 3) return false;
            value = value * 10 + (_text[*i] - '0');
            ++*i;
        }
        if (digits == 0) return false;
        *out = negative ? -value : value;
        return true;
    }

    std::string_view _text;
};

// A record's rating as a person reads it: 3, 3.0 and "3" are all three stars; 0 when it is no whole
// number (2.5, "two", true, missing).
int StarValue(const OrderedJson& r) {
    if (!r.is_object() || !r.contains("Star")) return 0;
    const OrderedJson& v = r["Star"];
    if (v.is_number_integer()) {
        const long long n = v.get<long long>();
        return n >= -1000 && n <= 1000 ? static_cast<int>(n) : 0;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        return d >= -1000 && d <= 1000 && d == std::floor(d) ? static_cast<int>(d) : 0;
    }
    if (v.is_string()) {
        std::string_view t = v.get_ref<const std::string&>();
        const size_t first = t.find_first_not_of(" \t");
        if (first == std::string_view::npos) return 0;
        t = t.substr(first, t.find_last_not_of(" \t") - first + 1);
        int n = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        return ec == std::errc() && end == t.data() + t.size() ? n : 0;
    }
    return 0;
}
}  // namespace

PFJson PFJsonConfig::Fresh() {
    PFJson j;
    // Levels count from 0 here, and a record's place in the list equals its Level; the lookups by
    // index depend on that.
    for (int i = 0; i < kLevels; ++i) j.PFDatas.push_back({i, 1});
    return j;
}

std::string PFJsonConfig::ToText(const PFJson& json) {
    // The ordered type keeps Level in front of Star, the order that the salvage pattern in
    // FromText looks for.
    OrderedJson list = OrderedJson::array();
    for (const PFData& d : json.PFDatas) {
        OrderedJson r;
        r["Level"] = d.Level;
        r["Star"] = d.Star;
        list.push_back(std::move(r));
    }
    OrderedJson root;
    root["PFDatas"] = std::move(list);
    return Json::Dump(root);
}

PFJson PFJsonConfig::FromText(const std::string& text, bool* clean) {
    PFJson out = Fresh();
    bool ok = true;
    std::optional<OrderedJson> doc = Json::Parse(text);
    const OrderedJson* list = nullptr;
    if (doc && doc->is_object() && doc->contains("PFDatas") && (*doc)["PFDatas"].is_array())
        list = &(*doc)["PFDatas"];
    if (list) {
        if (list->size() != static_cast<size_t>(kLevels)) ok = false;
        for (size_t i = 0; i < list->size() && i < static_cast<size_t>(kLevels); ++i) {
            const OrderedJson& r = (*list)[i];
            const int level = Json::Get<int>(r, "Level", -1);
            const int star = StarValue(r);
            if (level != static_cast<int>(i)) ok = false;
            if (InRange(star, 1, 3))
                out.PFDatas[i].Star = star;
            else
                ok = false;
        }
    } else {
        // Not a whole file (cut short, or not JSON at all): keep every record that can still be read.
        ok = false;
        // A failed attempt stops at the first character that cannot continue a record, and no record
        // holds a second brace, so attempts never read the same stretch twice.
        const RecordScanner scan(text);
        size_t at = text.find('{');
        while (at != std::string::npos) {
            int level = 0;
            int star = 0;
            size_t end = 0;
            if (scan.Record(at, &level, &star, &end)) {
                if (InRange(level, 0, kLevels - 1) && InRange(star, 1, 3))
                    out.PFDatas[static_cast<size_t>(level)].Star = star;
                at = text.find('{', end);
            } else {
                at = text.find('{', at + 1);
            }
        }
    }
    if (clean) *clean = ok;
    return out;
}

void PFJsonConfig::Awake() {
    _path = DataDir::File(kFileName);
    InitJson();
}

void PFJsonConfig::InitJson() {
    if (!Files::Exists(_path)) {
        _pFJson = Fresh();
        Log::Debug("初始化数据");
        SaveJson(_pFJson);
    } else {
        std::optional<std::string> text = Files::ReadText(_path);
        bool clean = false;
        _pFJson = FromText(text.value_or(""), &clean);
        if (!clean) {
            Log::Warning(std::string("保护企鹅: the progress file ") + kFileName +
                         " was damaged; rebuilt it keeping every readable rating");
            // Written back at once, so the next start finds a whole file and does not warn again.
            SaveJson(_pFJson);
        }
    }
    Log::Debug("保护企鹅: " + std::to_string(_pFJson.PFDatas.size()) + " level records");
}

std::optional<PFJson> PFJsonConfig::LoadJson() {
    std::optional<std::string> text = Files::ReadText(_path);
    if (!text) return std::nullopt;
    // Holds the text last read, not a path.
    _pathJson = *text;
    return FromText(_pathJson);
}

void PFJsonConfig::SetJson(int level, int star) {
    if (!InRange(level, 0, kLevels - 1) || !InRange(star, 1, 3)) {
        Log::Warning("保护企鹅: rating " + std::to_string(star) + " for level " + std::to_string(level) +
                     " ignored");
        return;
    }
    // Starts from the file's present content, so the save below keeps the other levels' ratings as
    // they are on disk.
    _pFJson = LoadJson().value_or(Fresh());
    PFData& rec = _pFJson.PFDatas[static_cast<size_t>(level)];
    // With 2 stars stored, a new 1 ends here and a new 3 is saved.
    if (star < rec.Star) return;
    rec.Star = star;
    SaveJson(_pFJson);
}

void PFJsonConfig::SaveJson(const PFJson& json) {
    std::string error;
    // A failed write is logged and not reported to the caller; the new rating is then held in
    // _pFJson until the next SetJson reads the file again.
    if (Files::WriteAtomic(_path, ToText(json), true, &error))
        Log::Debug("数据保存成功");
    else
        Log::Error("保护企鹅: the progress file could not be written: " + error);
}

}  // namespace lh

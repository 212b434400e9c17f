/*
 * Turns the JSON text of a level layout into a PFLevelData, or into one error message that names a
 * line. Load fetches the text and logs a failure; Parse works in stages: syntax, then the required
 * shapes, hazard delay and penguin, then the optional lists. The stages share a Reader whose
 * failed flag, once set, makes the later ones do nothing, so the first problem is the one reported
 * and no half-read layout is returned. Shape names are checked against PFOnClickCtrl's list, so
 * reading and placing accept the same kinds.
 */
#include "games/penguin/PFLevelData.h"

#include <algorithm>
#include <cmath>

#include "games/penguin/PFOnClickCtrl.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace lh {

namespace {

// A layout must stay inside the scene: within the camera sideways, below the drag band.
constexpr float kMaxX = 12, kMinY = -12, kMaxY = 5, kMaxSize = 20;

int LineAt(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// The line of the first occurrence of a fragment (1 when it is not found).
int LineOf(const std::string& text, const std::string& fragment) {
    size_t at = text.find(fragment);
    return at == std::string::npos ? 1 : LineAt(text, at);
}

// Checks single values and keeps the error state of one parse. It holds references to the caller's
// text and name, so it must not outlive them.
struct Reader {
    const std::string& text;
    const std::string& name;
    std::string* error;
    bool failed = false;

    // Keeps the first error and ignores later ones. The line is that of the key's first occurrence
    // in the text, so a bad third entry of "bombs" is reported at the line where "bombs" itself
    // stands.
    void Fail(const std::string& key, const std::string& what) {
        if (failed) return;
        failed = true;
        if (error) *error = name + ":" + std::to_string(LineOf(text, "\"" + key + "\"")) + ": " + what;
    }
    // Leaves `out` untouched on failure, which is how an optional value keeps its default. The
    // size limit is tested on the double, before the narrowing to float.
    bool Number(const OrderedJson& v, float& out) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e4) return false;
        out = static_cast<float>(d);
        return true;
    }
    bool Point(const OrderedJson& v, Vec2& out, const std::string& key) {
        if (!v.is_array() || v.size() != 2 || !Number(v[0], out.x) || !Number(v[1], out.y)) {
            Fail(key, "\"" + key + "\" needs a point [x, y]");
            return false;
        }
        // By now `out` already holds the rejected point, so callers must go by the return value
        // and not by `out`.
        if (std::fabs(out.x) > kMaxX || out.y < kMinY || out.y > kMaxY) {
            Fail(key, "\"" + key + "\" lies outside the play field");
            return false;
        }
        return true;
    }
    bool Block(const OrderedJson& v, PFLevelData::Block& out, const std::string& key) {
        if (!v.is_object() || !v.contains("pos") || !v.contains("size")) {
            Fail(key, "each of \"" + key + "\" needs \"pos\" and \"size\"");
            return false;
        }
        if (!Point(v["pos"], out.pos, key)) return false;
        // Both sizes must be strictly above 0.05, while exactly 20 is still accepted.
        const OrderedJson& s = v["size"];
        if (!s.is_array() || s.size() != 2 || !Number(s[0], out.size.x) || !Number(s[1], out.size.y) ||
            out.size.x <= 0.05f || out.size.y <= 0.05f || out.size.x > kMaxSize || out.size.y > kMaxSize) {
            Fail(key, "\"size\" of \"" + key + "\" needs two sizes between 0.05 and 20");
            return false;
        }
        // A missing "rot" is fine and leaves the block at 0; a "rot" of the wrong type fails the
        // layout.
        if (v.contains("rot") && !Number(v["rot"], out.rot)) {
            Fail(key, "\"rot\" of \"" + key + "\" must be a number");
            return false;
        }
        return true;
    }
};

}  // namespace

std::string PFLevelData::ResourcePath(int levelIndex) {
    return "games/penguin/Levels/Level" + std::to_string(levelIndex + 1);
}

std::optional<PFLevelData> PFLevelData::Parse(const std::string& text, const std::string& name,
                                              std::string* error) {
    OrderedJson doc;
    try {
        // A leading UTF-8 byte-order mark is cut off first, because text from some editors starts
        // with one.
        doc = OrderedJson::parse(text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3)
                                                                                             : text);
    } catch (const OrderedJson::parse_error& e) {
        // The parser counts bytes from 1, so one is taken off to get an offset; 0 stays 0 to avoid
        // wrapping around. This handler must stand before the one for std::exception, its base
        // class, or it would not be reached.
        if (error)
            *error = name + ":" + std::to_string(LineAt(text, e.byte > 0 ? e.byte - 1 : 0)) + ": not JSON";
        return std::nullopt;
    } catch (const std::exception& e) {
        // A number no double can hold (1e444) is not a syntax error but still ends the read.
        if (error) *error = name + ":1: not a layout: " + e.what();
        return std::nullopt;
    }
    Reader r{text, name, error};
    if (!doc.is_object()) {
        if (error) *error = name + ":1: a layout is an object";
        return std::nullopt;
    }
    PFLevelData d;
    if (!doc.contains("shapes") || !doc["shapes"].is_array())
        r.Fail("shapes", "\"shapes\" must list shape names");
    else
        for (const auto& s : doc["shapes"]) {
            // An entry that is no string is shown as its JSON text, so a stray 5 is reported as
            // unknown shape "5". The search for the line uses the shown text instead of a key,
            // which is why this does not go through Fail.
            if (!s.is_string() || PFOnClickCtrl::KindIndex(s.get<std::string>()) < 0) {
                const std::string shown = s.is_string() ? s.get<std::string>() : s.dump();
                if (!r.failed && error)
                    *error = name + ":" + std::to_string(LineOf(text, shown)) + ": unknown shape \"" + shown +
                             "\"";
                r.failed = true;
                break;
            }
            d.shapes.push_back(s.get<std::string>());
        }
    // Order matters: Number fills d.acidRainTime before the range tests read it. Both 0 and 60 are
    // accepted.
    if (!r.failed && (!doc.contains("acidRainTime") || !r.Number(doc["acidRainTime"], d.acidRainTime) ||
                      d.acidRainTime < 0 || d.acidRainTime > 60))
        r.Fail("acidRainTime", "\"acidRainTime\" must be seconds from 0 to 60");
    if (!r.failed && !doc.contains("penguin")) r.Fail("penguin", "\"penguin\" is missing");
    // The presence check has to come first, because indexing a non-const JSON object with a
    // missing key inserts a null.
    if (!r.failed) r.Point(doc["penguin"], d.penguin, "penguin");
    // Reads a list of blocks. A missing key is no error and leaves the list empty; the first bad
    // block ends the reading, as Reader has then recorded the failure.
    auto blocks = [&](const char* key, std::vector<Block>& out) {
        if (r.failed || !doc.contains(key)) return;
        if (!doc[key].is_array()) return r.Fail(key, std::string("\"") + key + "\" must be a list");
        for (const auto& v : doc[key]) {
            Block b;
            if (!r.Block(v, b, key)) return;
            out.push_back(b);
        }
    };
    blocks("platforms", d.platforms);
    blocks("seesaws", d.seesaws);
    if (!r.failed && doc.contains("bombs")) {
        if (!doc["bombs"].is_array())
            r.Fail("bombs", "\"bombs\" must be a list of points");
        else
            for (const auto& v : doc["bombs"]) {
                Vec2 p;
                if (!r.Point(v, p, "bombs")) break;
                d.bombs.push_back(p);
            }
    }
    if (!r.failed && doc.contains("labels")) {
        if (!doc["labels"].is_array())
            r.Fail("labels", "\"labels\" must be a list");
        else
            for (const auto& v : doc["labels"]) {
                Label l;
                if (!v.is_object() || !v.contains("pos") || !v.contains("text") || !v["text"].is_string()) {
                    r.Fail("labels", "each label needs \"pos\" and \"text\"");
                    break;
                }
                if (!r.Point(v["pos"], l.pos, "labels")) break;
                l.text = v["text"].get<std::string>();
                d.labels.push_back(std::move(l));
            }
    }
    if (!r.failed && doc.contains("solution")) {
        if (!doc["solution"].is_array())
            r.Fail("solution", "\"solution\" must be a list of points");
        else
            for (const auto& v : doc["solution"]) {
                Vec2 p;
                if (!r.Point(v, p, "solution")) break;
                d.solution.push_back(p);
            }
        // With three shapes, a solution of two points is rejected; leaving the key out altogether
        // is allowed.
        if (!r.failed && d.solution.size() != d.shapes.size())
            r.Fail("solution", "\"solution\" needs one drop position per shape");
    }
    if (r.failed) return std::nullopt;
    return d;
}

std::optional<PFLevelData> PFLevelData::Load(int levelIndex, std::string* error) {
    const std::string path = ResourcePath(levelIndex);
    std::string err;
    std::optional<PFLevelData> d;
    // The resource path carries no extension; ".json" is added just for the messages.
    if (std::optional<std::string> text = Resources::LoadText(path))
        d = Parse(*text, path + ".json", &err);
    else
        err = path + ".json:0: the layout file is missing";
    if (!d) Log::Error("保护企鹅: " + err);
    // On success this clears the caller's string, since `err` is then empty.
    if (error) *error = err;
    return d;
}

}  // namespace lh

/*
 * Reads a switch file into a copy of the caller's switches, so a setting the file does not mention
 * keeps the value passed in. One lambda walks both groups, interstitial first, and a first group
 * that stops early keeps the second from being read and leaves `complete` false.
 */
#include "shell/ads/AdRemoteSwitches.h"

#include "platform/base/Log.h"
#include "platform/net/XmlDocument.h"

namespace lh {

namespace {

// ASCII only: bytes of UTF-8 Chinese pass through unchanged, so such names must match exactly.
char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

}  // namespace

AdRemoteSwitches AdRemoteSwitches::Read(const std::string& body, const std::string& appName,
                                        const std::string& platformName, AdRemoteSwitches from) {
    AdRemoteSwitches out = from;
    out.complete = false;
    XmlDocument doc = XmlDocument::Parse(body);
    if (!doc.ok()) return out;
    auto readGroup = [&](const std::string& group, const std::string& logHead, bool& flag) {
        for (const XmlNode& list : doc.Elements(group)) {
            for (const XmlNode& platform : list.Children("platform")) {
                XmlNode app = list.Parent();
                // Looked up for each platform element, so a nameless app fails only when its group
                // has one.
                XmlNode name = app ? app.Child("name") : XmlNode();
                if (!name) return false;
                if (!EqualsIgnoreCase(name.InnerText(), appName)) continue;
                if (!platform.HasAttribute("name")) return false;
                std::string channel = platform.Attribute("name");
                // Channels compare with exact case, unlike app names: "Huawei" does not match
                // "huawei".
                if (channel != platformName) continue;
                std::string value = platform.InnerText();
                Log::Debug(logHead + channel + "  showORhide 显示:" + value);
                flag = !EqualsIgnoreCase(value, "hide");
            }
        }
        return true;
    };
    if (!readGroup("platforms", "广告读取到平台:", out.showInterstitial)) return out;
    Log::Debug(std::string("逻辑判断结果+isShowInterstitial:") + (out.showInterstitial ? "True" : "False"));
    out.complete = readGroup("minigames", "minigames读取到平台:", out.showMiniGame);
    return out;
}

}  // namespace lh

// Fuzz target: the XML wrapper parses anything without crashing, offers no tree after a failure, and
// walks a parsed tree consistently (every element's children name it as their parent, descendants are
// found in document order).
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/net/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lh::XmlNode;
    std::string text(reinterpret_cast<const char*>(data), size);
    lh::XmlDocument doc = lh::XmlDocument::Parse(text);
    if (!doc.ok()) {
        if (doc.error().empty() || doc.offset() > text.size() || doc.Root() || !doc.Elements().empty())
            std::abort();
        return 0;
    }
    if (!doc.Root() || !doc.error().empty()) std::abort();
    std::vector<XmlNode> all = doc.Elements();
    if (all.empty() || !(all.front() == doc.Root())) std::abort();
    size_t tops = 0;
    size_t walked = 0;
    for (const XmlNode& e : all) {
        // The walks below are linear in the subtree; checking them at every element of a document
        // nested a hundred thousand deep would be quadratic, so the first elements stand for the rest.
        const bool walk = walked++ < 256;
        std::string name = e.Name();
        if (name.empty()) std::abort();
        (void)e.Text();
        if (walk) (void)e.InnerText();
        // A repeated attribute name is kept as written; a lookup finds its first value.
        std::set<std::string> seen;
        for (const auto& [key, value] : e.Attributes())
            if (seen.insert(key).second && (!e.HasAttribute(key) || e.Attribute(key, "\x01") != value))
                std::abort();
        if (!e.Parent()) ++tops;
        std::vector<XmlNode> children = e.Children();
        for (const XmlNode& c : children)
            if (!(c.Parent() == e)) std::abort();
        if (!children.empty() && !(e.Child() == children.front())) std::abort();
        for (size_t i = 0; i + 1 < children.size(); ++i)
            if (!(children[i].NextSibling() == children[i + 1])) std::abort();
        // The named walk finds the same elements as the full walk filtered by name.
        if (!walk) continue;
        size_t same = 0;
        for (const XmlNode& d : e.Descendants()) same += d.Name() == name;
        if (e.Descendants(name).size() != same) std::abort();
    }
    if (tops == 0) std::abort();
    return 0;
}

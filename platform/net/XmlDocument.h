#pragma once
// XML documents through pugixml behind a small API: parse (a failure reports its byte offset and leaves no
// partial tree), then walk elements in document order with names, attributes, text, parents and
// descendants. No DTD is processed, so no entity can reach outside the text.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace lh {

// A handle to an element of a living XmlDocument (empty when invalid). Cheap to copy.
class XmlNode {
public:
    XmlNode() = default;
    explicit operator bool() const { return node_ != nullptr; }
    bool operator==(const XmlNode& o) const { return node_ == o.node_; }

    std::string Name() const;
    // The text directly inside this element (its text and CDATA children joined).
    std::string Text() const;
    // All text inside this element and its descendants, in document order.
    std::string InnerText() const;
    bool HasAttribute(const std::string& name) const;
    std::string Attribute(const std::string& name, const std::string& defaultValue = "") const;
    // Every attribute in document order.
    std::vector<std::pair<std::string, std::string>> Attributes() const;

    // The parent element (empty for the top element).
    XmlNode Parent() const;
    // The first child element with that name (any name when empty).
    XmlNode Child(const std::string& name = "") const;
    // Child elements in order, optionally only those with a name.
    std::vector<XmlNode> Children(const std::string& name = "") const;
    XmlNode NextSibling(const std::string& name = "") const;
    // Every element below this one in document order (depth first), optionally only those with a name.
    std::vector<XmlNode> Descendants(const std::string& name = "") const;

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* n) : node_(n) {}
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    static XmlDocument Parse(const std::string& text);

    bool ok() const { return ok_; }
    // Byte offset of the fault in the text (0 when ok).
    size_t offset() const { return offset_; }
    // What went wrong, e.g. "Start-end tags mismatch at offset 17" (empty when ok).
    const std::string& error() const { return error_; }

    // The first top-level element (empty when the parse failed).
    XmlNode Root() const;
    // Every element of the document in document order.
    std::vector<XmlNode> Elements(const std::string& name = "") const;

private:
    std::unique_ptr<pugi::xml_document> doc_;
    bool ok_ = false;
    size_t offset_ = 0;
    std::string error_;
};

}  // namespace lh

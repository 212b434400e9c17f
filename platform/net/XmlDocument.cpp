/*
 * Wraps pugixml: Parse builds a tree or records an error with its offset, and XmlNode handles read
 * that tree on each call, copying strings out. A handle is a bare pointer into the tree, so it may
 * be used only while the document that owns the tree lives. Lookups and walks step over text and
 * return elements, and an empty handle gives empty results or the default value.
 */
#include "platform/net/XmlDocument.h"

#include <algorithm>
#include <pugixml.hpp>

namespace lh {

namespace {

pugi::xml_node N(pugi::xml_node_struct* n) {
    return pugi::xml_node(n);
}

// An empty name fits every element, which is how the optional name arguments work.
bool Matches(const pugi::xml_node& n, const std::string& name) {
    return n.type() == pugi::node_element && (name.empty() || name == n.name());
}

bool IsText(const pugi::xml_node& n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// Goes down first, then sideways, then climbs until a sibling turns up. Below a in
// <a><b><c/></b><d/></a> it visits b and c, climbs from c to b, and moves on to d. The make
// callback exists because XmlNode's constructor is private, so the members calling this supply it.
void CollectElements(const pugi::xml_node& parent, const std::string& name, std::vector<XmlNode>& out,
                     XmlNode (*make)(pugi::xml_node_struct*)) {
    // Iterative pre-order walk: deep documents must not exhaust the stack.
    pugi::xml_node cur = parent.first_child();
    while (cur) {
        if (Matches(cur, name)) out.push_back(make(cur.internal_object()));
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur && !cur.next_sibling() && cur != parent) cur = cur.parent();
        // Back at the start means the subtree is done; going on would walk into the start's own
        // siblings.
        if (!cur || cur == parent) break;
        cur = cur.next_sibling();
    }
}

}  // namespace

std::string XmlNode::Name() const {
    return node_ ? N(node_).name() : "";
}

// Looks at direct children only: <a>x<b>y</b>z</a> gives "xz".
std::string XmlNode::Text() const {
    std::string out;
    if (!node_) return out;
    for (pugi::xml_node c = N(node_).first_child(); c; c = c.next_sibling())
        if (IsText(c)) out += c.value();
    return out;
}

// Uses the same stackless walk as CollectElements, so depth is no concern; <a>x<b>y</b>z</a> gives
// "xyz".
std::string XmlNode::InnerText() const {
    std::string out;
    if (!node_) return out;
    pugi::xml_node root = N(node_);
    pugi::xml_node cur = root.first_child();
    while (cur) {
        if (IsText(cur)) out += cur.value();
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur && !cur.next_sibling() && cur != root) cur = cur.parent();
        if (!cur || cur == root) break;
        cur = cur.next_sibling();
    }
    return out;
}

bool XmlNode::HasAttribute(const std::string& name) const {
    return node_ && N(node_).attribute(name.c_str());
}

std::string XmlNode::Attribute(const std::string& name, const std::string& defaultValue) const {
    if (!node_) return defaultValue;
    pugi::xml_attribute a = N(node_).attribute(name.c_str());
    // An attribute that is present but empty gives "", not the default.
    return a ? a.value() : defaultValue;
}

std::vector<std::pair<std::string, std::string>> XmlNode::Attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!node_) return out;
    for (pugi::xml_attribute a : N(node_).attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

XmlNode XmlNode::Parent() const {
    if (!node_) return {};
    pugi::xml_node p = N(node_).parent();
    // The top element's parent is pugixml's document node, which is not an element and so reads as
    // empty.
    return p.type() == pugi::node_element ? XmlNode(p.internal_object()) : XmlNode();
}

XmlNode XmlNode::Child(const std::string& name) const {
    if (!node_) return {};
    for (pugi::xml_node c = N(node_).first_child(); c; c = c.next_sibling())
        if (Matches(c, name)) return XmlNode(c.internal_object());
    return {};
}

std::vector<XmlNode> XmlNode::Children(const std::string& name) const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (pugi::xml_node c = N(node_).first_child(); c; c = c.next_sibling())
        if (Matches(c, name)) out.push_back(XmlNode(c.internal_object()));
    return out;
}

XmlNode XmlNode::NextSibling(const std::string& name) const {
    if (!node_) return {};
    for (pugi::xml_node c = N(node_).next_sibling(); c; c = c.next_sibling())
        if (Matches(c, name)) return XmlNode(c.internal_object());
    return {};
}

std::vector<XmlNode> XmlNode::Descendants(const std::string& name) const {
    std::vector<XmlNode> out;
    if (node_) CollectElements(N(node_), name, out, [](pugi::xml_node_struct* n) { return XmlNode(n); });
    return out;
}

// Defaulted here and not in the header, where xml_document is only declared and the unique_ptr
// could not delete it.
XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
// The tree sits on the heap and only its owner changes, so handles taken before a move still point
// to valid nodes.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::Parse(const std::string& text) {
    XmlDocument d;
    d.doc_ = std::make_unique<pugi::xml_document>();
    // load_buffer works on its own copy, so the caller's text need not outlive the call. The
    // default flags drop comments and text made only of whitespace.
    pugi::xml_parse_result r = d.doc_->load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!r) {
        d.ok_ = false;
        // The parser can name the place just past the end when the text stops inside a tag.
        d.offset_ = std::min(static_cast<size_t>(r.offset), text.size());
        d.error_ = std::string(r.description()) + " at offset " + std::to_string(d.offset_);
        d.doc_.reset();  // the partial tree is not offered
        return d;
    }
    // A tree without an element counts as a failure too, so after a good parse Root has something
    // to return.
    if (!d.doc_->document_element()) {
        d.ok_ = false;
        d.offset_ = text.size();
        d.error_ = "no element at offset " + std::to_string(d.offset_);
        d.doc_.reset();
        return d;
    }
    d.ok_ = true;
    return d;
}

XmlNode XmlDocument::Root() const {
    if (!doc_) return {};
    pugi::xml_node e = doc_->document_element();
    return e ? XmlNode(e.internal_object()) : XmlNode();
}

std::vector<XmlNode> XmlDocument::Elements(const std::string& name) const {
    std::vector<XmlNode> out;
    // Starts at the document node, so the top element is included, unlike in Descendants called on
    // it.
    if (doc_) CollectElements(*doc_, name, out, [](pugi::xml_node_struct* n) { return XmlNode(n); });
    return out;
}

}  // namespace lh

/*
 * Parses small literal XML strings and compares the resulting tree with expected values, with no
 * files or shared fixture. Well-formed input is walked from the document and from single nodes,
 * and a helper flattens node lists into one string so that order and membership are checked
 * together. Malformed input must give an error with a byte offset and no tree at all. A last case
 * pins how entity references come out when a doctype declares them.
 */
#include "platform/net/XmlDocument.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

std::string Names(const std::vector<XmlNode>& nodes) {
    std::string out;
    for (const auto& n : nodes) {
        if (!out.empty()) out += ',';
        out += n.Name();
        // The id follows the name with no separator, so <app id="1"> becomes "app1" while elements
        // without an id show their bare name.
        if (n.HasAttribute("id")) out += n.Attribute("id");
    }
    return out;
}

TEST(Xml, WalksElementsInDocumentOrder) {
    const char* text = R"(<?xml version="1.0" encoding="utf-8"?>
<apps>
  <app id="1"><name>拼图</name>
    <platforms><platform name="oppo">show</platform><platform name="vivo">hi<![CDATA[de]]></platform></platforms>
  </app>
  <!-- a comment -->
  <app id="2"><name>Cars &amp; <b>trucks</b></name><platforms/></app>
</apps>)";
    XmlDocument doc = XmlDocument::Parse(text);
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(Names(doc.Elements()), "apps,app1,name,platforms,platform,platform,app2,name,b,platforms");
    EXPECT_EQ(Names(doc.Elements("platform")), "platform,platform");

    XmlNode root = doc.Root();
    EXPECT_EQ(root.Name(), "apps");
    EXPECT_FALSE(root.Parent());
    auto apps = root.Children("app");
    ASSERT_EQ(apps.size(), 2u);
    // Whitespace and a comment lie between the two app elements, so sibling steps must pass over
    // nodes that are not elements.
    EXPECT_EQ(apps[0].NextSibling("app"), apps[1]);
    EXPECT_FALSE(apps[1].NextSibling());
    EXPECT_EQ(Names(apps[0].Descendants()), "name,platforms,platform,platform");

    XmlNode vivo = apps[0].Descendants("platform")[1];
    EXPECT_EQ(vivo.Attribute("name"), "vivo");
    EXPECT_EQ(vivo.Attribute("missing", "dflt"), "dflt");
    EXPECT_EQ(vivo.Text(), "hide");  // text and CDATA joined
    EXPECT_EQ(vivo.Parent().Parent(), apps[0]);
    EXPECT_EQ(apps[0].Child("name").Text(), "拼图");
    XmlNode name2 = apps[1].Child("name");
    // Text() takes only the element's own text and keeps its trailing space; InnerText() also
    // takes in the nested <b>.
    EXPECT_EQ(name2.Text(), "Cars & ");
    EXPECT_EQ(name2.InnerText(), "Cars & trucks");
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"id", "2"}}), apps[1].Attributes());

    // A default-constructed node must answer queries with empty results, as lookups can then be
    // chained without a check at each step.
    XmlNode none;
    EXPECT_EQ(none.Name(), "");
    EXPECT_FALSE(none.Child());
    EXPECT_TRUE(none.Descendants().empty());
}

TEST(Xml, ParseFailureReportsItsOffsetAndOffersNoPartialTree) {
    struct Case {
        const char* text;
        size_t offset;
    };
    // "<r a" ends inside a tag: the offset is its end, not past it.
    const Case cases[] = {{"<a><b></a>", 8}, {"<a x=1/>", 5},  {"<a>", 2},
                          {"", 0},           {"just text", 9}, {"<r a", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        XmlDocument doc = XmlDocument::Parse(c.text);
        EXPECT_FALSE(doc.ok());
        EXPECT_EQ(doc.offset(), c.offset) << doc.error();
        EXPECT_NE(doc.error().find("offset " + std::to_string(c.offset)), std::string::npos) << doc.error();
        EXPECT_FALSE(doc.Root());
        EXPECT_TRUE(doc.Elements().empty());
    }
}

TEST(Xml, EntitiesFromADoctypeAreNotExpanded) {
    XmlDocument doc = XmlDocument::Parse(
        R"(<!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/passwd"><!ENTITY y "boom">]><r>&x;&y;&lt;</r>)");
    ASSERT_TRUE(doc.ok()) << doc.error();
    // The built-in &lt; is decoded, while references to declared entities stay as literal text and
    // do not fail the parse.
    EXPECT_EQ(doc.Root().Text(), "&x;&y;<");
}

}  // namespace
}  // namespace lh

/*
 * Feeds short texts to Document::Parse and checks the tree or the error that comes back. A good
 * result converts to true and carries a document, whose Element handles are then walked by child,
 * attribute and parent; a bad one carries a line, a column and a message. Elements may be empty or
 * may outlive the result they came from, and both cases are covered.
 */
#include <gtest/gtest.h>

#include "platform/packages/xml/xml_document.h"

namespace {

using engine::xml::Document;
using engine::xml::Element;

constexpr const char* kGames = R"(<?xml version="1.0"?>
<!-- promoted games -->
<games publisher="Besktal" count="2">
  <game id="1">
    <name> Rocket Cart </name>
    <bundleid>com.besktal.rocketcart</bundleid>
    <appid>101</appid>
    <extra/>
  </game>
  <game id="2"><name><![CDATA[Tiles & Towers]]></name><bundleid>com.besktal.tiles</bundleid><appid>102</appid></game>
</games>
)";

TEST(XmlDocument, WalksElementsAttributesAndTexts) {
  auto parsed = Document::Parse(kGames);
  ASSERT_TRUE(parsed) << parsed.error.Describe();
  Element root = parsed.document->Root();
  EXPECT_EQ(root.Name(), "games");
  EXPECT_EQ(root.Attribute("publisher"), "Besktal");
  EXPECT_EQ(root.Attribute("missing"), std::nullopt);
  EXPECT_EQ(root.Attribute("missing", "none"), "none");
  EXPECT_EQ(root.AttributeNames(), (std::vector<std::string>{"publisher", "count"}));
  EXPECT_EQ(root.Line(), 3);

  std::vector<Element> games = root.Children();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].Child("name").Text(), "Rocket Cart");  // surrounding blanks trimmed
  EXPECT_EQ(games[0].Child("bundleid").Text(), "com.besktal.rocketcart");
  // These are name, bundleid, appid and the empty extra; the line breaks between them do not count
  // as children.
  EXPECT_EQ(games[0].Children().size(), 4u);
  EXPECT_EQ(games[0].Attribute("id"), "1");
  EXPECT_EQ(games[1].Child("name").Text(), "Tiles & Towers");  // CDATA
  EXPECT_EQ(games[1].Child("appid").Text(), "102");
  EXPECT_EQ(games[1].Parent(), root);
  EXPECT_EQ(root.Children("game").size(), 2u);
  EXPECT_TRUE(root.Children("name").empty());
}

TEST(XmlDocument, MissingElementsReadEmpty) {
  auto parsed = Document::Parse("<a><b/></a>");
  ASSERT_TRUE(parsed);
  // Child on a missing element gives another empty element, so a chain needs one check at its end
  // and not one per step.
  Element nothing = parsed.document->Root().Child("c").Child("d");
  EXPECT_FALSE(nothing);
  EXPECT_EQ(nothing.Name(), "");
  EXPECT_EQ(nothing.Text(), "");
  EXPECT_TRUE(nothing.Children().empty());
  EXPECT_EQ(nothing.Attribute("x"), std::nullopt);
  EXPECT_FALSE(parsed.document->Root().Parent());
}

TEST(XmlDocument, LastTopLevelIsTheRootUnlessElementsFollowIt) {
  auto single = Document::Parse("<?xml version=\"1.0\"?><list><g/></list><!-- end -->");
  ASSERT_TRUE(single);
  EXPECT_EQ(single.document->LastTopLevel().Name(), "list");

  // Two elements side by side are accepted, although XML allows one root; Root gives the first,
  // LastTopLevel the last.
  auto two = Document::Parse("<first/>\n<second><g/><g/></second>");
  ASSERT_TRUE(two) << two.error.Describe();
  EXPECT_EQ(two.document->Root().Name(), "first");
  EXPECT_EQ(two.document->LastTopLevel().Name(), "second");
  EXPECT_EQ(two.document->LastTopLevel().Children().size(), 2u);
}

TEST(XmlDocument, ElementsOutliveTheirDocumentHandle) {
  Element name;
  {
    auto parsed = Document::Parse("<a><name>kept</name></a>");
    ASSERT_TRUE(parsed);
    // The end of the block destroys the result; this handle alone must keep the text readable.
    name = parsed.document->Root().Child("name");
  }
  EXPECT_EQ(name.Text(), "kept");
}

TEST(XmlDocument, MalformedDocumentsNameTheirLine) {
  struct Case {
    const char* name;
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"mismatched end tag", "<games>\n  <game>\n    <name>x</nam>\n  </game>\n</games>", 3},
      {"unclosed elements", "<games>\n  <game>\n    <name>x</name>", 3},
      {"bad attribute", "<games>\n<game id=1/>\n</games>", 2},
      {"empty text", "", 1},
      {"only a comment", "<!-- nothing -->", 1},
  };
  for (const Case& c : cases) {
    auto parsed = Document::Parse(c.text);
    EXPECT_FALSE(parsed) << c.name;
    EXPECT_EQ(parsed.error.line, c.line) << c.name << ": " << parsed.error.Describe();
    EXPECT_FALSE(parsed.error.message.empty()) << c.name;
    EXPECT_GE(parsed.error.column, 1) << c.name;
    // rfind with position 0 can match at the start alone, so this tests a prefix.
    EXPECT_EQ(parsed.error.Describe().rfind("line " + std::to_string(c.line) + ", column ", 0), 0u) << c.name;
  }
}

}  // namespace

/*
 * Parses XML text with pugixml and hands it out as elements that can be walked without pugixml
 * types. Document::Parse copies the text, loads a tree from it and puts both in one DocumentData.
 * The Document and the Elements found through it share that object, so a raw node pointer stays
 * usable while any of them lives. Reads check Valid() first, then wrap the pointer in a
 * pugi::xml_node again.
 */
#include "platform/packages/xml/xml_document.h"

#include <algorithm>

#include <pugixml.hpp>

namespace engine::xml {

struct DocumentData {
  pugi::xml_document doc;
  std::string text;  // kept for turning offsets into lines
  int LineOf(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    const auto end = text.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
  }
};

namespace {

pugi::xml_node Node(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

std::string Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  size_t begin = 0, end = s.size();
  while (begin < end && blank(s[begin])) ++begin;
  while (end > begin && blank(s[end - 1])) --end;
  return std::string(s.substr(begin, end - begin));
}

// Line and column of a byte offset in the text.
ParseError ErrorAt(const std::string& text, ptrdiff_t offset, std::string message) {
  ParseError error;
  error.message = std::move(message);
  offset = std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
  error.line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
  const size_t lineStart = text.rfind('\n', offset > 0 ? offset - 1 : 0);
  // At offset 0 the search still looks at byte 0; a text starting with a newline would give column
  // 0 without this case.
  const size_t start = (lineStart == std::string::npos || offset == 0) ? 0 : lineStart + 1;
  error.column = 1 + static_cast<int>(offset - static_cast<ptrdiff_t>(start));
  return error;
}

}  // namespace

std::string ParseError::Describe() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

std::string Element::Name() const { return Valid() ? Node(node_).name() : ""; }

std::string Element::Text() const { return Valid() ? Trim(Node(node_).text().get()) : ""; }

std::optional<std::string> Element::Attribute(std::string_view name) const {
  if (!Valid()) return std::nullopt;
  // Compared one by one because a string_view need not end in a null character, which pugixml's
  // own look-up by name expects. If a name is repeated, the first one wins.
  for (pugi::xml_attribute a : Node(node_).attributes())
    if (name == a.name()) return std::string(a.value());
  return std::nullopt;
}

// The fallback stands in for a missing attribute; one present but empty still gives "".
std::string Element::Attribute(std::string_view name, std::string_view fallback) const {
  return Attribute(name).value_or(std::string(fallback));
}

std::vector<std::string> Element::AttributeNames() const {
  std::vector<std::string> out;
  if (Valid())
    for (pugi::xml_attribute a : Node(node_).attributes()) out.emplace_back(a.name());
  return out;
}

std::vector<Element> Element::Children() const {
  std::vector<Element> out;
  if (!Valid()) return out;
  for (pugi::xml_node child : Node(node_).children())
    if (child.type() == pugi::node_element) out.push_back(Element(doc_, child.internal_object()));
  return out;
}

std::vector<Element> Element::Children(std::string_view name) const {
  std::vector<Element> out;
  for (Element& child : Children())
    if (child.Name() == name) out.push_back(std::move(child));
  return out;
}

Element Element::Child(std::string_view name) const {
  if (!Valid()) return {};
  for (pugi::xml_node child : Node(node_).children())
    if (child.type() == pugi::node_element && name == child.name()) return Element(doc_, child.internal_object());
  return {};
}

Element Element::Parent() const {
  if (!Valid()) return {};
  pugi::xml_node parent = Node(node_).parent();
  // The parent of a top-level element is pugixml's document node, which is not an element, so
  // walking upwards ends here with an empty view.
  if (!parent || parent.type() != pugi::node_element) return {};
  return Element(doc_, parent.internal_object());
}

int Element::Line() const { return Valid() ? doc_->LineOf(Node(node_).offset_debug()) : 0; }

// 1. Parse the whole text; 2. a parser error becomes line and column; 3. a document needs an element.
ParseResult Document::Parse(std::string_view text) {
  // Refused before anything is copied; a text of exactly kMaxBytes (1048576) still passes.
  if (text.size() > kMaxBytes) {
    ParseResult refused;
    refused.error = {std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxBytes) +
                         " an XML document may have",
                     1, 1};
    return refused;
  }
  auto data = std::make_shared<DocumentData>();
  data->text.assign(text);
  ParseResult result;
  // load_buffer works on its own copy, so data->text stays as given and offsets into it hold for
  // ErrorAt and LineOf.
  const pugi::xml_parse_result parsed =
      data->doc.load_buffer(data->text.data(), data->text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    result.error = ErrorAt(data->text, parsed.offset, parsed.description());
    return result;
  }
  if (!data->doc.first_element_by_path("/") || !data->doc.document_element()) {
    result.error = ErrorAt(data->text, static_cast<ptrdiff_t>(data->text.size()), "No document element");
    return result;
  }
  // The constructor is private, which rules out std::make_shared here.
  result.document = std::shared_ptr<const Document>(new Document(std::move(data)));
  return result;
}

std::vector<Element> Document::TopLevel() const {
  std::vector<Element> out;
  for (pugi::xml_node child : data_->doc.children())
    if (child.type() == pugi::node_element) out.push_back(Element(data_, child.internal_object()));
  return out;
}

Element Document::Root() const {
  std::vector<Element> top = TopLevel();
  return top.empty() ? Element() : top.front();
}

Element Document::LastTopLevel() const {
  std::vector<Element> top = TopLevel();
  return top.empty() ? Element() : top.back();
}

}  // namespace engine::xml

#pragma once
// Reading XML documents (game lists, settings texts) without touching the parser library:
//
//   engine::xml::ParseResult parsed = engine::xml::Document::Parse(text);
//   if (!parsed) { Log::Error("Games list: " + parsed.error.Describe()); return; }
//   for (const engine::xml::Element& game : parsed.document->LastTopLevel().Children())
//     names.push_back(game.Child("name").Text());
//
// Elements are small views that keep their document alive; a missing element is an empty view
// (Valid() false) whose reads give empty texts and no children, so chains of look-ups are safe.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace engine::xml {

struct DocumentData;

class Element {
 public:
  Element() = default;

  bool Valid() const { return node_ != nullptr; }
  explicit operator bool() const { return Valid(); }

  std::string Name() const;
  // The text inside the element (its first text or CDATA child), trimmed of surrounding blanks.
  std::string Text() const;
  // The attribute's value, or nothing when the element has no such attribute.
  std::optional<std::string> Attribute(std::string_view name) const;
  std::string Attribute(std::string_view name, std::string_view fallback) const;
  // Attribute names in document order.
  std::vector<std::string> AttributeNames() const;

  // Child elements (comments, texts and processing instructions are skipped), in order.
  std::vector<Element> Children() const;
  std::vector<Element> Children(std::string_view name) const;
  // The first child element of that name, or an empty view.
  Element Child(std::string_view name) const;
  Element Parent() const;
  // 1-based line of the element's start tag in the parsed text.
  int Line() const;

  bool operator==(const Element& other) const { return node_ == other.node_; }

 private:
  friend class Document;
  Element(std::shared_ptr<const DocumentData> doc, pugi::xml_node_struct* node) : doc_(std::move(doc)), node_(node) {}

  std::shared_ptr<const DocumentData> doc_;
  pugi::xml_node_struct* node_ = nullptr;
};

// Where and why a text is not a well-formed document.
struct ParseError {
  std::string message;  // the parser's reason ("Start-end tags mismatch", ...)
  int line = 0;         // 1-based
  int column = 0;       // 1-based
  std::string Describe() const;  // "line 3, column 7: Start-end tags mismatch"
};

class Document;

struct ParseResult {
  std::shared_ptr<const Document> document;  // null when the text is not well formed
  ParseError error;
  explicit operator bool() const { return document != nullptr; }
};

class Document {
 public:
  // Parses the whole text. A text without any element counts as malformed, and so does one
  // larger than kMaxBytes (unparsed).
  static constexpr std::size_t kMaxBytes = 1 << 20;
  static ParseResult Parse(std::string_view text);

  // The first top-level element (the root element of an ordinary document).
  Element Root() const;
  // The last top-level element: the root, unless elements follow it at the top level.
  Element LastTopLevel() const;
  std::vector<Element> TopLevel() const;

 private:
  explicit Document(std::shared_ptr<const DocumentData> data) : data_(std::move(data)) {}
  std::shared_ptr<const DocumentData> data_;
};

}  // namespace engine::xml

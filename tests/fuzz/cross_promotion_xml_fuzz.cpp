// The cross-promotion game list: parsed, and every element, attribute and text walked the
// way the promotion screen reads them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/packages/xml/xml_document.h"

namespace {

size_t Walk(const engine::xml::Element& element, int depth) {
  size_t seen = element.Name().size() + element.Text().size();
  for (const std::string& name : element.AttributeNames()) seen += element.Attribute(name, "").size();
  if (depth > 0)
    for (const engine::xml::Element& child : element.Children()) seen += Walk(child, depth - 1);
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::xml::ParseResult parsed =
      engine::xml::Document::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed) return parsed.error.Describe().empty() ? -1 : 0;
  for (const engine::xml::Element& top : parsed.document->TopLevel()) Walk(top, 8);
  return 0;
}

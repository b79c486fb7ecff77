/*
 * Writes a Xerces DOM tree as ISO-8859-1 text through an XMLFormatter. WriteDocument writes the
 * declaration, and WriteNode then dispatches on node type recursively. indent_ grows by two spaces
 * per child level. inlineDepth_ counts the open elements that hold a text child; while it is above
 * zero, indents and line feeds are left out, so such an element stays on one line. Save points
 * out_ at a string, so the formatter's bytes reach it through writeChars, and then writes the
 * string to the file.
 */
#include "xml_writer.h"

#include <iostream>
#include <string>
#include <xercesc/dom/DOMNamedNodeMap.hpp>

#include "platform/text_file.h"
#include "px_xml_tree_impl.h"

using xercesc::DOMNode;
using xercesc::XMLFormatter;

namespace xmltree {
namespace {

bool HasTextChild(const DOMNode& node) {
  for (const DOMNode* child = node.getFirstChild(); child; child = child->getNextSibling()) {
    if (child->getNodeType() == DOMNode::TEXT_NODE) return true;
  }
  return false;
}

bool IsEmpty(const XMLCh* text) { return !text || *text == 0; }

}  // namespace

XmlWriter::XmlWriter(xercesc::XMLFormatTarget& target)
    : formatter_("iso-8859-1", &target, XMLFormatter::NoEscapes, XMLFormatter::UnRep_CharRef) {}

void XmlWriter::WriteDocument(const xercesc::DOMDocument& document) {
  const XMLCh* version = document.getXmlVersion();
  Markup(u"<?xml version=\"");
  // A document without a version is declared as 1.0.
  Markup(IsEmpty(version) ? u"1.0" : version);
  // The bytes are always ISO-8859-1, whatever a loaded file declared.
  Markup(u"\" encoding=\"iso-8859-1\"?>\n\n");
  WriteNode(document);
  WriteLineFeed();
}

void XmlWriter::WriteNode(const DOMNode& node) {
  switch (node.getNodeType()) {
    case DOMNode::ELEMENT_NODE:
      return WriteElement(static_cast<const xercesc::DOMElement&>(node));
    case DOMNode::TEXT_NODE:
      // Only text nodes and attribute values are escaped; CDATA, comments and instructions are
      // written raw.
      return Escaped(node.getNodeValue(), XMLFormatter::CharEscapes);
    case DOMNode::CDATA_SECTION_NODE:
      return WriteEnclosed(u"<![CDATA[", node.getNodeValue(), u"]]>");
    case DOMNode::PROCESSING_INSTRUCTION_NODE:
      return WriteProcessingInstruction(node);
    case DOMNode::COMMENT_NODE:
      return WriteEnclosed(u"<!--", node.getNodeValue(), u"-->");
    case DOMNode::DOCUMENT_NODE:
      return WriteDocumentChildren(node);
    case DOMNode::DOCUMENT_TYPE_NODE:
      return WriteDocumentType(static_cast<const xercesc::DOMDocumentType&>(node));
    default:
      // An unhandled type, such as an entity reference, adds nothing to the output.
      std::cerr << "Unrecognized node type = " << node.getNodeType() << std::endl;
  }
}

void XmlWriter::WriteElement(const xercesc::DOMElement& element) {
  // For <a><b>x</b></a>: a has no text child, so "<a>" ends its line. b does, so it gets two
  // spaces, and the increment suppresses the rest, giving "  <b>x</b>" before the decrement lets
  // the line feed through.
  bool holdsText = HasTextChild(element);
  WriteIndent();
  // Incremented after the indent, so the opening tag itself is still indented.
  if (holdsText) ++inlineDepth_;
  Markup(u"<");
  Markup(element.getNodeName());
  WriteAttributes(element);
  if (element.hasChildNodes()) {
    Markup(u">");
    if (inlineDepth_ == 0) WriteLineFeed();
    WriteChildren(element);
    WriteIndent();
    Markup(u"</");
    Markup(element.getNodeName());
    Markup(u">");
    // A text child implies child nodes, so the empty-element branch never needs this decrement.
    if (holdsText) --inlineDepth_;
  } else {
    Markup(u"/>");
  }
  if (inlineDepth_ == 0) WriteLineFeed();
}

void XmlWriter::WriteAttributes(const xercesc::DOMElement& element) {
  const xercesc::DOMNamedNodeMap* attributes = element.getAttributes();
  // getAttributes may return null, which the loop treats as no attributes.
  for (XMLSize_t i = 0; attributes && i < attributes->getLength(); ++i) {
    const DOMNode* attribute = attributes->item(i);
    Markup(u" ");
    Markup(attribute->getNodeName());
    Markup(u"=\"");
    Escaped(attribute->getNodeValue(), XMLFormatter::AttrEscapes);
    Markup(u"\"");
  }
}

void XmlWriter::WriteChildren(const DOMNode& node) {
  indent_ += 2;
  for (const DOMNode* child = node.getFirstChild(); child; child = child->getNextSibling()) {
    WriteNode(*child);
  }
  indent_ -= 2;
}

void XmlWriter::WriteDocumentType(const xercesc::DOMDocumentType& type) {
  Markup(u"<!DOCTYPE ");
  Markup(type.getName());
  if (!IsEmpty(type.getPublicId())) {
    Markup(u" PUBLIC \"");
    Markup(type.getPublicId());
    Markup(u"\"");
    if (!IsEmpty(type.getSystemId())) {
      Markup(u" \"");
      Markup(type.getSystemId());
      Markup(u"\"");
    }
  } else if (!IsEmpty(type.getSystemId())) {
    Markup(u" SYSTEM \"");
    Markup(type.getSystemId());
    Markup(u"\"");
  }
  if (!IsEmpty(type.getInternalSubset())) {
    Markup(u"[");
    Markup(type.getInternalSubset());
    Markup(u"]");
  }
  Markup(u">");
}

void XmlWriter::WriteProcessingInstruction(const DOMNode& node) {
  Markup(u"<?");
  Markup(node.getNodeName());
  if (!IsEmpty(node.getNodeValue())) {
    Markup(u" ");
    Markup(node.getNodeValue());
  }
  Markup(u"?>");
}

void XmlWriter::WriteDocumentChildren(const DOMNode& document) {
  for (const DOMNode* child = document.getFirstChild(); child; child = child->getNextSibling()) {
    WriteNode(*child);
    // Each top-level node gets its own line; WriteDocument adds one more at the end.
    WriteLineFeed();
  }
}

void XmlWriter::WriteEnclosed(const XMLCh* start, const XMLCh* value, const XMLCh* end) {
  Markup(start);
  Markup(value);
  Markup(end);
}

void XmlWriter::WriteIndent() {
  if (inlineDepth_ == 0) Markup(std::u16string(indent_, u' ').c_str());
}

void XmlWriter::WriteLineFeed() { Markup(u"\n"); }

void XmlWriter::Markup(const XMLCh* text) { Escaped(text, XMLFormatter::NoEscapes); }

void XmlWriter::Escaped(const XMLCh* text, XMLFormatter::EscapeFlags escapes) {
  // A null text writes nothing; the flags set the escaping for this text.
  if (text) formatter_ << escapes << text;
}

bool PxXmlTree::Impl::Save(const std::string& path) {
  // With no document, nothing is written and the file is left as it was.
  if (!document_) return false;
  std::string text;
  // out_ is set only while writing, and writeChars drops any bytes that arrive when it is null.
  out_ = &text;
  XmlWriter(*this).WriteDocument(*document_);
  out_ = nullptr;
  return platform::RewriteFile(path, platform::ToTextMode(text));
}

void PxXmlTree::Impl::writeChars(const XMLByte* const bytes, const XMLSize_t count,
                                 xercesc::XMLFormatter* const) {
  if (out_) out_->append(reinterpret_cast<const char*>(bytes), count);
}

}  // namespace xmltree

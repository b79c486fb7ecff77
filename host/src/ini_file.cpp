/*
 * Reads and writes the main dialog's settings as an XML tree. ReadSettings walks the root's child
 * elements and sets the five string settings through a parallel table of names and member
 * pointers. It rebuilds the extension list from that element's children. WriteSettings builds the
 * same tree from scratch. Folder names pass through AddFolderName and FolderNameOf, so bytes that
 * are not UTF-8 survive the round trip. Problems are collected as messages for the caller rather
 * than shown.
 */
#include "ini_file.h"

#include "platform/text_encoding.h"
#include "xmltree/px_xml_tree.h"

using xmltree::PxXmlTree;

namespace {

const char* const kReadingCaption = "Reading initialization file";

// A folder name is bytes, which need not be UTF-8. Such a name is stored as
// the ISO-8859-1 characters of its bytes (which the file's own encoding then
// holds byte for byte), marked so that reading gives the bytes back.
const char* const kNameEncoding = "encoding";
const char* const kBytesEncoding = "ISO-8859-1";

// Example: the single byte 0xE9 is not valid UTF-8. It is written as the character U+00E9 with the
// encoding attribute, and FolderNameOf turns it back into that one byte.
void AddFolderName(const PxXmlTree::Node& parent, const std::string& name,
                   const std::string& folder) {
  if (platform::IsValidUtf8(folder)) {
    parent.AddChildWithText(name, folder);
  } else {
    parent.AddChildWithText(name, platform::Latin1ToUtf8(folder))
        .SetAttribute(kNameEncoding, kBytesEncoding);
  }
}

std::string FolderNameOf(const PxXmlTree::Node& node) {
  std::string text = node.GetNodeText();
  std::string encoding;
  // Text without the attribute, or with another attribute value, is returned as read.
  if (node.GetAttribute(kNameEncoding, encoding) && encoding == kBytesEncoding) {
    platform::Utf8ToLatin1(text, text);
  }
  return text;
}

}  // namespace

IniFile::IniFile()
    : fileVersion("1.0"),
      makeBackups("true"),
      useExtConverter("true"),
      useRegExpConverter("true"),
      regexpExtentions{"*.c;*.cpp;*.h;*.hpp;*.asm;*.s", "*.c;*.cpp;*.h;*.hpp", "*.txt"} {}

bool IniFile::ReadSettings(const std::string& path, std::vector<UserMessage>* problems) {
  std::vector<UserMessage> ignored;
  // Problems go to a local vector when the caller passes null, so the code below never checks for
  // null.
  std::vector<UserMessage>& found = problems ? *problems : ignored;
  PxXmlTree tree;
  // A file that cannot be loaded gives false with no message.
  if (!tree.LoadFile(path)) return false;
  PxXmlTree::Node root = tree.GetRoot();
  if (root.GetNodeName() != "initializeVarnock") {
    found.push_back(
        {"The file '" + path + "' is not a Varnock initialization file.", kReadingCaption});
    return false;
  }
  // Parallel to names, entry for entry. Of these only browsedDirectory is decoded through
  // FolderNameOf.
  std::string* const values[] = {&browsedDirectory, &externalConverter, &makeBackups,
                                 &useExtConverter, &useRegExpConverter};
  const char* const names[] = {"browsedDirectory", "externalConverter", "makeBackups",
                               "useExtConverter", "useRegExpConverter"};
  for (PxXmlTree::Node node = root.FirstChildElement(); node.IsValid();
       node = node.NextSiblingElement()) {
    std::string name = node.GetNodeName();
    // Only "1.0" passes; the check leaves the member fileVersion as it was.
    if (name == "fileVersion") {
      std::string version = node.GetNodeText();
      if (version != "1.0") {
        found.push_back({"The format version (" + version + ") of the initialization file '" +
                             path + "' is not compatible with this version of Varnock.",
                         kReadingCaption});
        return false;
      }
      continue;
    }
    if (name == "regexpExtentions") {
      // The defaults are dropped as soon as the element appears, so an empty element leaves an
      // empty list. Children other than extention are skipped.
      regexpExtentions.clear();
      for (PxXmlTree::Node entry = node.FirstChildElement(); entry.IsValid();
           entry = entry.NextSiblingElement()) {
        if (entry.GetNodeName() == "extention") regexpExtentions.push_back(entry.GetNodeText());
      }
      continue;
    }
    bool known = false;
    // A repeated element overwrites the earlier value, so the last one wins.
    for (size_t i = 0; i < std::size(names); ++i) {
      if (name == names[i]) {
        *values[i] = values[i] == &browsedDirectory ? FolderNameOf(node) : node.GetNodeText();
        known = true;
      }
    }
    // An unknown element is recorded and reading goes on; it does not make the result false.
    if (!known) {
      found.push_back(
          {"The file '" + path + "' contain errors.\n\nUnknown tag '" + name + "'.", "XML error"});
    }
  }
  return true;
}

bool IniFile::WriteSettings(const std::string& path) {
  PxXmlTree tree("initializeVarnock");
  PxXmlTree::Node root = tree.GetRoot();
  // Always the literal "1.0", the one version ReadSettings accepts, whatever the member holds.
  root.AddChildWithText("fileVersion", "1.0");
  AddFolderName(root, "browsedDirectory", browsedDirectory);
  root.AddChildWithText("externalConverter", externalConverter);
  root.AddChildWithText("makeBackups", makeBackups);
  root.AddChildWithText("useExtConverter", useExtConverter);
  root.AddChildWithText("useRegExpConverter", useRegExpConverter);
  PxXmlTree::Node extensions = root.AddChild("regexpExtentions");
  for (const std::string& entry : regexpExtentions) extensions.AddChildWithText("extention", entry);
  return tree.SaveFile(path);
}

// The lists compare element by element in order, so the same extensions in another order count as
// different.
bool IniFile::SameValues(const IniFile& other) const {
  return fileVersion == other.fileVersion && browsedDirectory == other.browsedDirectory &&
         externalConverter == other.externalConverter && makeBackups == other.makeBackups &&
         useExtConverter == other.useExtConverter &&
         useRegExpConverter == other.useRegExpConverter &&
         regexpExtentions == other.regexpExtentions;
}

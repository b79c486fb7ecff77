// Reading an Atmel Studio project file into the converter's lists.
#include <algorithm>
#include <boost/algorithm/string/replace.hpp>

#include "flag_defines.h"
#include "platform/text_encoding.h"
#include "ta_ext_conv.h"

using xmltree::PxXmlTree;

namespace {

// The exact text, spaces and quotes included, that must stand before the first "==" of a
// condition; it is 20 bytes long.
const char kConfigurationLeftSide[] = " '$(Configuration)' ";

// Texts of the children of every "ListValues" child of `key`, whatever the
// children are named; a value directly under the key does not count.
std::vector<std::string> ValueList(const PxXmlTree::Node& key) {
  std::vector<std::string> values;
  // Only element children are visited, so text written directly inside a ListValues element is
  // never read.
  for (PxXmlTree::Node list = key.FirstChildElement(); list.IsValid();
       list = list.NextSiblingElement()) {
    if (list.GetNodeName() != "ListValues") continue;
    for (PxXmlTree::Node value = list.FirstChildElement(); value.IsValid();
         value = value.NextSiblingElement()) {
      values.push_back(value.GetNodeText());
    }
  }
  return values;
}

// The value list of `key` as paths: "%24" decoded, "/" as separator.
void AppendPaths(const PxXmlTree::Node& key, std::vector<std::string>& paths) {
  for (const std::string& value : ValueList(key)) {
    // Dollar signs are decoded and backslashes turned into "/", so "%24(ProjectDir)\inc" gives
    // "$(ProjectDir)/inc".
    paths.push_back(TaExtConv::ReplaceBackslashes(TaExtConv::DecodeDollarSigns(value), "/"));
  }
}

void AppendAll(const std::vector<std::string>& values, std::vector<std::string>& to) {
  to.insert(to.end(), values.begin(), values.end());
}

}  // namespace

std::string TaExtConv::DecodeDollarSigns(const std::string& text) {
  return boost::algorithm::replace_all_copy(text, "%24", "$");
}

std::string TaExtConv::ReplaceBackslashes(const std::string& text, const char* separator) {
  return boost::algorithm::replace_all_copy(text, "\\", separator);
}

// Atmel Studio writes " '$(Configuration)' == 'Debug' ". A condition that
// names no configuration this way, or leaves no name after "== '", makes no
// configuration: an empty or cut-off name would only give a broken block.
std::string TaExtConv::ConfigurationNameOf(const std::string& condition) {
  // Worked example: " '$(Configuration)' == 'Debug' " has "==" at 20, the text before it matches,
  // start becomes 24 at "D", the rest is "Debug' " and cutting at the last quote leaves "Debug".
  const size_t equals = condition.find("==");
  if (equals == std::string::npos || condition.compare(0, equals, kConfigurationLeftSide) != 0) {
    return "";
  }
  // Skips "==", one space and the opening quote without checking what those four bytes are.
  const size_t start = equals + 4;
  // A condition that ends within those four bytes gives "" here, before substr could be asked for
  // a position past the end.
  if (start > condition.size()) return "";
  std::string name = condition.substr(start);
  // Everything from the last quote on is cut. A name with no closing quote is kept whole, and "==
  // ''" leaves "", which makes no configuration.
  const size_t quote = name.rfind('\'');
  if (quote != std::string::npos) name.erase(quote);
  return name;
}

bool TaExtConv::ReadSourceProject(std::string path) {
  PxXmlTree tree;
  if (!tree.LoadFile(path)) {
    // A load failure without a message of its own gets a general one that names the path.
    return FailSilently(tree.LoadError().empty()
                            ? "The file '" + path + "' could not be read as an XML document."
                            : tree.LoadError());
  }
  const PxXmlTree::Node root = tree.GetRoot();
  if (root.GetNodeName() != "Project") {
    return FailSilently("Its root element is '" + root.GetNodeName() +
                        "', not 'Project': it is no Atmel Studio project.");
  }
  // Only PropertyGroup and ItemGroup children of the root are read, in document order, so
  // configurations and items keep the file's order.
  for (PxXmlTree::Node child = root.FirstChildElement(); child.IsValid();
       child = child.NextSiblingElement()) {
    const std::string name = child.GetNodeName();
    if (name == "PropertyGroup") {
      ReadPropertyGroup(child);
    } else if (name == "ItemGroup") {
      ReadItemGroup(child);
    }
  }
  // Runs after every group is read, so each unread tool chain is reported once per project even
  // when several configurations use it.
  ReportOtherToolchains(path);
  return true;
}

// Only AVR GCC settings are read; a configuration built with another tool
// chain is carried over without its defines and paths, and the user is told.
void TaExtConv::ReportOtherToolchains(const std::string& path) {
  for (const std::string& toolchain : otherToolchains) {
    reportText += platform::EscapeControlCharacters(path) + " => the settings of its tool chain '" +
                  toolchain + "' were not read: only AVR GCC settings are carried over.\n";
  }
}

void TaExtConv::ReadPropertyGroup(const PxXmlTree::Node& group) {
  std::string condition;
  // A group without a Condition leaves condition empty: its ToolchainSettings then make no
  // configuration, but its avrdevice is still read.
  group.GetAttribute("Condition", condition);
  for (PxXmlTree::Node child = group.FirstChildElement(); child.IsValid();
       child = child.NextSiblingElement()) {
    const std::string name = child.GetNodeName();
    if (name == "avrdevice") {
      // Each avrdevice met overwrites the one before, so the last one in the file wins.
      deviceName = child.GetNodeText();
    } else if (name == "ToolchainSettings") {
      ReadToolchainSettings(child, condition);
    }
  }
}

void TaExtConv::ReadItemGroup(const PxXmlTree::Node& group) {
  for (PxXmlTree::Node item = group.FirstChildElement(); item.IsValid();
       item = item.NextSiblingElement()) {
    const std::string kind = item.GetNodeName();
    // Items of any other kind, and items without an Include attribute, are dropped.
    std::vector<std::string>* list = kind == "Compile"  ? &compiledFiles
                                     : kind == "None"   ? &otherFiles
                                     : kind == "Folder" ? &folders
                                                        : nullptr;
    std::string include;
    if (list != nullptr && item.GetAttribute("Include", include)) list->push_back(include);
  }
}

void TaExtConv::ReadToolchainSettings(const PxXmlTree::Node& settings,
                                      const std::string& condition) {
  BuildConfiguration configuration;
  configuration.name = ConfigurationNameOf(condition);
  // An unnamed configuration gathers nothing, and its other tool chains are not recorded either,
  // because this return comes before the loop.
  if (configuration.name.empty()) return;
  // The compiler's other flags may stand before its defines; theirs come last.
  std::vector<std::string> otherFlagDefines;
  for (PxXmlTree::Node toolchain = settings.FirstChildElement(); toolchain.IsValid();
       toolchain = toolchain.NextSiblingElement()) {
    const std::string name = toolchain.GetNodeName();
    if (name != "AvrGcc") {
      // The names are kept once each across every configuration read, in the order first met.
      if (std::find(otherToolchains.begin(), otherToolchains.end(), name) ==
          otherToolchains.end()) {
        otherToolchains.push_back(name);
      }
      continue;
    }
    for (PxXmlTree::Node setting = toolchain.FirstChildElement(); setting.IsValid();
         setting = setting.NextSiblingElement()) {
      ReadAvrGccSetting(setting, configuration, otherFlagDefines);
    }
  }
  // Defines from OtherFlags go after all of the configuration's DefSymbols, whatever order the
  // settings stand in. OtherFlags "-DA" written before DefSymbols "B" still gives B, then A.
  AppendAll(otherFlagDefines, configuration.compiler.defines);
  configurations.push_back(std::move(configuration));
}

void TaExtConv::ReadAvrGccSetting(const PxXmlTree::Node& setting, BuildConfiguration& configuration,
                                  std::vector<std::string>& otherFlagDefines) {
  const std::string key = setting.GetNodeName();
  if (key == "avrgcc.compiler.miscellaneous.OtherFlags") {
    // Only the -D defines are taken from the free-form flag text. Every other flag in it is
    // dropped.
    AppendAll(FlagDefines(setting.GetNodeText()), otherFlagDefines);
  } else if (key == "avrgcc.compiler.symbols.DefSymbols") {
    AppendAll(ValueList(setting), configuration.compiler.defines);
  } else if (key == "avrgcc.compiler.directories.IncludePaths") {
    AppendPaths(setting, configuration.compiler.includePaths);
  } else if (key == "avrgcc.assembler.general.IncludePaths") {
    AppendPaths(setting, configuration.assembler.includePaths);
  } else if (key == "avrgcc.assembler.general.AssemblerFlags") {
    // Assembler flag defines go straight into the assembler's list in the order the settings stand
    // in, unlike the compiler's, which are held back until the end.
    AppendAll(FlagDefines(setting.GetNodeText()), configuration.assembler.defines);
  } else if (key == "avrgcc.linker.libraries.LibrarySearchPaths") {
    // Any other AvrGcc setting key is ignored.
    AppendPaths(setting, configuration.linker.librarySearchPaths);
  }
}

/*
 * Reads and writes the substitution rules file as an XML tree. Read walks the root's children and
 * checks the format version. It hands each substitutions element to ReadSubstitutions, which
 * appends one entry per substitution to the three parallel lists of a RulesReading. Read asks and
 * shows nothing; it leaves the question and the problem as messages. Take or ReadRules then moves
 * the lists into the ConfigFile, and WriteRules writes them back as version 1.1.
 */
#include "config_file.h"

#include <utility>

#include "xmltree/px_xml_tree.h"

using xmltree::PxXmlTree;

namespace {

const char* const kReadingCaption = "Reading source code substitutions";

UserMessage OlderVersionQuestion(const std::string& path) {
  return {"The file '" + path +
              "' is created by an older version of Varnock.\n\nIf you continue you will not be "
              "able to use the substitution rules with the older version of Varnock.\n\nDo you "
              "want to continue anyway?",
          kReadingCaption};
}

UserMessage ContentError(const std::string& path, const std::string& detail) {
  return {"The file '" + path + "' contain errors.\n\n" + detail, "XML error"};
}

// One <substitution>: its children in any order; a missing input is allowed
// in "1.0" files only. A repeated child keeps its first value, so the three
// lists stay parallel.
bool ReadSubstitution(const PxXmlTree::Node& substitution, int version, RulesReading& rules) {
  // Indexed like names: 0 is input, 1 is from, 2 is to.
  std::string values[3];
  bool present[3] = {false, false, false};
  const char* const names[3] = {"input", "from", "to"};
  for (PxXmlTree::Node child = substitution.FirstChildElement(); child.IsValid();
       child = child.NextSiblingElement()) {
    std::string name = child.GetNodeName();
    for (int i = 0; i < 3; ++i) {
      if (name == names[i] && !present[i]) {
        values[i] = child.GetNodeText();
        present[i] = true;
      }
    }
  }
  // Example: a version 10 substitution with only from and to is kept with an empty input. The same
  // one in version 11 fails, as does any substitution missing from or to.
  if ((!present[0] && version >= 11) || !present[1] || !present[2]) return false;
  rules.inputs.push_back(values[0]);
  rules.froms.push_back(values[1]);
  rules.tos.push_back(values[2]);
  return true;
}

void ReadSubstitutions(const PxXmlTree::Node& substitutions, int version, RulesReading& rules,
                       const std::string& path) {
  for (PxXmlTree::Node node = substitutions.FirstChildElement(); node.IsValid();
       node = node.NextSiblingElement()) {
    if (node.GetNodeName() != "substitution") continue;
    // The first bad substitution stops this list; the substitutions read before it stay in the
    // reading.
    if (!ReadSubstitution(node, version, rules)) {
      rules.problem = ContentError(path,
                                   "The <substitution> tag must have the children <input></input>, "
                                   "<from></from> and <to></to>.");
      return;
    }
  }
}

}  // namespace

// The question of an older version is put once, however often the file
// gives its version.
RulesReading ConfigFile::Read(const std::string& path) {
  RulesReading reading;
  PxXmlTree tree;
  tree.LoadFile(path);
  PxXmlTree::Node root = tree.GetRoot();
  if (root.GetNodeName() != "Varnock") {
    reading.problem = {"The file " + path + " is not a project converter configuration file.",
                       kReadingCaption};
    return reading;
  }
  // The loop ends at the first problem, so a question met earlier stays alongside it.
  for (PxXmlTree::Node node = root.FirstChildElement(); node.IsValid() && !reading.problem;
       node = node.NextSiblingElement()) {
    std::string name = node.GetNodeName();
    if (name == "fileVersion") {
      std::string text = node.GetNodeText();
      if (text != "1.0" && text != "1.1") {
        reading.problem = {
            "The file '" + path + "' is created by a newer version of Varnock. Try to upgrade.",
            kReadingCaption};
        break;
      }
      // Sets the member version, which the substitutions read after it use. Without a fileVersion
      // element, or when it comes after them, substitutions use the version already in the object,
      // 11 for a new one.
      version = text == "1.0" ? 10 : 11;
      if (version < 11 && !reading.olderVersionQuestion) {
        reading.olderVersionQuestion = OlderVersionQuestion(path);
      }
    } else if (name == "substitutions") {
      ReadSubstitutions(node, version, reading, path);
    } else {
      // Any other element is a problem and ends the reading.
      reading.problem = ContentError(path, "Unknown tag '" + name + "'.");
    }
  }
  return reading;
}

// The question and problem in reading are not looked at here; the caller deals with them first.
void ConfigFile::Take(RulesReading&& reading) {
  inputs = std::move(reading.inputs);
  froms = std::move(reading.froms);
  tos = std::move(reading.tos);
}

bool ConfigFile::ReadRules(const std::string& path) {
  RulesReading reading = Read(path);
  // A "1.0" file is refused here too, since its question raises no prompt.
  if (reading.olderVersionQuestion || reading.problem) return false;
  Take(std::move(reading));
  return true;
}

bool ConfigFile::WriteRules(const std::string& path) {
  PxXmlTree tree("Varnock");
  PxXmlTree::Node root = tree.GetRoot();
  root.AddChildWithText("fileVersion", "1.1");
  PxXmlTree::Node substitutions = root.AddChild("substitutions");
  for (size_t i = 0; i < froms.size(); ++i) {
    PxXmlTree::Node substitution = substitutions.AddChild("substitution");
    // When inputs or tos are shorter than froms, these give empty text, so each substitution
    // written has all three children.
    substitution.AddChildWithText("input", i < inputs.size() ? inputs[i] : "");
    substitution.AddChildWithText("from", froms[i]);
    substitution.AddChildWithText("to", i < tos.size() ? tos[i] : "");
  }
  return tree.SaveFile(path);
}

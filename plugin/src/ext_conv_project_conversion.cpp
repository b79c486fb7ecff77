// One project conversion: the steps in order, then the project and workspace
// files and the report lines.
#include <boost/algorithm/string/replace.hpp>
#include <boost/regex.hpp>

#include "ext_conv_project.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "plugin_interface/converter_plugin.h"
#include "previous_file.h"
#include "xml_escape.h"

namespace {

const std::string kSeparator(100, '_');
const std::string kConvertedLine = "Project converted to => ";
const std::string kCreatedLine = "Workspace created => ";

const char kWorkspaceTemplate[] =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
    "\n"
    "<workspace>\n"
    "  <project>\n"
    "    <path>$WS_DIR$\\THE_MWP_FILE</path>\n"
    "  </project>\n"
    "  <batchBuild/>\n"
    "</workspace>\n";

// The workspace lies beside the project: only the file name changes.
std::string WorkspaceFileName(const std::string& projectFile) {
  const size_t nameStart = platform::NameStart(projectFile);
  return projectFile.substr(0, nameStart) +
         boost::algorithm::replace_all_copy(projectFile.substr(nameStart), "mwp", "mww");
}

}  // namespace

std::string ExtConvProject::StripPadMarkers(std::string text) {
  for (const char* marker : {"PAD(", "PA(", "P("}) boost::algorithm::replace_all(text, marker, "");
  return text;
}

std::string ExtConvProject::MakeWorkspaceText(std::string projectFile) {
  return boost::algorithm::replace_all_copy(std::string(kWorkspaceTemplate), "THE_MWP_FILE",
                                            EscapeXml(platform::AfterLastSeparator(projectFile)));
}

bool ExtConvProject::ConvertProjectFile(const std::string& projectFile,
                                        const std::string& initFilePath,
                                        const std::string* report) {
  projectFilePath = projectFile;
  runReport = report;
  if (ReadInitializationFile(initFilePath)) return ConvertProject(projectFile);
  // The report names the project also when its conversion never started.
  StartReportSection();
  return false;
}

std::string ExtConvProject::NotConvertedReport() const {
  return reportText + converter_plugin::kNotConvertedLine +
         (failureReason.empty() ? "The converter gave no reason." : failureReason) + "\n" +
         kSeparator + "\n";
}

bool ExtConvProject::ConvertProject(std::string path) {
  projectFilePath = path;
  projectFolder = path.substr(0, platform::NameStart(path));
  StartReportSection();
  const std::string projectFile = GetOutputFileName();
  const std::string workspaceFile = WorkspaceFileName(projectFile);
  if (!CheckOutputNames(projectFile, workspaceFile) || !CheckNameFitsInXml() ||
      !CheckOutputsOfThisRun(projectFile, workspaceFile) || !RunConversionSteps()) {
    return false;
  }
  InsertGroups();
  const std::string workspaceText = MakeWorkspaceText(projectFile);
  if (!CheckOutputFitsInXml(workspaceText) ||
      !WriteOutputFiles(projectFile, workspaceFile, workspaceText)) {
    return false;
  }
  reportText += kConvertedLine + platform::EscapeControlCharacters(projectFile) + "\n";
  reportText += kCreatedLine + platform::EscapeControlCharacters(workspaceFile) + "\n";
  reportText += kSeparator + "\n";
  return true;
}

// No name in the report may break its line: a project's name could forge
// lines of the report.
void ExtConvProject::StartReportSection() {
  reportText +=
      "\n" + platform::EscapeControlCharacters(projectFilePath) + "\n" + kSeparator + "\n";
}

// A project path without its extension in the expected form would name the
// project file itself as output; it is refused before anything is written.
bool ExtConvProject::CheckOutputNames(const std::string& projectFile,
                                      const std::string& workspaceFile) {
  if (projectFile != projectFilePath && workspaceFile != projectFilePath &&
      workspaceFile != projectFile) {
    return true;
  }
  return Fail(
      "Its Qor Morwick project file cannot be named: it would overwrite the source project or "
      "its own workspace.",
      kGeneratingCaption);
}

// The workspace names the project file, whose name is the project's own with
// another extension; a name that is not UTF-8 text (ISO-8859-1 from an
// archive, an encoded surrogate) would be read back from it as another name.
bool ExtConvProject::CheckNameFitsInXml() {
  const std::string name = platform::AfterLastSeparator(projectFilePath);
  if (!platform::IsValidUtf8(name)) {
    return Fail(
        "Its file name is not UTF-8 text: a Qor Morwick workspace would name another file in "
        "its place.",
        kGeneratingCaption);
  }
  char32_t character;
  if (!FindCharacterXmlCannotCarry(name, character)) return true;
  return Fail("Its file name holds the character " + CodePointName(character) +
                  ", which XML cannot carry: no Qor Morwick workspace can name its project.",
              kGeneratingCaption);
}

// Two project files of one folder can share an output (APP.CPROJ and
// APP.cproj both give APP.mwp). The plug-in keeps nothing between calls, but
// the run's report names what each conversion of the run wrote: a project
// whose output another one wrote earlier in the run is refused rather than
// replace it. An output that the run did not write (the user's own, or that
// of a project that failed) is replaced like any other. The report is
// searched for the outputs themselves, so the check costs the same however
// many files share the folder.
bool ExtConvProject::CheckOutputsOfThisRun(const std::string& projectFile,
                                           const std::string& workspaceFile) {
  if (runReport == nullptr) return true;
  for (const auto& [line, output] :
       {std::make_pair(kConvertedLine, projectFile), std::make_pair(kCreatedLine, workspaceFile)}) {
    const std::string shown = platform::EscapeControlCharacters(output);
    for (const std::string& other : WritersInThisRun(line + shown + "\n")) {
      if (SharedOutput(other, projectFile, workspaceFile) != output) continue;
      return Fail("Its output '" + shown + "' was written for '" +
                      platform::EscapeControlCharacters(other) + "' earlier in this run.",
                  kGeneratingCaption);
    }
  }
  return true;
}

std::string ExtConvProject::SharedOutput(const std::string& other, const std::string& projectFile,
                                         const std::string& workspaceFile) const {
  const std::string otherProject = OutputFileNameFor(other);
  if (otherProject == other || platform::IsDirectory(other)) return "";
  if (otherProject == projectFile) return projectFile;
  return WorkspaceFileName(otherProject) == workspaceFile ? workspaceFile : "";
}

// An entry runs from the line that names its project file, between the
// version heading and a separator, to the next separator; the last entry of
// a project converted twice is the one that counts. Only project files of
// this folder, still there, other than this one, are taken. The report shows
// names with their control characters escaped, and so are they compared.
std::vector<std::string> ExtConvProject::WritersInThisRun(const std::string& line) const {
  const std::string separator = "\n" + kSeparator + "\n";
  const std::string folder = platform::EscapeControlCharacters(projectFolder);
  const std::string self = platform::EscapeControlCharacters(projectFilePath);
  std::vector<std::string> writers;
  for (size_t at = runReport->find(line); at != std::string::npos;
       at = runReport->find(line, at + 1)) {
    const size_t headingEnd = runReport->rfind(separator, at);
    if (headingEnd == std::string::npos || headingEnd == 0) continue;
    // A name holds no "/", so the heading starts where the folder does.
    const size_t headingStart = runReport->rfind("\n" + folder, headingEnd - 1);
    if (headingStart == std::string::npos) continue;
    const std::string shown = runReport->substr(headingStart + 1, headingEnd - headingStart - 1);
    if (shown == self || platform::NameStart(shown) != folder.size() ||
        runReport->rfind("\n" + shown + separator) != headingStart) {
      continue;
    }
    const std::string other = ProjectFileShownAs(shown);
    if (!other.empty()) writers.push_back(other);
  }
  return writers;
}

// The project file of this folder that the report shows as `shown`, if it is
// still there; "" when none. Only a name shown with escapes, which no entry
// of that name answers, costs a look at the whole folder.
std::string ExtConvProject::ProjectFileShownAs(const std::string& shown) const {
  if (platform::EntryExists(shown)) return shown;
  for (const platform::DirectoryEntry& entry : platform::FindEntries(projectFolder, "*.*")) {
    const std::string path = projectFolder + entry.name;
    if (platform::EscapeControlCharacters(path) == shown) return path;
  }
  return "";
}

bool ExtConvProject::RunConversionSteps() {
  if (!ReadProjectTemplate()) return false;
  StripTemplateMarkers();
  return ReadSourceProject(projectFilePath) && MapOptions() && CopyAddedFiles() &&
         AddCompiledFiles() && AddOtherFiles();
}

// The markers belong to the template alone. They go before any value of the
// project is inserted, so that a file, group or define holding "P(" keeps it.
void ExtConvProject::StripTemplateMarkers() {
  projectTemplateText = StripPadMarkers(projectTemplateText);
  debugConfigurationTemplate = StripPadMarkers(debugConfigurationTemplate);
  releaseConfigurationTemplate = StripPadMarkers(releaseConfigurationTemplate);
}

// The group text replaces every group block of the template, from the first
// to the last; the project folder in it becomes $PROJ_DIR$.
void ExtConvProject::InsertGroups() {
  std::string groups = topGroup.WriteGroup("");
  if (!projectFolder.empty()) {
    boost::algorithm::replace_all(groups, EscapeXml(projectFolder), "$PROJ_DIR$/");
  }
  // The greedy run reaches the last block, so there is one match at most.
  static const boost::regex kGroupBlocks("  <group>.*</group>\\n");
  boost::smatch blocks;
  if (boost::regex_search(projectTemplateText, blocks, kGroupBlocks)) {
    projectTemplateText.replace(blocks.position(), blocks.length(), groups);
  }
}

// Values of an XML 1.1 project file may hold characters that an XML 1.0
// project cannot; the project is refused rather than written unreadable.
bool ExtConvProject::CheckOutputFitsInXml(const std::string& workspaceText) {
  char32_t character;
  if (!FindCharacterXmlCannotCarry(projectTemplateText, character) &&
      !FindCharacterXmlCannotCarry(workspaceText, character)) {
    return true;
  }
  return Fail("Its Qor Morwick project would hold the character " + CodePointName(character) +
                  ", which XML cannot carry.",
              kGeneratingCaption);
}

// A failed conversion leaves both names as they were: a workspace that
// cannot be written stays as it was, and the project file written before it
// is put back (the user's own, or none).
bool ExtConvProject::WriteOutputFiles(const std::string& projectFile,
                                      const std::string& workspaceFile,
                                      const std::string& workspaceText) {
  PreviousFile previousProject;
  std::string failure;
  if (!previousProject.Keep(projectFile, failure)) return Fail(failure, kGeneratingCaption);
  if (!WriteOutputFile(projectFile, projectTemplateText)) return false;
  if (platform::ReplaceTextFile(workspaceFile, workspaceText)) return true;
  return Fail("Could not write the file '" + workspaceFile + "'." +
                  (previousProject.Restore()
                       ? ""
                       : " The file '" + projectFile + "' could not be put back as it was."),
              kGeneratingCaption);
}

bool ExtConvProject::WriteOutputFile(const std::string& path, const std::string& text) {
  return platform::ReplaceTextFile(path, text) ||
         Fail("Could not write the file '" + platform::EscapeControlCharacters(path) + "'.",
              kGeneratingCaption);
}

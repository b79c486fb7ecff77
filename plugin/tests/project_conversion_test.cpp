/*
 * Tests that turn a source project into a project file and a workspace written beside it, then
 * check the written files, the report, the failure reason and the message boxes kept by the
 * headless UI. SetUp puts a marked template and an init file into a temporary install. Each test
 * writes a source project with WriteProject and converts it, either with the fixture's converter
 * or with a fresh one per conversion. ConvertInRun models a run in which every project gets a new
 * converter but all of them share one report string. Free tests at the end pin down the XML
 * escaping and the stripping of template markers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/algorithm/string/replace.hpp>
#include <boost/filesystem.hpp>
#include <functional>

#include "platform/text_file.h"
#include "ta_test_converter.h"
#include "test_converter.h"
#include "test_support/files.h"
#include "test_support/hostile_files.h"
#include "test_support/process.h"
#include "ui/headless.h"
#include "xml_escape.h"
#include "xmltree/px_xml_tree.h"

using xmltree::PxXmlTree;

namespace {

using test_support::ReadFile;
using test_support::WriteFile;

// Frames each conversion's lines in the report; the first test expects it both before and after
// the output lines.
const std::string kSeparator(100, '_');

// A template whose markers must go, with one option for defines.
const char kMarkedTemplate[] =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
    "\n"
    "<project>\n"
    "  <fileVersion>PAD(1</fileVersion>\n"
    "  <configuration>\n"
    "    <name>Debug</name>\n"
    "    <option>\n"
    "      <name>CCDefines</name>\n"
    "      <state></state>\n"
    "    </option>\n"
    "  </configuration>\n"
    "  <group>\n"
    "    <name>PA(Template</name>\n"
    "  </group>\n"
    "  <note>P(gone</note>\n"
    "  <group>\n"
    "    <name>Second</name>\n"
    "  </group>\n"
    "</project>\n";

// A Debug configuration with two defines, and items whose folders end in a backslash. The names
// hold marker letters, "$" sequences and an escaped ampersand, all of which the output must keep.
// In the first test the None item comes out excluded from Debug and the Compile items do not.
const char kProjectBody[] =
    "  <PropertyGroup Condition=\" '$(Configuration)' == 'Debug' \">\n"
    "    <ToolchainSettings><AvrGcc><avrgcc.compiler.symbols.DefSymbols><ListValues>"
    "<Value>MAX=P(3)</Value><Value>S=$1\\n</Value></ListValues>"
    "</avrgcc.compiler.symbols.DefSymbols></AvrGcc></ToolchainSettings>\n"
    "  </PropertyGroup>\n"
    "  <ItemGroup>\n"
    "    <Folder Include=\"PAD(x)\\\" />\n"
    "    <Folder Include=\"$1 $&amp; $$\" />\n"
    "    <Compile Include=\"P(1).c\" />\n"
    "    <Compile Include=\"PAD(x)\\a.c\" />\n"
    "    <None Include=\"$1 $&amp; $$\\b&amp;c.txt\" />\n"
    "  </ItemGroup>\n";

class ProjectConversionTest : public testing::Test {
 protected:
  // Reset clears message boxes left by an earlier test, so that counts start at zero. The template
  // is written in text mode, the same form in which the expected outputs are compared.
  void SetUp() override {
    ui::headless::Reset();
    WriteFile(install.TemplateFolder() + "template_project.mwp",
              platform::ToTextMode(kMarkedTemplate));
    WriteFile(initFile, "<extConv/>");
  }

  // Returns the path, which callers pass straight to a conversion.
  std::string WriteProject(const std::string& name, const std::string& body = kProjectBody) {
    WriteFile(project / name, CprojText(body));
    return project / name;
  }

  // One message, `text` followed by the line that names the project.
  void ExpectOneMessage(const std::string& text, const std::string& projectFile) {
    const auto& boxes = ui::headless::MessageBoxes();
    // ASSERT ends the helper before boxes[0] is read when the count is not one.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text + "\n\nThe project '" + projectFile + "' is not converted.");
    EXPECT_EQ(boxes[0].caption, "Generating project file");
  }

  // One conversion as the plug-in makes it, within the run whose report so
  // far is `report`, which gains the conversion's lines.
  bool ConvertInRun(const std::string& projectFile, std::string& report) {
    // A fresh converter per project, so that apart from files on disk only report carries earlier
    // conversions of the run into this one.
    OpenTaExtConv fresh;
    const bool converted = fresh.ConvertProjectFile(projectFile, initFile, &report);
    // The report grows on failure too, by the converter's not-converted lines.
    report += converted ? fresh.reportText : fresh.NotConvertedReport();
    return converted;
  }

  void ExpectNoOutput() {
    std::vector<std::string> names;
    for (const auto& entry : boost::filesystem::directory_iterator(project.Path())) {
      names.push_back(entry.path().filename().string());
    }
    // Only one entry is expected, so the unspecified order of directory_iterator cannot change the
    // result.
    EXPECT_EQ(names, std::vector<std::string>({"app.cproj"}));
  }

  // Provides the template folder that SetUp fills and the location of initFile.
  TemporaryInstall install;
  test_support::TempDir project;
  // Used by the tests that make a single conversion; tests that need a clean state build their
  // own.
  OpenTaExtConv converter;
  const std::string initFile = install / "init.xml";
};

TEST_F(ProjectConversionTest, WritesProjectAndWorkspaceBesideTheProjectAndReports) {
  const std::string path = WriteProject("app.cproj");
  ASSERT_TRUE(converter.ConvertProject(path));
  EXPECT_TRUE(ui::headless::MessageBoxes().empty());

  const std::string mwp = project / "app.mwp", mww = project / "app.mww";
  // The report opens with a heading and the source path, then lists both outputs between two
  // separators.
  EXPECT_EQ(converter.reportText, "Convert to Qor Morwick for Atmel AVR version 6.50\n" + path +
                                      "\n" + kSeparator + "\nProject converted to => " + mwp +
                                      "\nWorkspace created => " + mww + "\n" + kSeparator + "\n");
  // Template markers go; the same letters from the project stay, as do "$"
  // sequences and backslashes.
  EXPECT_EQ(ReadFile(mwp),
            platform::ToTextMode(
                "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
                "\n"
                "<project>\n"
                "  <fileVersion>1</fileVersion>\n"
                "  <configuration>\n"
                "    <name>Debug</name>\n"
                "    <option>\n"
                "      <name>CCDefines</name><state>MAX=P(3)</state><state>S=$1\\n</state>\n"
                "    </option>\n"
                "  </configuration>\n"
                "\n"
                "  <file>\n    <name>$PROJ_DIR$/P(1).c</name>\n  </file>\n"
                "  <group>\n    <name>$1 $&amp; $$</name>\n"
                "    <file>\n      <name>$PROJ_DIR$/$1 $&amp; $$/b&amp;c.txt</name>\n"
                "      <excluded>\n        <configuration>Debug</configuration>\n"
                "      </excluded>\n    </file>\n  </group>\n"
                "  <group>\n    <name>PAD(x)</name>\n"
                "    <file>\n      <name>$PROJ_DIR$/PAD(x)/a.c</name>\n    </file>\n"
                "  </group>\n"
                "</project>\n"));
  // The workspace names the project only by its file name, under $WS_DIR$ with a backslash.
  EXPECT_EQ(ReadFile(mww), platform::ToTextMode("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
                                                "\n"
                                                "<workspace>\n"
                                                "  <project>\n"
                                                "    <path>$WS_DIR$\\app.mwp</path>\n"
                                                "  </project>\n"
                                                "  <batchBuild/>\n"
                                                "</workspace>\n"));
}

// The names of every file element below `group`, as the XML layer reads them.
void CollectFileNames(const PxXmlTree::Node& group, std::vector<std::string>& names) {
  for (PxXmlTree::Node child = group.FirstChildElement(); child.IsValid();
       child = child.NextSiblingElement()) {
    // Recursion walks nested groups, so names come out depth first in document order.
    if (child.GetNodeName() == "group") CollectFileNames(child, names);
    // The first child element of a file element is taken as its name.
    if (child.GetNodeName() == "file") names.push_back(child.FirstChildElement().GetNodeText());
  }
}

bool IsAscii(const std::string& bytes) {
  // The cast matters because with a signed char every byte from 0x80 upward is negative and would
  // pass a plain comparison.
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The files declare ISO-8859-1, so every character beyond ASCII goes as a
// character reference: the names read back as the project gave them.
TEST_F(ProjectConversionTest, NamesBeyondAsciiReadBackAsTheProjectGaveThem) {
  // Non-ASCII text appears in a configuration name, a folder file and a root file; the file name
  // of the project is non-ASCII as well.
  const std::string body =
      u8"  <PropertyGroup Condition=\" '$(Configuration)' == 'Debug-Prüfung' \">\n"
      u8"    <ToolchainSettings><AvrGcc/></ToolchainSettings>\n  </PropertyGroup>\n"
      u8"  <ItemGroup>\n    <Folder Include=\"Quellen\\\" />\n"
      u8"    <Compile Include=\"Quellen\\grüße.c\" />\n"
      u8"    <Compile Include=\"日本😀.c\" />\n  </ItemGroup>\n";
  ASSERT_TRUE(converter.ConvertProject(WriteProject(u8"Übung.cproj", body)));

  const std::string mwp = ReadFile(project / u8"Übung.mwp");
  const std::string mww = ReadFile(project / u8"Übung.mww");
  // Both outputs are pure ASCII, since every character beyond ASCII is written as a reference.
  EXPECT_TRUE(IsAscii(mwp));
  EXPECT_TRUE(IsAscii(mww));
  EXPECT_NE(mwp.find("<name>$PROJ_DIR$/Quellen/gr&#xFC;&#xDF;e.c</name>"), std::string::npos);
  // A character outside the Basic Multilingual Plane becomes one reference of its code point, not
  // two halves.
  EXPECT_NE(mwp.find("<name>$PROJ_DIR$/&#x65E5;&#x672C;&#x1F600;.c</name>"), std::string::npos);
  EXPECT_NE(mwp.find("<name>Debug-Pr&#xFC;fung</name>"), std::string::npos);
  // Cutting at the first '\r' isolates the declaration line; the outputs end their lines in CR LF.
  EXPECT_EQ(mww.substr(0, mww.find('\r')), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");

  PxXmlTree projectTree, workspaceTree;
  // Loading through the XML layer turns the references back into UTF-8, so the names can be
  // compared as the project gave them.
  ASSERT_TRUE(projectTree.LoadFile(project / u8"Übung.mwp"));
  std::vector<std::string> names;
  CollectFileNames(projectTree.GetRoot(), names);
  // The root-level file comes before the file inside the group.
  EXPECT_EQ(names,
            std::vector<std::string>({u8"$PROJ_DIR$/日本😀.c", u8"$PROJ_DIR$/Quellen/grüße.c"}));
  ASSERT_TRUE(workspaceTree.LoadFile(project / u8"Übung.mww"));
  // The root's first child is the project element, and that element's first child is its path.
  EXPECT_EQ(workspaceTree.GetRoot().FirstChildElement().FirstChildElement().GetNodeText(),
            u8"$WS_DIR$\\Übung.mwp");
}

TEST_F(ProjectConversionTest, TheProjectFolderInFilePathsBecomesTheProjectDirectory) {
  // A folder name with parentheses, an ampersand, a space and a non-ASCII letter.
  const std::string folder = project / u8"a (b)&c ä";
  const std::string body =
      "  <ItemGroup>\n    <Compile Include=\"" + folder + "/x.c\" />\n" + "  </ItemGroup>\n";
  // The ampersand is escaped only in the XML text, so the source stays well formed while the path
  // on disk keeps a plain '&'.
  WriteFile(folder + "/app.cproj",
            CprojText(boost::algorithm::replace_all_copy(body, "&", "&amp;")));
  ASSERT_TRUE(converter.ConvertProject(folder + "/app.cproj"));
  // The folder's absolute path in the include is replaced by $PROJ_DIR$, and the usual $PROJ_DIR$/
  // prefix is still put in front.
  EXPECT_NE(ReadFile(folder + "/app.mwp").find("<name>$PROJ_DIR$/$PROJ_DIR$/x.c</name>"),
            std::string::npos);
}

TEST_F(ProjectConversionTest, WorkspaceNamesChangeOnlyInTheFileName) {
  const std::string folder = project / "newmwp";
  WriteFile(folder + "/amwpb.cproj", CprojText(""));
  ASSERT_TRUE(converter.ConvertProject(folder + "/amwpb.cproj"));
  EXPECT_TRUE(test_support::Exists(folder + "/amwpb.mwp"));
  // The file name amwpb.mwp becomes amwwb.mww: every "mwp" in the file name changes, while the
  // folder name newmwp keeps its own.
  EXPECT_NE(ReadFile(folder + "/amwwb.mww").find("    <path>$WS_DIR$\\amwpb.mwp</path>\r\n"),
            std::string::npos);
  // The static builder keeps only the file name and escapes its ampersand.
  EXPECT_NE(ExtConvProject::MakeWorkspaceText("/w/a&b.mwp").find("<path>$WS_DIR$\\a&amp;b.mwp<"),
            std::string::npos);
}

TEST_F(ProjectConversionTest, AnUpperCaseExtensionGetsItsOwnOutput) {
  const std::string path = WriteProject("APP.CPROJ");
  ASSERT_TRUE(converter.ConvertProject(path));
  // The source file stays byte for byte as written; the ".CPROJ" extension is replaced regardless
  // of its case.
  EXPECT_EQ(ReadFile(path), CprojText(kProjectBody));
  EXPECT_TRUE(test_support::Exists(project / "APP.mwp"));
  EXPECT_TRUE(test_support::Exists(project / "APP.mww"));
}

std::string OneCompiledFile(const std::string& name) {
  return "  <ItemGroup>\n    <Compile Include=\"" + name + "\" />\n  </ItemGroup>\n";
}

// The host converts a folder's files one after the other (APP.CPROJ before
// APP.cproj, amwpb before amwwb); a project whose project or workspace file
// another one of its folder wrote earlier in the run is refused, in every
// run. An output that the run did not write, left by an earlier run or by a
// project that failed in this one, is no reason to refuse.
TEST_F(ProjectConversionTest, AProjectWhoseOutputAnotherWroteInTheRunIsRefused) {
  struct Collision {
    std::string earlier, later, output;
  };
  // APP.CPROJ and APP.cproj both map to APP.mwp. The workspace of amwpb.cproj is amwwb.mww, which
  // is also the workspace of amwwb.cproj.
  const Collision collisions[] = {
      {WriteProject("APP.CPROJ", OneCompiledFile("upper.c")),
       WriteProject("APP.cproj", OneCompiledFile("lower.c")), project / "APP.mwp"},
      {WriteProject("amwpb.cproj", OneCompiledFile("first.c")),
       WriteProject("amwwb.cproj", OneCompiledFile("second.c")), project / "amwwb.mww"}};
  // The second run starts with a new report, while the outputs of the first run are still on disk;
  // the same refusals must follow.
  for (int run = 0; run < 2; ++run) {
    std::string report;
    for (const Collision& collision : collisions) {
      // Reset before each pair, so that ExpectOneMessage counts only the later project's refusal.
      ui::headless::Reset();
      EXPECT_TRUE(ConvertInRun(collision.earlier, report));
      EXPECT_FALSE(ConvertInRun(collision.later, report)) << collision.later;
      ExpectOneMessage("Its output '" + collision.output + "' was written for '" +
                           collision.earlier + "' earlier in this run.",
                       collision.later);
    }
  }
  // After both runs the kept outputs are those of the earlier projects.
  EXPECT_NE(ReadFile(project / "APP.mwp").find("upper.c"), std::string::npos);
  EXPECT_NE(ReadFile(project / "amwwb.mww").find("amwpb.mwp"), std::string::npos);
  // The refused project wrote neither of its outputs, not even the file that did not collide.
  EXPECT_FALSE(test_support::Exists(project / "amwwb.mwp"));

  std::string report;
  // A cut-off root makes this source fail, so in this run nothing claims APP.mwp.
  WriteFile(collisions[0].earlier, "<Project>");
  EXPECT_FALSE(ConvertInRun(collisions[0].earlier, report));
  // The output left by earlier runs no longer blocks APP.cproj, which now overwrites it.
  EXPECT_TRUE(ConvertInRun(collisions[0].later, report));
  EXPECT_NE(ReadFile(project / "APP.mwp").find("lower.c"), std::string::npos);
  // amwpb.cproj was not converted in this run, so amwwb.cproj may take the workspace.
  EXPECT_TRUE(ConvertInRun(collisions[1].later, report));
  EXPECT_NE(ReadFile(project / "amwwb.mww").find("amwwb.mwp"), std::string::npos);
}

TEST_F(ProjectConversionTest, ANameThatWouldOverwriteTheProjectIsRefused) {
  // Neither name ends in the project extension, so no distinct project file name can be formed.
  for (const std::string name : {"app.txt", "x.cproj/readme"}) {
    ui::headless::Reset();
    OpenTaExtConv other;
    const std::string path = WriteProject(name);
    EXPECT_FALSE(other.ConvertProject(path)) << name;
    ExpectOneMessage(
        "Its Qor Morwick project file cannot be named: it would overwrite the source project or "
        "its own workspace.",
        path);
    // The source is left as written.
    EXPECT_EQ(ReadFile(path), CprojText(kProjectBody));
  }
  // A folder named like a project does not give its stem to an output.
  EXPECT_FALSE(test_support::Exists(project / "x.mwp"));
}

// A project whose output cannot be written leaves every entry of its folder
// as it was: the user's project file, also behind a link, comes back when the
// workspace fails after it. A file the user may not write needs a user other
// than the superuser.
TEST_F(ProjectConversionTest, AProjectThatCannotBeWrittenLeavesItsFolderAsItWas) {
  namespace fs = boost::filesystem;
  // Each case prepares obstacles in the folder and expects the failure reason that the converter
  // reports for them.
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string reason;
    // The case must run as a user other than the superuser, who is not stopped by file
    // permissions.
    bool asAnotherUser = false;
  };
  const std::string mwp = project / "app.mwp", mww = project / "app.mww";
  const std::string notWritten = "Could not write the file '" + mww + "'.";
  const auto usersProject = [&] { WriteFile(mwp, "mine"); };
  const Case cases[] = {
      {"a folder at the project file's name", [&] { fs::create_directory(mwp); },
       "Could not write the file '" + mwp + "'."},
      {"a folder at the workspace's name", [&] { fs::create_directory(mww); }, notWritten},
      {"a project file too large to keep in memory",
       [&] { test_support::MakeSparseFile(mwp, 64 * 1024 * 1024 + 1); },
       "The file '" + mwp +
           "', which the conversion would replace, could not be kept: it is "
           "larger than 64 MB."},
      {"the user's project file and a folder at the workspace's name",
       [&] {
         usersProject();
         // A user's project file with its own permissions, which must be replaced and then
         // restored when the workspace fails.
         fs::permissions(mwp, fs::perms(0640));
         fs::create_directory(mww);
       },
       notWritten},
      {"a link at the project file's name and a folder at the workspace's name",
       [&] {
         WriteFile(project / "mine.mwp", "mine");
         // A relative link, so after a failure both the link and the file it points to must come
         // back.
         fs::create_symlink("mine.mwp", mwp);
         fs::create_directory(mww);
       },
       notWritten},
      {"the user's project and workspace files, which the user may not write",
       [&] {
         usersProject();
         WriteFile(mww, "theirs");
         fs::permissions(mww, fs::perms(0444));
       },
       notWritten, true},
  };
  const bool superuser = test_support::RunsAsSuperuser();
  for (const Case& each : cases) {
    // Each case starts from an empty folder that holds only the source.
    fs::remove_all(project.Path());
    const std::string path = WriteProject("app.cproj");
    each.prepare();
    if (each.asAnotherUser && superuser) {
      const test_support::Ownership nobody{test_support::kUnprivilegedId,
                                           test_support::kUnprivilegedId};
      // The folder and its entries are handed to the unprivileged id, so that after dropping
      // privileges the conversion can still work in the folder.
      test_support::ChangeOwnership(project.Path(), nobody);
      for (const auto& entry : fs::directory_iterator(project.Path())) {
        test_support::ChangeOwnership(entry.path().string(), nobody);
      }
    }
    // A snapshot of the folder, compared after the child has finished.
    const auto before = test_support::EntriesBelow(project.Path());
    auto convert = [&] {
      // Privileges are dropped only in the death-test child, and exit code 2 marks a failed drop.
      if (each.asAnotherUser && superuser && !test_support::BecomeUnprivileged()) std::_Exit(2);
      ui::headless::Reset();
      OpenTaExtConv fresh;
      // Success means the conversion was refused for exactly this reason and reported no output as
      // converted.
      const bool refused = !fresh.ConvertProject(path) && fresh.failureReason == each.reason &&
                           fresh.reportText.find("converted to") == std::string::npos;
      // _Exit ends the child at once, without exit handlers or static destructors.
      std::_Exit(refused ? 0 : 1);
    };
    EXPECT_EXIT(convert(), testing::ExitedWithCode(0), "") << each.what;
    // Every entry of the folder must be as before, whatever the conversion wrote and then undid.
    EXPECT_EQ(test_support::EntriesBelow(project.Path()), before) << each.what;
  }
}

TEST_F(ProjectConversionTest, AFailingStepWritesNothing) {
  // A file under the folder 'a', which no Folder item declares.
  const std::string path = WriteProject("app.cproj",
                                        "<ItemGroup><Compile Include=\"a\\b.c\"/>"
                                        "</ItemGroup>");
  EXPECT_FALSE(converter.ConvertProject(path));
  ExpectOneMessage("Unknown file group 'a'.", path);
  ExpectNoOutput();

  ui::headless::Reset();
  // A root element with the wrong case.
  WriteFile(path, "<project/>");
  OpenTaExtConv other;
  EXPECT_FALSE(other.ConvertProject(path));
  // This refusal shows no message box; its reason appears only in failureReason.
  EXPECT_TRUE(ui::headless::MessageBoxes().empty());
  EXPECT_EQ(other.failureReason,
            "Its root element is 'project', not 'Project': it is no Atmel Studio project.");
  ExpectNoOutput();
}

// A name or a value that XML cannot carry would make a project or workspace
// that does not load, and a name that is not UTF-8 one that names another
// project; the project is refused and neither file is written.
TEST_F(ProjectConversionTest, ANameOrValueTheOutputCannotCarryRefusesTheProject) {
  struct Case {
    std::string name, text, message;
  };
  const std::string notUtf8 =
      "Its file name is not UTF-8 text: a Qor Morwick workspace would name another file in its "
      "place.";
  // The first name is split into two literals because a hex escape would go on to take the hex
  // digit 'f' that follows it.
  const Case cases[] = {
      // ISO-8859-1 "Prüfung" from an archive, and an encoded surrogate.
      {"Pr\xFC"
       "fung.cproj",
       CprojText(""), notUtf8},
      {"a\xED\xA0\x80.cproj", CprojText(""), notUtf8},
      {"a\xEF\xBF\xBE.cproj", CprojText(""),
       "Its file name holds the character U+FFFE, which XML cannot carry: no Qor Morwick "
       "workspace can name its project."},
      {"app.cproj",
       "<?xml version=\"1.1\"?><Project><ItemGroup><Compile Include=\"a&#x2;.c\"/>"
       "</ItemGroup></Project>",
       "Its Qor Morwick project would hold the character U+0002, which XML cannot carry."}};
  for (const Case& each : cases) {
    ui::headless::Reset();
    // Each case starts from an empty folder.
    boost::filesystem::remove_all(project.Path());
    WriteFile(project / each.name, each.text);
    OpenTaExtConv fresh;
    EXPECT_FALSE(fresh.ConvertProject(project / each.name)) << each.name;
    ExpectOneMessage(each.message, project / each.name);
    // The only entry left is the source file under its own name.
    EXPECT_EQ(boost::filesystem::directory_iterator(project.Path())->path().filename(), each.name);
    EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(project.Path()), {}), 1);
  }
}

TEST(EscapeXmlTest, BytesOutsideValidUtf8AreTakenAsIso88591) {
  // The three markup characters become entities, and a valid UTF-8 character becomes a reference
  // to its code point.
  EXPECT_EQ(EscapeXml(u8"a&b<c>é"), "a&amp;b&lt;c&gt;&#xE9;");
  // A lone lead byte, a cut-off sequence, an overlong form and a surrogate.
  EXPECT_EQ(EscapeXml("\xE9t\xE6\x97"), "&#xE9;t&#xE6;&#x97;");
  EXPECT_EQ(EscapeXml("\xC0\xAF\xED\xA0\x80"), "&#xC0;&#xAF;&#xED;&#xA0;&#x80;");
  // A carriage return survives a reader as a reference; what XML cannot carry
  // at all stays for the caller to find.
  EXPECT_EQ(EscapeXml("a\x01\r\xEF\xBF\xBF"), "a\x01&#xD;\xEF\xBF\xBF");
}

TEST(PadMarkersTest, ThreePassesInOrder) {
  // Each marker is removed, including its opening parenthesis, and the closing parenthesis stays.
  EXPECT_EQ(ExtConvProject::StripPadMarkers("PAD(a) PA(b) P(c) x"), "a) b) c) x");
  // A later pass removes what an earlier one joined.
  EXPECT_EQ(ExtConvProject::StripPadMarkers("PPAD((x"), "x");
  // Text without markers is returned unchanged.
  EXPECT_EQ(ExtConvProject::StripPadMarkers("no markers"), "no markers");
}

}  // namespace

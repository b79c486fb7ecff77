/*
 * End-to-end tests that run the built varnock program in test mode on temporary source trees and
 * check what it writes. TestModeRun makes a tree, lets each test fill its source folder, runs the
 * program once, and keeps the exit code and the error output. ExpectConverted rebuilds the
 * expected configuration count and file names from the project file under out, compares them with
 * the written .mwp, and checks for the workspace and the report line. The other tests put broken,
 * colliding, hostile or oddly named projects beside good ones. They check that each failure names
 * its project in the errors and in the report while the others still convert.
 */
#include <gtest/gtest.h>

#include <boost/algorithm/string/replace.hpp>
#include <boost/filesystem.hpp>
#include <boost/regex.hpp>
#include <map>

#include "platform/text_encoding.h"
#include "plugin_library.h"
#include "test_support/files.h"
#include "test_support/hostile_files.h"
#include "test_support/process.h"
#include "test_support/temp_dir.h"
#include "xmltree/px_xml_tree.h"

using xmltree::PxXmlTree;

namespace {

namespace fs = boost::filesystem;
using test_support::ReadFile;
using Names = std::multiset<std::string>;

// Every entry in each subfolder of the corpus is run as a project in a tree of its own.
const std::string kCorpus = std::string(TESTDATA_DIR) + "/corpus";

// One test-mode run of the program on a source tree of its own, with the
// user's folders in the temporary tree and no display.
class TestModeRun {
 public:
  // The whole run happens in the constructor, so a test only reads results afterwards; fill gets
  // the source folder, which already exists.
  explicit TestModeRun(const std::function<void(const std::string& source)>& fill) {
    fs::create_directories(work / "home");
    fs::create_directories(work / "src");
    fill(work / "src");
    test_support::ProgramOptions options;
    options.home = work / "home";
    options.workingDirectory = work.Path();
    // Output goes to "out" beside "src" in the same temporary tree, where Out looks for it.
    result = test_support::RunProgram(
        BinFolder() + "/varnock",
        {"--test-mode", "--ini-file=" VARNOCK_SOURCE_DIR "/examples/Varnock.xml",
         "--src-dir=" + work / "src", "--dst-dir=" + work / "out"},
        options);
  }

  int ExitCode() const { return result.exitCode; }
  const std::string& Errors() const { return result.errors; }
  // Out only builds a path. Out("") gives the out folder with a trailing "/", which the "{out}"
  // placeholders below depend on.
  std::string Out(const std::string& relative) const { return work / ("out/" + relative); }

 private:
  test_support::TempDir work;
  test_support::ProgramResult result;
};

std::string WithExtension(const std::string& path, const std::string& extension) {
  // Only the last extension is replaced: "x.cproj" with ".mwp" gives "x.mwp".
  return fs::path(path).replace_extension(extension).string();
}

// What the converted project must hold, from the project file itself: one
// configuration per PropertyGroup that names a configuration and holds tool
// chain settings, and every Compile and None item as a file.
struct Expectation {
  size_t configurations = 0;
  // A multiset, so an include listed twice must also be written twice.
  Names files;
};

Expectation ExpectationOf(const std::string& projectFile) {
  // Matches only conditions of the exact form the converter parses, with a name that is not empty,
  // so the count agrees with the configurations that ConfigurationNameOf accepts.
  static const boost::regex kCondition(" '\\$\\(Configuration\\)' == '[^']+' ");
  Expectation expected;
  PxXmlTree tree;
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value; a
  // load failure leaves the expectation empty.
  EXPECT_TRUE(tree.LoadFile(projectFile));
  for (PxXmlTree::Node group = tree.GetRoot().FirstChildElement(); group.IsValid();
       group = group.NextSiblingElement()) {
    std::string condition, include;
    for (PxXmlTree::Node child = group.FirstChildElement(); child.IsValid();
         child = child.NextSiblingElement()) {
      const std::string name = child.GetNodeName();
      // Counts each ToolchainSettings child rather than each group, as the reader makes one
      // configuration per ToolchainSettings element.
      if (name == "ToolchainSettings" && group.GetAttribute("Condition", condition) &&
          boost::regex_match(condition, kCondition)) {
        ++expected.configurations;
      }
      // Folder items become groups, not files, so they are left out here.
      if ((name == "Compile" || name == "None") && child.GetAttribute("Include", include)) {
        // Builds the same path as the converter: "$PROJ_DIR$/" followed by the include with "\"
        // turned into "/".
        expected.files.insert("$PROJ_DIR$/" +
                              boost::algorithm::replace_all_copy(include, "\\", "/"));
      }
    }
  }
  return expected;
}

// The file names of every file element below `group`, groups included.
void CollectFiles(const PxXmlTree::Node& group, Names& files) {
  for (PxXmlTree::Node child = group.FirstChildElement(); child.IsValid();
       child = child.NextSiblingElement()) {
    // Recurses into nested groups. A group's own name is not collected, because names are read
    // only from file children.
    if (child.GetNodeName() == "group") CollectFiles(child, files);
    if (child.GetNodeName() != "file") continue;
    for (PxXmlTree::Node name = child.FirstChildElement(); name.IsValid();
         name = name.NextSiblingElement()) {
      // Every name child of a file element counts, so a file with two names adds two entries.
      if (name.GetNodeName() == "name") files.insert(name.GetNodeText());
    }
  }
}

void ExpectConverted(const TestModeRun& run, const std::string& projectName) {
  const std::string projectFile = run.Out(projectName);
  // The expectation comes from the copy of the project under out, so that copy must be there after
  // the run.
  const Expectation expected = ExpectationOf(projectFile);
  PxXmlTree tree;
  // Stops here if the .mwp is missing or not well-formed, since none of the checks below could
  // mean anything without it.
  ASSERT_TRUE(tree.LoadFile(WithExtension(projectFile, ".mwp"))) << "not well-formed";
  size_t configurations = 0;
  Names files;
  for (PxXmlTree::Node child = tree.GetRoot().FirstChildElement(); child.IsValid();
       child = child.NextSiblingElement()) {
    // Only configuration elements directly under the root are counted.
    if (child.GetNodeName() == "configuration") ++configurations;
  }
  CollectFiles(tree.GetRoot(), files);
  EXPECT_EQ(configurations, expected.configurations);
  EXPECT_EQ(files, expected.files);
  EXPECT_TRUE(test_support::Exists(WithExtension(projectFile, ".mww")));
  // The report must give the .mwp path after "Project converted to => ".
  EXPECT_NE(ReadFile(run.Out("VarnockReport.txt"))
                .find("Project converted to => " + WithExtension(projectFile, ".mwp")),
            std::string::npos);
}

TEST(EndToEndTest, TheExampleConvertsWithItsSources) {
  const TestModeRun run([](const std::string& source) {
    fs::copy(VARNOCK_SOURCE_DIR "/examples", source, fs::copy_options::recursive);
  });
  EXPECT_EQ(run.ExitCode(), 0);
  EXPECT_EQ(run.Errors(), "");
  ExpectConverted(run, "blinky/blinky.cproj");
  // The example's output must match the stored reference byte for byte, so any change to blinky's
  // template or mapping needs the reference changed too.
  EXPECT_EQ(ReadFile(run.Out("blinky/blinky.mwp")),
            ReadFile(std::string(TESTDATA_DIR) + "/blinky.mwp"));
  EXPECT_TRUE(test_support::Exists(run.Out("blinky/settings/debugger_session.xml")));
}

TEST(EndToEndTest, EveryProjectOfTheCorpusConvertsAloneInItsTree) {
  int converted = 0;
  for (const fs::directory_entry& folder : fs::directory_iterator(kCorpus)) {
    // The bootloader project is refused by design and has its own test below.
    if (!fs::is_directory(folder) || folder.path().filename() == "14-avr-secure-bootloader") {
      continue;
    }
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
      SCOPED_TRACE(file.path().string());
      const std::string name = file.path().filename().string();
      // Each file is copied alone into a fresh tree, so the source files its items name are not
      // there.
      const TestModeRun run(
          [&](const std::string& source) { fs::copy_file(file.path(), source + "/" + name); });
      EXPECT_EQ(run.ExitCode(), 0);
      EXPECT_EQ(run.Errors(), "");
      ExpectConverted(run, name);
      ++converted;
    }
  }
  // The corpus must hold six projects outside the skipped folder; adding or removing one changes
  // this count.
  EXPECT_EQ(converted, 6);
}

TEST(EndToEndTest, AProjectWithAnItemOutsideItsFoldersIsRefused) {
  const TestModeRun run([](const std::string& source) {
    fs::copy_file(kCorpus + "/14-avr-secure-bootloader/Bootloader.cproj",
                  source + "/Bootloader.cproj");
  });
  // A refused project still ends the run with exit code 0; the failure shows only in the errors
  // and the report.
  EXPECT_EQ(run.ExitCode(), 0);
  const std::string notConverted =
      "\n\nThe project '" + run.Out("Bootloader.cproj") + "' is not converted.\n";
  // Two messages, each followed by the same not-converted line. "..|Common" is the group path of
  // an include such as "..\Common\x.c", which no Folder item lists.
  EXPECT_EQ(run.Errors(), "Generating project file: Unknown file group '..|Common'." +
                              notConverted +
                              "Security check: Could not execute the external converter 'Atmel "
                              "Studio for AVR'." +
                              notConverted);
  EXPECT_FALSE(test_support::Exists(run.Out("Bootloader.mwp")));
  EXPECT_FALSE(test_support::Exists(run.Out("Bootloader.mww")));
  const std::string report = ReadFile(run.Out("VarnockReport.txt"));
  // Lines of the report end in CRLF, so the project's name must stand on a line of its own.
  EXPECT_NE(report.find("\r\n" + run.Out("Bootloader.cproj") + "\r\n"), std::string::npos);
  EXPECT_NE(report.find("\r\nProject not converted: Unknown file group '..|Common'.\r\n"),
            std::string::npos);
  EXPECT_NE(report.find("Source code substitutions"), std::string::npos);
}

// The report's entry of a project file: from the line that names it to the
// separator that closes the entry; "" when there is none.
std::string EntryOf(const std::string& report, const std::string& projectFile) {
  // An entry is opened and closed by 100 underscores on a line of their own.
  const std::string separator = std::string(100, '_') + "\r\n";
  const size_t start = report.find("\r\n" + projectFile + "\r\n" + separator);
  if (start == std::string::npos) return "";
  // The search starts at the opening separator, past the CRLF before it, so only a later separator
  // line can be found.
  const size_t end = report.find("\r\n" + separator, start + projectFile.size() + 4);
  // The length keeps the CRLF before the closing separator but not the separator itself. With no
  // closing separator, npos makes substr run to the end of the report.
  return report.substr(start, end == std::string::npos ? end : end + 2 - start);
}

std::string AvrGccConfiguration(const std::string& settings) {
  // The condition is written exactly as Atmel Studio writes it, so the reader makes a
  // configuration named Debug.
  return "<PropertyGroup Condition=\" '$(Configuration)' == 'Debug' \"><ToolchainSettings>" +
         settings + "</ToolchainSettings></PropertyGroup>";
}

// One run over projects of every kind. The report names each: a project that
// is not converted with the reason its message gave (or the parser's error),
// once and by the plug-in; one of another tool chain with the line that says
// its settings were not read. Every message of a failure names the project.
TEST(EndToEndTest, EveryProjectIsNamedInTheReportWithWhatBecameOfIt) {
  struct Project {
    std::string path, text;
    std::string reason;  // "" for a project that converts
    std::string line;    // a line its entry holds besides
  };
  // Settings of a tool chain other than AvrGcc: its DefSymbols must not be read, and the tool
  // chain must be named in the entry.
  const std::string xc8 =
      "<com.microchip.xc8><com.microchip.xc8.compiler.symbols.DefSymbols><ListValues><Value>"
      "DEBUG</Value></ListValues></com.microchip.xc8.compiler.symbols.DefSymbols>"
      "</com.microchip.xc8>";
  // "-std=gnu99" is no define; "-DATCA_HAL_I2C" and "-DLEVEL=3" give two, which must follow
  // DefSymbols's DEBUG in the output.
  const std::string flags =
      "<AvrGcc><avrgcc.compiler.miscellaneous.OtherFlags>-std=gnu99 -DATCA_HAL_I2C -DLEVEL=3"
      "</avrgcc.compiler.miscellaneous.OtherFlags><avrgcc.compiler.symbols.DefSymbols><ListValues>"
      "<Value>DEBUG</Value></ListValues></avrgcc.compiler.symbols.DefSymbols></AvrGcc>";
  // The cases are a corpus project, merge-conflict markers, a folder "eeprom" against a file in
  // "EEPROM", another tool chain, a lower-case root, a folder with no listed parent, a control
  // character in the name, flag defines, a double extension, and an unclosed document beside a
  // valid project of the same name apart from case.
  const std::vector<Project> projects = {
      {"good/firmware.cproj", ReadFile(kCorpus + "/05-cube/firmware.cproj"), "", ""},
      {"broken/broken.cproj",
       "<Project>\n<<<<<<< HEAD\n<ItemGroup/>\n=======\n>>>>>>> other\n</Project>\n",
       "Fatal Error at file \"{out}broken/broken.cproj\", line 2, column 2\r\n"
       "   Message: element name expected",
       ""},
      {"eeprom/eeprom.cproj",
       "<Project><ItemGroup><Folder Include=\"eeprom\\\" /><Compile Include=\"EEPROM\\e.c\" />"
       "</ItemGroup></Project>",
       "Unknown file group 'EEPROM'.", ""},
      {"xc8/xc8.cproj", "<Project>" + AvrGccConfiguration(xc8) + "</Project>", "",
       "{out}xc8/xc8.cproj => the settings of its tool chain 'com.microchip.xc8' were not read: "
       "only AVR GCC settings are carried over."},
      {"root/root.cproj", "<project/>",
       "Its root element is 'project', not 'Project': it is no "
       "Atmel Studio project.",
       ""},
      {"folders/folders.cproj",
       "<Project><ItemGroup><Folder Include=\"a\\b\\\" /></ItemGroup></Project>",
       "Its folder 'a\\b\\' lies in a folder that it does not list.", ""},
      {"control/a\x01"
       "b.cproj",
       "<Project/>",
       "Its file name holds the character U+0001, which XML cannot carry: no Qor Morwick "
       "workspace can name its project.",
       ""},
      {"flags/flags.cproj", "<Project>" + AvrGccConfiguration(flags) + "</Project>", "", ""},
      {"extension/x.cproj.CPROJ", "<Project/>", "", ""},
      {"stale/APP.CPROJ", "<Project>",
       "Fatal Error at file \"{out}stale/APP.CPROJ\", line 1, "
       "column 10\r\n   Message: ",
       ""},
      {"stale/APP.cproj", "<Project/>", "", ""},
  };
  const TestModeRun run([&](const std::string& source) {
    for (const Project& project : projects)
      test_support::WriteFile(source + "/" + project.path, project.text);
    // A file already standing at the output of stale/APP.cproj; since APP.CPROJ fails to parse,
    // the valid project's conversion must replace it.
    test_support::WriteFile(source + "/stale/APP.mwp", "the user's own");
  });
  EXPECT_EQ(run.ExitCode(), 0);
  const std::string report = ReadFile(run.Out("VarnockReport.txt"));
  const std::string& errors = run.Errors();
  for (const Project& project : projects) {
    SCOPED_TRACE(project.path);
    // The report shows a control character of a name as an escape.
    const std::string path = run.Out(project.path);
    // Entries are found by the escaped path, so the control-character project is matched as the
    // report shows it.
    const std::string shown = platform::EscapeControlCharacters(path);
    const std::string entry = EntryOf(report, shown);
    // Fills the "{out}" placeholders in the expected texts with the out folder, which ends in "/".
    const auto withOut = [&run](std::string text) {
      return boost::algorithm::replace_all_copy(text, "{out}", run.Out(""));
    };
    if (project.reason.empty()) {
      EXPECT_NE(entry.find("\r\nProject converted to => "), std::string::npos) << entry;
    } else {
      EXPECT_NE(entry.find("\r\nProject not converted: " + withOut(project.reason)),
                std::string::npos)
          << entry;
      // A not-converted line directly after the bare name, with no separator between them, must
      // not appear: the reason is given only inside the entry.
      EXPECT_EQ(report.find(shown + "\r\nProject not converted"), std::string::npos);
      // Each failed project must also have the security check's message, followed by its own
      // not-converted line naming its path.
      EXPECT_NE(errors.find("Security check: Could not execute the external converter 'Atmel "
                            "Studio for AVR'.\n\nThe project '" +
                            path + "' is not converted.\n"),
                std::string::npos)
          << errors;
    }
    if (!project.line.empty()) {
      EXPECT_NE(entry.find("\r\n" + withOut(project.line) + "\r\n"), std::string::npos) << entry;
    }
  }
  // The first "Unknown file group" in the errors must be the eeprom message, followed directly by
  // its not-converted line.
  EXPECT_EQ(errors.find("Unknown file group 'EEPROM'.\n\nThe project '" +
                        run.Out("eeprom/eeprom.cproj") + "' is not converted.\n"),
            errors.find("Unknown file group"));
  // Defines keep their order: DefSymbols first, then the OtherFlags defines in the order written.
  EXPECT_NE(ReadFile(run.Out("flags/flags.mwp"))
                .find("<name>CCDefines</name><state>DEBUG</state><state>ATCA_HAL_I2C</state>"
                      "<state>LEVEL=3</state>"),
            std::string::npos);
  // Only the last extension, ".CPROJ", is replaced, so the outputs keep "x.cproj" as their stem.
  EXPECT_TRUE(test_support::Exists(run.Out("extension/x.cproj.mwp")));
  EXPECT_TRUE(test_support::Exists(run.Out("extension/x.cproj.mww")));
  // The user's file at APP.mwp was replaced by a converted project.
  EXPECT_NE(ReadFile(run.Out("stale/APP.mwp")).find("<project>"), std::string::npos);
  // A name that XML cannot carry gets no workspace.
  EXPECT_FALSE(
      test_support::Exists(run.Out("control/a\x01"
                                   "b.mww")));
}

// Both files are converted in one run, in the order their folder lists them:
// the first writes APP.mwp, the second is refused instead of replacing it.
TEST(EndToEndTest, OfTwoProjectsWithOneOutputTheFirstIsConverted) {
  const TestModeRun run([](const std::string& source) {
    // Both names map to the same output, APP.mwp.
    for (const char* name : {"APP.cproj", "APP.CPROJ"}) {
      test_support::WriteFile(source + "/" + name,
                              std::string("<Project><ItemGroup><Compile Include=\"") + name +
                                  ".c\"/></ItemGroup></Project>");
    }
  });
  EXPECT_EQ(run.ExitCode(), 0);
  const std::string notConverted =
      "\n\nThe project '" + run.Out("APP.cproj") + "' is not converted.\n";
  const std::string reason = "Its output '" + run.Out("APP.mwp") + "' was written for '" +
                             run.Out("APP.CPROJ") + "' earlier in this run.";
  // The expected errors show APP.CPROJ written first and APP.cproj refused, with a reason that
  // names both projects and the shared output.
  EXPECT_EQ(run.Errors(), "Generating project file: " + reason + notConverted +
                              "Security check: Could not execute the external converter 'Atmel "
                              "Studio for AVR'." +
                              notConverted);
  // The output holds the item of the project converted first.
  EXPECT_NE(ReadFile(run.Out("APP.mwp")).find("APP.CPROJ.c"), std::string::npos);
  const std::string report = ReadFile(run.Out("VarnockReport.txt"));
  EXPECT_NE(report.find("\r\n" + run.Out("APP.cproj") + "\r\n"), std::string::npos);
  EXPECT_NE(report.find("\r\nProject not converted: " + reason + "\r\n"), std::string::npos);
  EXPECT_NE(report.find("\r\n" + run.Out("APP.CPROJ") + "\r\n"), std::string::npos);
}

// A project that expands without end beside a real one: the run ends as
// usual, the first fails with one report and the other converts.
TEST(EndToEndTest, AProjectExpandingWithoutEndFailsAndTheOtherConverts) {
  const TestModeRun run([](const std::string& source) {
    // A document of repeated entities from the test support, which the parser must stop before it
    // runs away.
    test_support::WriteFile(source + "/hostile.cproj",
                            test_support::RepeatedEntityDocument("Project", 200000, 1000));
    fs::copy_file(kCorpus + "/06-min/firmware.cproj", source + "/firmware.cproj");
  });
  EXPECT_EQ(run.ExitCode(), 0);
  const std::string errors = run.Errors();
  EXPECT_EQ(errors.rfind("Fatal Error at file \"" + run.Out("hostile.cproj") + "\", line 2, ", 0),
            0u)
      << errors;
  EXPECT_NE(errors.find("\nSecurity check: Could not execute the external converter 'Atmel Studio "
                        "for AVR'.\n"),
            std::string::npos)
      << errors;
  // The hostile project leaves no output behind.
  EXPECT_FALSE(test_support::Exists(run.Out("hostile.mwp")));
  // The project beside it must still convert in full.
  ExpectConverted(run, "firmware.cproj");
}

// A project of 400,000 distinct element names is refused at once with one
// report; the real project beside it converts.
TEST(EndToEndTest, AProjectCrowdedWithNamesFailsAndTheOtherConverts) {
  const TestModeRun run([](const std::string& source) {
    std::string crowded = "<Project>";
    // Writes elements named e0 to e399999, each name used once.
    for (int i = 0; i < 400000; ++i) crowded += "<e" + std::to_string(i) + "/>";
    test_support::WriteFile(source + "/crowded.cproj", crowded + "</Project>");
    fs::copy_file(kCorpus + "/06-min/firmware.cproj", source + "/firmware.cproj");
  });
  EXPECT_EQ(run.ExitCode(), 0);
  EXPECT_EQ(
      run.Errors().rfind("Fatal Error at file \"" + run.Out("crowded.cproj") + "\", line 1, ", 0),
      0u)
      << run.Errors();
  // The parser's message names a limit of 10000 distinct names, and the security check's line must
  // follow it directly.
  EXPECT_NE(run.Errors().find("\n   Message: the document uses more than 10000 distinct names\n"
                              "Security check: Could not execute the external converter 'Atmel "
                              "Studio for AVR'.\n"),
            std::string::npos)
      << run.Errors();
  EXPECT_FALSE(test_support::Exists(run.Out("crowded.mwp")));
  ExpectConverted(run, "firmware.cproj");
}

}  // namespace

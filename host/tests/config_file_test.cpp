/*
 * Tests how ConfigFile reads and writes the substitution rules file: the exact bytes written,
 * which shapes of XML are accepted, and the message each refused file gives. Read returns a
 * RulesReading that holds an optional question and an optional problem and applies nothing; Take
 * applies such a reading; ReadRules reads and applies in one step and returns false on a problem
 * or a question. Most tests share a fixture whose rules start as one known rule, so a refused read
 * can be checked to have left them untouched.
 */
#include "config_file.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/files.h"
#include "test_support/hostile_reader_test.h"
#include "test_support/temp_dir.h"

namespace {

using test_support::HostileXmlReaderTest;

using test_support::ReadFile;
using test_support::WriteFile;
using Strings = std::vector<std::string>;

// The exact prefix that WriteRules puts before the root element, so expected files compare byte
// for byte.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n\r\n";

// Builds a file on a single line with no indentation, so a passing read shows that the reader does
// not depend on the layout WriteRules produces.
std::string RulesFile(const std::string& version, const std::string& substitutions) {
  return kHeader + "<Varnock><fileVersion>" + version + "</fileVersion><substitutions>" +
         substitutions + "</substitutions></Varnock>";
}

class ConfigFileTest : public testing::Test {
 protected:
  // One rule, present in each of the three parallel lists, gives refused reads something to leave
  // in place.
  void SetUp() override {
    rules.inputs = {"old input"};
    rules.froms = {"old"};
    rules.tos = {"new"};
  }
  // Only froms and inputs are compared.
  void ExpectUnchanged() {
    EXPECT_EQ(rules.froms, Strings{"old"});
    EXPECT_EQ(rules.inputs, Strings{"old input"});
  }
  // The problem that reading `path` found, which leaves the rules as they
  // were.
  UserMessage Problem() {
    // Reads the file twice: Read to inspect the problem without applying anything, then ReadRules
    // to check that the one-step path also refuses; with no problem the placeholder text makes the
    // caller's comparison fail visibly.
    const RulesReading reading = rules.Read(path);
    EXPECT_FALSE(reading.olderVersionQuestion);
    EXPECT_FALSE(rules.ReadRules(path));
    ExpectUnchanged();
    return reading.problem.value_or(UserMessage{"no problem", ""});
  }

  test_support::TempDir temp;
  // Declared after temp, so it is built from an existing temp folder; a test may point it at
  // another file.
  std::string path = temp / "rules.xml";
  ConfigFile rules;
};

TEST_F(ConfigFileTest, RulesAreWrittenByteForByteAndReadBack) {
  // The second rule has an empty input and an empty to, and a from holding "&" and "<", which must
  // be escaped.
  rules.inputs = {"a = b;\nc = d;", ""};
  rules.froms = {"b", "x&y<z"};
  rules.tos = {"$1", ""};
  ASSERT_TRUE(rules.WriteRules(path));
  // Every line ends in CR LF, including the "\n" inside the first input, and the file ends with
  // three CR LF.
  EXPECT_EQ(ReadFile(path), kHeader +
                                "<Varnock>\r\n"
                                "  <fileVersion>1.1</fileVersion>\r\n"
                                "  <substitutions>\r\n"
                                "    <substitution>\r\n"
                                "      <input>a = b;\r\nc = d;</input>\r\n"
                                "      <from>b</from>\r\n"
                                "      <to>$1</to>\r\n"
                                "    </substitution>\r\n"
                                "    <substitution>\r\n"
                                "      <input></input>\r\n"
                                "      <from>x&amp;y&lt;z</from>\r\n"
                                "      <to></to>\r\n"
                                "    </substitution>\r\n"
                                "  </substitutions>\r\n"
                                "</Varnock>\r\n\r\n\r\n");
  ConfigFile read;
  ASSERT_TRUE(read.ReadRules(path));
  // The CR LF written inside the input reads back as the original "\n".
  EXPECT_EQ(read.inputs, rules.inputs);
  EXPECT_EQ(read.froms, rules.froms);
  EXPECT_EQ(read.tos, rules.tos);
  // Version text "1.1" is held as 11.
  EXPECT_EQ(read.version, 11);
}

// Inside a substitution, child order and unknown elements do not matter, unlike unknown elements
// under the root.
TEST_F(ConfigFileTest, ChildrenInAnyOrderAndExtraElementsInsideAreIgnored) {
  WriteFile(path, RulesFile("1.1",
                            "<other/><substitution><to>T</to><note/><from>F</from>"
                            "<input>I</input></substitution>"));
  ASSERT_TRUE(rules.ReadRules(path));
  EXPECT_EQ(rules.inputs, Strings{"I"});
  EXPECT_EQ(rules.froms, Strings{"F"});
  EXPECT_EQ(rules.tos, Strings{"T"});
}

// A file with no substitutions element reads as an empty rule set and replaces the fixture's rule.
TEST_F(ConfigFileTest, NoSubstitutionsMeansNoRules) {
  WriteFile(path, kHeader + "<Varnock><fileVersion>1.1</fileVersion></Varnock>");
  ASSERT_TRUE(rules.ReadRules(path));
  EXPECT_TRUE(rules.froms.empty());
  EXPECT_TRUE(rules.inputs.empty());
}

// The rules of an older file wait for the user's answer; reading alone
// neither takes them nor rewrites the file.
TEST_F(ConfigFileTest, AnOlderFileRaisesItsQuestionOnceBeforeAnyProblem) {
  const std::string question =
      "The file '" + path +
      "' is created by an older version of Varnock.\n\nIf you continue you will not be "
      "able to use the substitution rules with the older version of Varnock.\n\nDo you "
      "want to continue anyway?";
  const std::string older =
      RulesFile("1.0", "<substitution><from>F</from><to>T</to></substitution>");
  WriteFile(path, older);
  // The reading carries the question and version 10 but no problem, and the rules stay as they
  // were until Take.
  RulesReading reading = rules.Read(path);
  ASSERT_TRUE(reading.olderVersionQuestion);
  EXPECT_EQ(reading.olderVersionQuestion->text, question);
  EXPECT_EQ(reading.olderVersionQuestion->caption, "Reading source code substitutions");
  EXPECT_FALSE(reading.problem);
  EXPECT_EQ(rules.version, 10);
  // Without an answer the one-step read refuses and rewrites nothing: the file keeps its exact
  // bytes.
  EXPECT_FALSE(rules.ReadRules(path));
  ExpectUnchanged();
  EXPECT_EQ(ReadFile(path), older);
  // The 1.0 substitution had no input element and still yields one rule with an empty input,
  // whereas a 1.1 file missing input is refused.
  rules.Take(std::move(reading));
  EXPECT_EQ(rules.inputs, Strings{""});
  EXPECT_EQ(rules.froms, Strings{"F"});

  // A duplicated version element does not stop the question, and the unknown element is reported
  // as a problem in the same reading.
  WriteFile(path, kHeader +
                      "<Varnock><fileVersion>1.0</fileVersion><fileVersion>1.0</fileVersion>"
                      "<extra/></Varnock>");
  reading = rules.Read(path);
  ASSERT_TRUE(reading.olderVersionQuestion);
  EXPECT_EQ(reading.olderVersionQuestion->text, question);
  EXPECT_EQ(reading.problem.value_or(UserMessage{}).text,
            "The file '" + path + "' contain errors.\n\nUnknown tag 'extra'.");
}

TEST_F(ConfigFileTest, EveryOtherVersionIsNewer) {
  // A leading blank or an empty version counts as newer too, not only a higher number.
  for (const char* version : {"0.9", "1.2", " 1.1", ""}) {
    WriteFile(path, RulesFile(version, ""));
    const UserMessage problem = Problem();
    EXPECT_EQ(problem.caption, "Reading source code substitutions") << version;
    EXPECT_EQ(problem.text,
              "The file '" + path + "' is created by a newer version of Varnock. Try to upgrade.");
  }
}

TEST_F(ConfigFileTest, IncompleteSubstitutionsAreRefused) {
  const std::string expected = "The file '" + path +
                               "' contain errors.\n\nThe <substitution> tag must have the "
                               "children <input></input>, <from></from> and <to></to>.";
  // Each case lacks one of the three children; all give the same text, under a caption that
  // differs from the version messages.
  for (const char* substitution : {"<substitution><from>F</from><to>T</to></substitution>",
                                   "<substitution><input/><to>T</to></substitution>",
                                   "<substitution><input/><from>F</from></substitution>"}) {
    WriteFile(path, RulesFile("1.1", substitution));
    const UserMessage problem = Problem();
    EXPECT_EQ(problem.caption, "XML error");
    EXPECT_EQ(problem.text, expected);
  }
}

TEST_F(ConfigFileTest, AnUnknownElementUnderTheRootFailsTheWholeRead) {
  WriteFile(path,
            kHeader + "<Varnock><fileVersion>1.1</fileVersion><substitutions/><extra/></Varnock>");
  EXPECT_EQ(Problem().text, "The file '" + path + "' contain errors.\n\nUnknown tag 'extra'.");
}

TEST_F(ConfigFileTest, AFileThatIsNoRulesFileIsNamedAsSuch) {
  // A file with another root element and a missing file get the same message, which has no quotes
  // around the path.
  WriteFile(temp / "settings.xml", kHeader + "<initializeVarnock/>");
  for (const std::string& file : {temp / "settings.xml", temp / "missing.xml"}) {
    path = file;
    const UserMessage problem = Problem();
    EXPECT_EQ(problem.text, "The file " + file + " is not a project converter configuration file.");
    EXPECT_EQ(problem.caption, "Reading source code substitutions");
  }
}

}  // namespace

namespace {

TEST(InstalledRulesFile, IsReadWithoutQuestionsAndWrittenBackByteForByte) {
  // A round trip through ReadRules and WriteRules must reproduce the installed template exactly,
  // so WriteRules' layout matches that file.
  const std::string installed = std::string(TEMPLATE_DIR) + "/Varnock-Substitutions.xml";
  ConfigFile rules;
  ASSERT_TRUE(rules.ReadRules(installed));
  ASSERT_FALSE(rules.froms.empty());
  for (const std::string& input : rules.inputs) EXPECT_FALSE(input.empty());
  test_support::TempDir temp;
  ASSERT_TRUE(rules.WriteRules(temp / "copy.xml"));
  EXPECT_EQ(ReadFile(temp / "copy.xml"), ReadFile(installed));
}

// A hostile rules file is refused as not being a rules file, the rules as
// they were.
INSTANTIATE_TEST_SUITE_P(RulesFile, HostileXmlReaderTest,
                         testing::Values(test_support::XmlReader{
                             "the rules reader", "Varnock",
                             [](const std::string& path) {
                               // Returns whether ReadRules accepted the hostile file, after
                               // checking that the fixture rule survived the attempt.
                               ConfigFile rules;
                               rules.froms = {"old"};
                               bool read = rules.ReadRules(path);
                               EXPECT_EQ(rules.froms, Strings{"old"});
                               return read;
                             },
                             [](const test_support::HostileFile& file, const std::string&) {
                               // Read must name the file as not a rules file; file.what labels the
                               // failing case.
                               const RulesReading reading = ConfigFile().Read(file.path);
                               EXPECT_EQ(reading.problem.value_or(UserMessage{}).text,
                                         "The file " + file.path +
                                             " is not a project converter configuration file.")
                                   << file.what;
                             }}));

// An example holding a character that XML cannot hold is saved with "?", so
// the file reads back instead of stopping the program at its next start.
TEST_F(ConfigFileTest, EverySavedFileReadsBack) {
  rules.inputs = {"x = \xEF\xBF\xBF;"};  // U+FFFF
  rules.froms = {"\xEF\xBF\xBE"};        // U+FFFE
  ASSERT_TRUE(rules.WriteRules(path));
  ConfigFile read;
  ASSERT_TRUE(read.ReadRules(path));
  // The character XML cannot hold becomes "?" at write time; tos keeps the fixture's "new", so
  // each list still holds one entry.
  EXPECT_EQ(read.inputs, Strings{"x = ?;"});
  EXPECT_EQ(read.froms, Strings{"?"});
  EXPECT_EQ(read.tos, Strings{"new"});
}

}  // namespace

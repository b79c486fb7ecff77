/*
 * Tests IniFile, which writes its settings fields to an XML file and reads them back.
 * WriteSettings emits a fixed element order with CRLF line ends. ReadSettings fills fields from
 * whatever elements it meets and leaves absent ones at their defaults. Problems meant for the user
 * come back as UserMessage entries through an optional pointer. An unknown tag is reported and
 * skipped, while a wrong root or a different fileVersion makes the read return false. Missing or
 * malformed files give false with no message.
 */
#include "ini_file.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/files.h"
#include "test_support/hostile_reader_test.h"
#include "test_support/temp_dir.h"

namespace {

using test_support::HostileXmlReaderTest;

using test_support::ReadFile;
using test_support::WriteFile;

// This is the exact prologue WriteSettings emits, line ends included, because several tests
// compare whole files against it.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n\r\n";

// Wraps a body in the settings root element, so hand-written files need to list only their
// elements.
std::string SettingsFile(const std::string& body) {
  return kHeader + "<initializeVarnock>\r\n" + body + "</initializeVarnock>\r\n";
}

class IniFileTest : public testing::Test {
 protected:
  // Expects exactly one problem. When none came, a placeholder is pushed so the caller can still
  // read caption and text without indexing an empty vector.
  const UserMessage& OnlyProblem() {
    EXPECT_EQ(problems.size(), 1u);
    if (problems.empty()) problems.push_back({"no problem", ""});
    return problems.back();
  }
  std::vector<UserMessage> problems;
  test_support::TempDir temp;
  std::string path = temp / "Varnock.xml";
};

TEST_F(IniFileTest, DefaultsAreWrittenInTheFileOrder) {
  IniFile settings;
  ASSERT_TRUE(settings.WriteSettings(path));
  // The default file has three extention entries, and WriteSettings ends it with two extra CRLF
  // pairs.
  EXPECT_EQ(ReadFile(path), kHeader +
                                "<initializeVarnock>\r\n"
                                "  <fileVersion>1.0</fileVersion>\r\n"
                                "  <browsedDirectory></browsedDirectory>\r\n"
                                "  <externalConverter></externalConverter>\r\n"
                                "  <makeBackups>true</makeBackups>\r\n"
                                "  <useExtConverter>true</useExtConverter>\r\n"
                                "  <useRegExpConverter>true</useRegExpConverter>\r\n"
                                "  <regexpExtentions>\r\n"
                                "    <extention>*.c;*.cpp;*.h;*.hpp;*.asm;*.s</extention>\r\n"
                                "    <extention>*.c;*.cpp;*.h;*.hpp</extention>\r\n"
                                "    <extention>*.txt</extention>\r\n"
                                "  </regexpExtentions>\r\n"
                                "</initializeVarnock>\r\n\r\n\r\n");
}

TEST_F(IniFileTest, WrittenValuesReadBack) {
  IniFile written;
  written.browsedDirectory = "/home/u/blinky";
  written.externalConverter = "Atmel Studio for AVR";
  written.makeBackups = "false";
  written.useRegExpConverter = "false";
  // An empty pattern must survive the round trip as its own element.
  written.regexpExtentions = {"*.x", ""};
  ASSERT_TRUE(written.WriteSettings(path));
  IniFile read;
  ASSERT_TRUE(read.ReadSettings(path, &problems));
  EXPECT_EQ(read.browsedDirectory, "/home/u/blinky");
  EXPECT_EQ(read.externalConverter, "Atmel Studio for AVR");
  EXPECT_EQ(read.makeBackups, "false");
  EXPECT_EQ(read.useExtConverter, "true");
  EXPECT_EQ(read.useRegExpConverter, "false");
  EXPECT_EQ(read.regexpExtentions, (std::vector<std::string>{"*.x", ""}));
  EXPECT_TRUE(problems.empty());
}

TEST_F(IniFileTest, ElementsInAnyOrderAndMissingOnesKeepTheirValues) {
  // The elements come out of file order, with an unknown child inside regexpExtentions and a
  // makeBackups value that is neither true nor false. None of this is reported, and the value is
  // kept as written.
  WriteFile(path, SettingsFile("<regexpExtentions><other>x</other><extention>*.a</extention>"
                               "</regexpExtentions><makeBackups>no</makeBackups>"));
  IniFile settings;
  ASSERT_TRUE(settings.ReadSettings(path, &problems));
  EXPECT_EQ(settings.makeBackups, "no");
  // useExtConverter is absent from the file, so it keeps its default.
  EXPECT_EQ(settings.useExtConverter, "true");
  // The read list replaces the three default patterns instead of adding to them.
  EXPECT_EQ(settings.regexpExtentions, std::vector<std::string>{"*.a"});
  EXPECT_TRUE(problems.empty());
}

TEST_F(IniFileTest, AnUnknownTagIsReportedAndReadingGoesOn) {
  // Tag names are matched case-sensitively, so FileVersion is unknown. It is reported once, and
  // the element after it is still read.
  WriteFile(path,
            SettingsFile("<FileVersion>1.0</FileVersion><browsedDirectory>/p</browsedDirectory>"));
  IniFile settings;
  EXPECT_TRUE(settings.ReadSettings(path, &problems));
  EXPECT_EQ(settings.browsedDirectory, "/p");
  EXPECT_EQ(OnlyProblem().caption, "XML error");
  EXPECT_EQ(OnlyProblem().text,
            "The file '" + path + "' contain errors.\n\nUnknown tag 'FileVersion'.");
}

TEST_F(IniFileTest, AnotherVersionStopsTheReadingButKeepsWhatCameBefore) {
  // The version text has a leading space, so it does not equal "1.0". Reading stops there, and the
  // element that follows stays at its default.
  WriteFile(path, SettingsFile("<browsedDirectory>/before</browsedDirectory>"
                               "<fileVersion> 1.0</fileVersion>"
                               "<externalConverter>after</externalConverter>"));
  IniFile settings;
  EXPECT_FALSE(settings.ReadSettings(path, &problems));
  EXPECT_EQ(settings.browsedDirectory, "/before");
  EXPECT_EQ(settings.externalConverter, "");
  // The mismatching text is not stored in fileVersion, which still holds "1.0".
  EXPECT_EQ(settings.fileVersion, "1.0");
  EXPECT_EQ(OnlyProblem().caption, "Reading initialization file");
  EXPECT_EQ(OnlyProblem().text, "The format version ( 1.0) of the initialization file '" + path +
                                    "' is not compatible with this version of Varnock.");
}

TEST_F(IniFileTest, ARulesFileIsNotASettingsFile) {
  // The file is well-formed XML with a version, but its root is Varnock rather than
  // initializeVarnock, so it is rejected.
  WriteFile(path, kHeader + "<Varnock><fileVersion>1.1</fileVersion></Varnock>");
  IniFile settings;
  EXPECT_FALSE(settings.ReadSettings(path, &problems));
  EXPECT_EQ(OnlyProblem().text, "The file '" + path + "' is not a Varnock initialization file.");
  EXPECT_EQ(OnlyProblem().caption, "Reading initialization file");
}

TEST_F(IniFileTest, MissingOrBrokenFilesFailSilently) {
  IniFile settings;
  EXPECT_FALSE(settings.ReadSettings(temp / "missing.xml", &problems));
  WriteFile(path, "<initializeVarnock>");
  // The malformed file makes the parser write to standard error; capturing that output keeps the
  // test log quiet.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(settings.ReadSettings(path, &problems));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(problems.empty());
  // Writing into a folder that does not exist returns false rather than creating the folder.
  EXPECT_FALSE(settings.WriteSettings(temp / "no/such/folder/Varnock.xml"));
}

TEST_F(IniFileTest, AFolderNameThatIsNotUtf8SurvivesTheFile) {
  // Latin-1 bytes, and bytes that are no text at all.
  const std::string latin1 = "/home/u/caf\xE9/\x85\xFF";
  const std::string utf8 = "/home/u/caf\xC3\xA9";
  // Both names, one not UTF-8 and one UTF-8, must read back byte for byte.
  for (const std::string& folder : {latin1, utf8}) {
    IniFile written;
    written.browsedDirectory = folder;
    ASSERT_TRUE(written.WriteSettings(path));
    IniFile read;
    ASSERT_TRUE(read.ReadSettings(path, &problems));
    EXPECT_EQ(read.browsedDirectory, folder);
  }
  // Either way the file holds the name's characters, readable as they stand.
  EXPECT_NE(ReadFile(path).find("<browsedDirectory>/home/u/caf\xE9</browsedDirectory>"),
            std::string::npos);
  IniFile written;
  written.browsedDirectory = latin1;
  ASSERT_TRUE(written.WriteSettings(path));
  // Written last, the non-UTF-8 name carries an encoding attribute on its element.
  EXPECT_NE(ReadFile(path).find("<browsedDirectory encoding=\"ISO-8859-1\">"), std::string::npos);
  EXPECT_TRUE(problems.empty());
}

// A hostile settings file leaves the defaults without a problem to show (one
// line on standard error says why).
INSTANTIATE_TEST_SUITE_P(SettingsFile, HostileXmlReaderTest,
                         testing::Values(test_support::XmlReader{
                             "the settings reader", "initializeVarnock",
                             [](const std::string& path) {
                               IniFile settings;
                               std::vector<UserMessage> problems;
                               // The return value goes back to the suite, and these checks hold
                               // whatever it is.
                               bool read = settings.ReadSettings(path, &problems);
                               EXPECT_EQ(settings.makeBackups, "true");
                               EXPECT_EQ(settings.regexpExtentions.size(), 3u);
                               EXPECT_TRUE(problems.empty());
                               return read;
                             },
                             nullptr}));

// A value holding a character that XML cannot hold comes back with "?" instead
// of making the file unreadable and every setting reset.
TEST_F(IniFileTest, EverySavedFileReadsBack) {
  IniFile written;
  written.browsedDirectory = "/home/u/\xEF\xBF\xBFproject\xEF\xBF\xBE";  // U+FFFF, U+FFFE
  written.makeBackups = "false";
  ASSERT_TRUE(written.WriteSettings(path));
  IniFile read;
  // The problems pointer may be left out entirely.
  ASSERT_TRUE(read.ReadSettings(path));
  EXPECT_EQ(read.browsedDirectory, "/home/u/?project?");
  // The element after the replaced characters still reads back, so the rest of the file stayed
  // readable.
  EXPECT_EQ(read.makeBackups, "false");
}

}  // namespace

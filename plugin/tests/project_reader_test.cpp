/*
 * Tests how the converter reads a project file. It first checks the static helpers that take a
 * configuration name from a Condition, decode "%24" and replace backslashes, and the splitter that
 * finds defines in a flag string. It then writes whole project files into a temporary folder and
 * reads them through ReadSourceProject, checking the device, file lists, configurations, failure
 * reason and report text. Last, hostile XML must be refused without a message box. Each test
 * starts with the headless UI reset, so MessageBoxes holds only what that test showed.
 */
#include <gtest/gtest.h>

#include "flag_defines.h"
#include "ta_test_converter.h"
#include "test_support/files.h"
#include "test_support/hostile_reader_test.h"
#include "test_support/temp_dir.h"
#include "ui/headless.h"

namespace {

using test_support::HostileXmlReaderTest;

using Texts = std::vector<std::string>;

// Each test gets its own temporary folder. Read rewrites the same file and reads it into the same
// converter, so state from one read is still there for the next, as the failure test relies on.
class ProjectReaderTest : public testing::Test {
 protected:
  // Clears recorded message boxes, so a test that expects none sees none left over from earlier
  // tests.
  void SetUp() override { ui::headless::Reset(); }

  // WriteFile throws when the file cannot be written, so a false result here comes from the
  // reader, not from the write.
  bool Read(const std::string& text) {
    test_support::WriteFile(path, text);
    return converter.ReadSourceProject(path);
  }

  test_support::TempDir dir;
  // Members are built in the order they are declared, so dir exists before path is formed from it;
  // moving path above dir would use an unbuilt folder.
  const std::string path = dir / "app.cproj";
  OpenTaExtConv converter;
};

// Only the spelling with a space before and after the quoted text names a configuration: "
// '$(Configuration)' == 'Debug' " gives "Debug", while the same text without those spaces gives
// "".
TEST(ConfigurationConditionTest, NamesOnlyTheConfigurationAloneWithANameLeft) {
  EXPECT_EQ(TaExtConv::ConfigurationNameOf(" '$(Configuration)' == 'Debug' "), "Debug");
  EXPECT_EQ(TaExtConv::ConfigurationNameOf(" '$(Configuration)' == 'my Release 2' "),
            "my Release 2");
  // A missing closing quote still leaves the name "Debug".
  EXPECT_EQ(TaExtConv::ConfigurationNameOf(" '$(Configuration)' == 'Debug"), "Debug");
  // The platform named beside it, or another spelling: no configuration.
  EXPECT_EQ(TaExtConv::ConfigurationNameOf(" '$(Configuration)|$(Platform)' == 'Debug|AVR' "), "");
  EXPECT_EQ(TaExtConv::ConfigurationNameOf("'$(Configuration)' == 'Debug'"), "");
  // Nothing usable after "==": no empty or cut-off name.
  EXPECT_EQ(TaExtConv::ConfigurationNameOf(""), "");
  EXPECT_EQ(TaExtConv::ConfigurationNameOf("ab"), "");
  EXPECT_EQ(TaExtConv::ConfigurationNameOf(" '$(Configuration)' "), "");
  EXPECT_EQ(TaExtConv::ConfigurationNameOf(" '$(Configuration)' =="), "");
  EXPECT_EQ(TaExtConv::ConfigurationNameOf(" '$(Configuration)' == "), "");
  EXPECT_EQ(TaExtConv::ConfigurationNameOf(" '$(Configuration)' == '' "), "");
}

// Each "%24" becomes "$" and nothing else is decoded: "%2424" gives "$24". Each single backslash
// becomes the given text, so a doubled one gives it twice and a trailing one is replaced too.
TEST(ProjectTextTest, DollarSignsAndBackslashes) {
  EXPECT_EQ(TaExtConv::DecodeDollarSigns("%24(ProjectDir)\\..\\include%2424"),
            "$(ProjectDir)\\..\\include$24");
  EXPECT_EQ(TaExtConv::ReplaceBackslashes("a\\b\\\\c\\", "/"), "a/b//c/");
  EXPECT_EQ(TaExtConv::ReplaceBackslashes("src\\drivers", "|"), "src|drivers");
  EXPECT_EQ(TaExtConv::ReplaceBackslashes("no separators", "/"), "no separators");
}

// Flags are split as a compiler's command line is; only an argument that
// begins with "-D" (or "-D" and the next one) defines, and a define keeps
// its quotes. Within it, "^" ends a define and "-D" starts the next.
TEST(FlagDefinesTest, DefinesAreReadAsTheCompilerReadsTheArguments) {
  // Each pair holds a flag string and the defines expected from it, in the order they appear.
  const std::pair<const char*, Texts> cases[] = {
      {"-DF_CPU=8000000UL -DBOARD=3 -Wall", {"F_CPU=8000000UL", "BOARD=3"}},
      {"-I\"../my-Drivers\" -Wa,-adhlns=x.lst -DOK=1 -MD -DX=\"a b\"", {"OK=1", "X=\"a b\""}},
      {"-DMASK=0x0F^0x03 -D\tLEVEL=a^b -D  X -DA^-DB", {"MASK=0x0F", "LEVEL=a", "X", "A", "B"}},
      // A minus sign belongs to a value, unless it starts another "-D".
      {"-DOFFSET=-5 -DR=1-2 -DA-DB -DC=1-DD -DE-Wall",
       {"OFFSET=-5", "R=1-2", "A", "B", "C=1", "D", "E"}},
      {"-D=-1 -DX=a=b", {"=-1", "X=a=b"}},
      // What quotes or a backslash hold ends nothing and starts nothing.
      {"-DMSG='a -Db^c' -DP=a\\ b -DQ=\"x\\\" y\" -DOPEN=\"a b",
       {"MSG='a -Db^c'", "P=a\\ b", "Q=\"x\\\" y\"", "OPEN=\"a b"}},
      // "-D" before another option or at the end defines nothing.
      {"-D -Wall -mrelax -D -D -DZ", {"Z"}},
      {"-mrelax -Wa,-g,-DX -include-D x-DZ", {}},
  };
  // Streaming the flags names the failing case in the test output.
  for (const auto& [flags, defines] : cases) EXPECT_EQ(FlagDefines(flags), defines) << flags;
}

// Items, configuration groups and device groups are mixed in order. Lower-case "compile" and a
// Compile without Include are dropped, and Content lands in no list that is checked. The last
// avrdevice wins, and configurations keep document order.
TEST_F(ProjectReaderTest, ReadsDeviceConfigurationsAndItemsInAnyOrder) {
  const std::string debug =
      "        <avrgcc.compiler.symbols.DefSymbols><ListValues><Value>DEBUG</Value>"
      "<Value>F_CPU=1UL</Value></ListValues></avrgcc.compiler.symbols.DefSymbols>\n"
      "        <avrgcc.compiler.directories.IncludePaths><ListValues>"
      "<Value>%24(ProjectDir)\\..\\include</Value><Value>../src</Value></ListValues>"
      "</avrgcc.compiler.directories.IncludePaths>\n"
      "        <avrgcc.assembler.general.AssemblerFlags>-DA=1 -DB</avrgcc.assembler.general."
      "AssemblerFlags>\n"
      "        <avrgcc.assembler.general.IncludePaths><ListValues><Value>..\\asm</Value>"
      "</ListValues></avrgcc.assembler.general.IncludePaths>\n"
      "        <avrgcc.linker.libraries.LibrarySearchPaths><ListValues><Value>lib\\avr</Value>"
      "</ListValues></avrgcc.linker.libraries.LibrarySearchPaths>\n"
      "        <avrgcc.linker.libraries.Libraries><ListValues><Value>libm</Value></ListValues>"
      "</avrgcc.linker.libraries.Libraries>\n";
  ASSERT_TRUE(Read(
      CprojText("  <ItemGroup>\n"
                "    <Compile Include=\"src\\%24x.c\"><SubType>compile</SubType></Compile>\n"
                "    <compile Include=\"skipped.c\" />\n"
                "    <Compile />\n"
                "    <None Include=\"readme.txt\" />\n"
                "    <Folder Include=\"src\\\" />\n"
                "    <Content Include=\"other.bin\" />\n"
                "  </ItemGroup>\n" +
                ConfigurationGroup("Release", "") + ConfigurationGroup("Debug", debug) +
                "  <PropertyGroup>\n    <avrdevice>ATtiny85</avrdevice>\n  </PropertyGroup>\n"
                "  <PropertyGroup>\n    <avrdevice>ATmega8</avrdevice>\n  </PropertyGroup>\n")));

  // "ATmega8" comes from the second device group, so a later group overrides an earlier one.
  EXPECT_EQ(converter.deviceName, "ATmega8");
  // Item paths stay raw: "%24" and backslashes are left in them, unlike include paths.
  EXPECT_EQ(converter.compiledFiles, Texts({"src\\%24x.c"}));
  EXPECT_EQ(converter.otherFiles, Texts({"readme.txt"}));
  EXPECT_EQ(converter.folders, Texts({"src\\"}));
  ASSERT_EQ(converter.configurations.size(), 2u);
  EXPECT_EQ(converter.configurations[0].name, "Release");
  EXPECT_TRUE(converter.configurations[0].compiler.defines.empty());
  const BuildConfiguration& read = converter.configurations[1];
  EXPECT_EQ(read.name, "Debug");
  EXPECT_EQ(read.compiler.defines, Texts({"DEBUG", "F_CPU=1UL"}));
  // Include paths are decoded and get "/" separators: "%24(ProjectDir)\..\include" becomes
  // "$(ProjectDir)/../include".
  EXPECT_EQ(read.compiler.includePaths, Texts({"$(ProjectDir)/../include", "../src"}));
  // Assembler defines come from splitting the assembler flag string, not from a value list.
  EXPECT_EQ(read.assembler.defines, Texts({"A=1", "B"}));
  EXPECT_EQ(read.assembler.includePaths, Texts({"../asm"}));
  EXPECT_EQ(read.linker.librarySearchPaths, Texts({"lib/avr"}));
}

// Only children of a ListValues directly under DefSymbols count. The bare Value is skipped, an
// empty Value gives "", any child element such as Item counts, both ListValues are read, and
// DefSymbols nested in Other is ignored.
TEST_F(ProjectReaderTest, ValueListsTakeEveryChildOfListValuesOnly) {
  ASSERT_TRUE(Read(CprojText(ConfigurationGroup(
      "Debug",
      "<avrgcc.compiler.symbols.DefSymbols>\n"
      "  <Value>DIRECT</Value>\n"
      "  <ListValues><Value>A</Value><Value/><Item>C</Item></ListValues>\n"
      "  <ListValues><Value>D</Value></ListValues>\n"
      "</avrgcc.compiler.symbols.DefSymbols>\n"
      "<Other><avrgcc.compiler.symbols.DefSymbols><ListValues><Value>NOT</Value></ListValues>"
      "</avrgcc.compiler.symbols.DefSymbols></Other>\n"))));
  ASSERT_EQ(converter.configurations.size(), 1u);
  EXPECT_EQ(converter.configurations[0].compiler.defines, Texts({"A", "", "C", "D"}));
}

// A group with no Condition, with "ab" and with nothing after "==" each make no configuration. The
// two "Debug" groups show that a repeated name is kept twice, not merged.
TEST_F(ProjectReaderTest, ConditionsWithoutAConfigurationNameMakeNoConfiguration) {
  ASSERT_TRUE(Read(CprojText(
      "  <PropertyGroup>\n    <ToolchainSettings><AvrGcc/></ToolchainSettings>\n"
      "  </PropertyGroup>\n"
      "  <PropertyGroup Condition=\"ab\">\n    <ToolchainSettings><AvrGcc/></ToolchainSettings>\n"
      "  </PropertyGroup>\n"
      "  <PropertyGroup Condition=\" '$(Configuration)' ==\">\n"
      "    <ToolchainSettings><AvrGcc/></ToolchainSettings>\n  </PropertyGroup>\n" +
      ConfigurationGroup("Debug", "") + ConfigurationGroup("Debug", ""))));
  ASSERT_EQ(converter.configurations.size(), 2u);
  EXPECT_EQ(converter.configurations[0].name, "Debug");
  EXPECT_EQ(converter.configurations[1].name, "Debug");
}

// The first failure's reason is kept for the report.
TEST_F(ProjectReaderTest, FailsSilentlyUnlessTheRootIsProject) {
  EXPECT_FALSE(Read("<project><ItemGroup><Compile Include=\"a.c\"/></ItemGroup></project>"));
  EXPECT_FALSE(Read("not xml at all"));
  EXPECT_FALSE(converter.ReadSourceProject(dir / "missing.cproj"));
  // The Compile item inside the rejected root is not taken.
  EXPECT_TRUE(converter.compiledFiles.empty());
  EXPECT_TRUE(ui::headless::MessageBoxes().empty());
  EXPECT_EQ(converter.failureReason,
            "Its root element is 'project', not 'Project': it is no Atmel Studio project.");
  // A new converter has no earlier reason, so the missing file's own reason shows.
  OpenTaExtConv fresh;
  EXPECT_FALSE(fresh.ReadSourceProject(dir / "missing.cproj"));
  EXPECT_EQ(fresh.failureReason,
            "The file '" + dir / "missing.cproj" + "' could not be read as an XML document.");

  // After failures, the same converter still reads a valid project; an empty one leaves the device
  // "" and no configurations.
  EXPECT_TRUE(Read(CprojText("")));
  EXPECT_EQ(converter.deviceName, "");
  EXPECT_TRUE(converter.configurations.empty());
}

// Defines in the compiler's other flags follow those of DefSymbols, wherever
// they stand; the settings of another tool chain are not read, and each such
// tool chain is reported once.
TEST_F(ProjectReaderTest, OtherFlagsAddDefinesAndOtherToolchainsAreReported) {
  // Builds a configuration group whose ToolchainSettings hold only the given tool chain elements.
  const auto group = [](const std::string& name, const std::string& toolchains) {
    return "  <PropertyGroup Condition=\" '$(Configuration)' == '" + name +
           "' \">\n    <ToolchainSettings>" + toolchains +
           "</ToolchainSettings>\n"
           "  </PropertyGroup>\n";
  };
  const std::string xc8 =
      "<com.microchip.xc8><com.microchip.xc8.compiler.symbols.DefSymbols><ListValues>"
      "<Value>XC</Value></ListValues></com.microchip.xc8.compiler.symbols.DefSymbols>"
      "</com.microchip.xc8>";
  // In Debug, OtherFlags stands before DefSymbols, yet its defines must come after DEBUG.
  ASSERT_TRUE(Read(CprojText(
      ConfigurationGroup(
          "Debug",
          "<avrgcc.compiler.miscellaneous.OtherFlags>-std=gnu99 -DATCA_HAL_I2C -DLEVEL=3 -Wall"
          "</avrgcc.compiler.miscellaneous.OtherFlags>"
          "<avrgcc.compiler.symbols.DefSymbols><ListValues><Value>DEBUG</Value></ListValues>"
          "</avrgcc.compiler.symbols.DefSymbols>") +
      group("Release", xc8) + group("Other", "<Avr32Gcc/>" + xc8))));
  ASSERT_EQ(converter.configurations.size(), 3u);
  // "-std=gnu99" and "-Wall" are not "-D" arguments, so only the two defines are taken.
  EXPECT_EQ(converter.configurations[0].compiler.defines,
            Texts({"DEBUG", "ATCA_HAL_I2C", "LEVEL=3"}));
  // OtherFlags feed only the compiler's defines.
  EXPECT_EQ(converter.configurations[0].assembler.defines, Texts());
  // Release still makes a configuration, but its other tool chain's defines are not read.
  EXPECT_EQ(converter.configurations[1].compiler.defines, Texts());
  const std::string unread = "' were not read: only AVR GCC settings are carried over.\n";
  // The heading line runs straight into the first path. The tool chain shared by Release and Other
  // is reported once, before the one that appears only in Other.
  EXPECT_EQ(converter.reportText, "Convert to Qor Morwick for Atmel AVR version 6.50" + path +
                                      " => the settings of its tool chain 'com.microchip.xc8" +
                                      unread + path +
                                      " => the settings of its tool chain 'Avr32Gcc" + unread);
}

// A hostile project file is not read, silently but for the line on standard
// error that says why.
INSTANTIATE_TEST_SUITE_P(ProjectReader, HostileXmlReaderTest,
                         testing::Values(test_support::XmlReader{
                             "the project reader", "Project",
                             [](const std::string& path) {
                               // Reset for each hostile file, so the check below sees only that
                               // file's read.
                               ui::headless::Reset();
                               return OpenTaExtConv().ReadSourceProject(path);
                             },
                             [](const test_support::HostileFile& file, const std::string&) {
                               EXPECT_TRUE(ui::headless::MessageBoxes().empty()) << file.what;
                             }}));

}  // namespace

/*
 * Checks ExternalConverter against small test plug-in libraries found in TEST_PLUGIN_DIR. A
 * converter is built from a library path, LoadPlugin binds the library's entry points, and the
 * GetPlugin getters copy the plug-in's texts into caller strings. RunConversion adds lines to a
 * caller's report, and it succeeds only after SetInitFile names a file that exists. Each test
 * builds its own converter, so no binding carries over from one test to the next.
 */
#include "external_converter.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace {

// Turns a bare plug-in name into a full path, e.g. "extconvTestComplete" becomes TEST_PLUGIN_DIR +
// "/extconvTestComplete.so", so callers never add the suffix themselves.
std::string Plugin(const std::string& name) {
  return std::string(TEST_PLUGIN_DIR) + "/" + name + ".so";
}

TEST(ExternalConverterTest, ACompletePluginBindsAndDescribesItself) {
  ExternalConverter converter(Plugin("extconvTestComplete"));
  // dllName keeps only the file name and drops the directory part of the path given.
  EXPECT_EQ(converter.dllName, "extconvTestComplete.so");
  // ASSERT rather than EXPECT, since the getter checks below mean nothing once binding has failed.
  ASSERT_TRUE(converter.LoadPlugin());
  std::string name, explanation, patterns;
  EXPECT_TRUE(converter.GetPluginName(name));
  EXPECT_TRUE(converter.GetPluginExplanation(explanation));
  EXPECT_TRUE(converter.GetPluginExtensions(patterns));
  EXPECT_EQ(name, "extconvTestComplete");
  EXPECT_EQ(explanation, "Converts test projects.");
  EXPECT_EQ(patterns, "*.tproj");
}

TEST(ExternalConverterTest, APluginWithoutConvertOrALibraryThatDoesNotLoadIsNotBound) {
  ExternalConverter partial(Plugin("extconvTestNoConvert"));
  std::string failure;
  // LoadPlugin takes an optional pointer for a failure text; here that text names the entry point
  // the library lacks.
  EXPECT_FALSE(partial.LoadPlugin(&failure));
  EXPECT_EQ(failure, "it does not export the function Convert");
  std::string name;
  // The converter is only partly bound, yet the getters for the entry points it did find still
  // work.
  EXPECT_TRUE(partial.GetPluginName(name));  // entry points found before the gap stay bound
  EXPECT_EQ(name, "extconvTestNoConvert");

  test_support::TempDir temp;
  test_support::WriteFile(temp / "extconvBroken.so", "not a library");
  EXPECT_FALSE(ExternalConverter(temp / "extconvBroken.so").LoadPlugin(&failure));
  // For a file that is no library, the failure text must begin with the path and ": ".
  // rfind(prefix, 0) == 0 is a prefix test.
  EXPECT_EQ(failure.rfind(temp / "extconvBroken.so: ", 0), 0u) << failure;
  // A missing file also fails; this call passes no pointer, so no failure text is asked for.
  EXPECT_FALSE(ExternalConverter(temp / "extconvMissing.so").LoadPlugin());
  EXPECT_EQ(ExternalConverter("nopath.so").dllName, "nopath.so");
}

TEST(ExternalConverterTest, AFailingGetterLeavesTheCallersStringAlone) {
  ExternalConverter converter(Plugin("extconvTestNameFails"));
  ASSERT_TRUE(converter.LoadPlugin());
  // The preset text shows that a failing getter neither clears nor overwrites the string it was
  // given.
  std::string name = "unchanged";
  EXPECT_FALSE(converter.GetPluginName(name));
  EXPECT_EQ(name, "unchanged");
}

TEST(ExternalConverterTest, TextWithoutTerminatorIsCutInsideTheBuffer) {
  ExternalConverter converter(Plugin("extconvTestUnterminated"));
  ASSERT_TRUE(converter.LoadPlugin());
  std::string name;
  EXPECT_TRUE(converter.GetPluginName(name));
  // The plug-in writes no terminating zero, and the getter still returns a bounded text of exactly
  // 1023 characters.
  EXPECT_EQ(name, std::string(1023, 'x'));
}

TEST(ExternalConverterTest, ConversionNeedsTheInitializationFile) {
  ExternalConverter converter(Plugin("extconvTestAppend"));
  ASSERT_TRUE(converter.LoadPlugin());
  std::string report = "head\n";
  std::string reason;
  EXPECT_FALSE(converter.RunConversion("/p/app.tproj", &report, reason));
  // SetInitFile has not been called, so the path quoted in the reason is empty.
  EXPECT_EQ(reason, "The file '' does not exist.");
  // On this failure the converter appends the project path and a "Project not converted" line
  // after the existing report text.
  EXPECT_EQ(report, "head\n/p/app.tproj\nProject not converted: The file '' does not exist.\n");

  test_support::TempDir temp;
  test_support::WriteFile(temp / "extconvTestAppend.xml", "<extConv/>");
  converter.SetInitFile(temp / "extconvTestAppend.xml");
  report = "head\n";
  reason.clear();
  // With an existing init file the same call succeeds, and only the plug-in's own line is
  // appended.
  EXPECT_TRUE(converter.RunConversion("/p/app.tproj", &report, reason));
  EXPECT_EQ(reason, "");
  EXPECT_EQ(report, "head\nAPPENDED BY TEST PLUG-IN: /p/app.tproj\n");
}

TEST(ExternalConverterTest, AFailedConversionAddsNothing) {
  ExternalConverter converter(Plugin("extconvTestConvertFails"));
  ASSERT_TRUE(converter.LoadPlugin());
  test_support::TempDir temp;
  test_support::WriteFile(temp / "init.xml", "");
  converter.SetInitFile(temp / "init.xml");
  std::string report = "head\n";
  std::string reason;
  // This plug-in fails although the init file exists. The report stays unchanged and no reason is
  // set, unlike the missing-file case.
  EXPECT_FALSE(converter.RunConversion("/p/app.tproj", &report, reason));
  EXPECT_EQ(report, "head\n");
  EXPECT_EQ(reason, "");
}

}  // namespace

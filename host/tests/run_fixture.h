#pragma once

// Conversion runs of a project folder below one temporary folder, with fake
// surroundings in place of any window.
#include <gtest/gtest.h>

#include <boost/algorithm/string/replace.hpp>
#include <string>

#include "conversion_run.h"
#include "fake_surroundings.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

// A file before and after the rule "foo" -> "bar" of RunTest::Settings().
inline const std::string kOriginal = "first\nx = foo;\n";
inline const std::string kRewritten =
    "first\n/*\n*CONVERTER REPLACED|REMOVED:\n*x = foo\n*/\nx = bar;\n";

class RunTest : public testing::Test {
 protected:
  /// A run of `source` that rewrites *.c files by the rule `from` -> "bar",
  /// with no plug-in.
  ConversionSettings Settings(const std::string& from = "foo") const {
    ConversionSettings settings;
    settings.root = source;
    settings.copiesFolder = temp / "Documents";
    settings.substitutionEnabled = true;
    settings.substitutionExtensions = "*.c";
    settings.rules.froms = {from};
    settings.rules.tos = {"bar"};
    return settings;
  }

  /// Adds project conversion by the plug-in library at `library`, for the
  /// patterns it names, with the initialization file `initFile`.
  static void UsePlugin(ConversionSettings& settings, const std::string& library,
                        const std::string& initFile) {
    settings.converter.emplace(library);
    ASSERT_TRUE(settings.converter->LoadPlugin()) << library;
    settings.converter->SetInitFile(initFile);
    settings.converter->GetPluginExtensions(settings.converterExtensions);
    settings.converterEnabled = true;
  }

  /// Adds project conversion by the built test plug-in `name`, with an
  /// initialization file that is there.
  void UseTestPlugin(ConversionSettings& settings, const std::string& name) const {
    test_support::WriteFile(temp / "init.xml", "");
    UsePlugin(settings, std::string(TEST_PLUGIN_DIR) + "/" + name + ".so", temp / "init.xml");
  }

  RunEnd Execute(const ConversionSettings& settings) {
    return ConversionRun(settings, surroundings).Execute();
  }

  static std::string WithCrLf(const std::string& text) {
    return boost::algorithm::replace_all_copy(text, "\n", "\r\n");
  }

  static std::string ReportFile(const std::string& folder) {
    return test_support::ReadFile(folder + "/VarnockReport.txt");
  }

  test_support::TempDir temp;
  std::string source = temp / "project";
  std::string copy = temp / "copy";
  FakeSurroundings surroundings;
};

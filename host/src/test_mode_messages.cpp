/*
 * Builds the single-line messages that a test-mode run writes to standard error.
 */
#include "test_mode_messages.h"

#include <iostream>

namespace {

const char* const kTestModeForm =
    "varnock: not the test-mode command line, which is --test-mode "
    "--ini-file=\"/abs/Varnock.xml\" --src-dir=\"/abs/project\" --dst-dir=\"/abs/new-folder\" "
    "(these four options, in this order, with absolute paths); the main window opens instead";

}  // namespace

void SayWhyTestModeEnds(const std::string& reason) {
  std::cerr << "varnock: test mode: " << reason << std::endl;
}

std::string OptionText(const std::string& name, const std::string& value) {
  return "--" + name + "=\"" + value + "\"";
}

bool AsksForTestMode(const std::string& commandLine) {
  // Eleven is the length of "--test-mode"; a shorter line compares unequal, while "--test-modeX"
  // still counts.
  return commandLine.compare(0, 11, "--test-mode") == 0;
}

void SayTestModeForm() { std::cerr << kTestModeForm << std::endl; }

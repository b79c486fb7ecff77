#pragma once

#include <string>

/// Says on standard error, in one line, why a test-mode run ends with exit
/// code 1: a script that runs the program learns it with or without a
/// display, where a message box may wait unseen.
void SayWhyTestModeEnds(const std::string& reason);

/// `--name="value"`, as a reason names the option it concerns.
std::string OptionText(const std::string& name, const std::string& value);

/// True when `commandLine` begins with the test-mode switch; the caller asks
/// after the line did not match the test-mode form.
bool AsksForTestMode(const std::string& commandLine);

/// Says on standard error, in one line, which command line test mode takes.
void SayTestModeForm();

#pragma once

#include <string>

/// The text of the exception being handled: its what() for a standard
/// exception, a fixed text for any other. Call only inside a catch block.
std::string CurrentExceptionText();

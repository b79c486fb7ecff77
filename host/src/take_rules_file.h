#pragma once

#include <string>

#include "config_file.h"

/// Replaces `rules` with those of the rules file at `path`, as the main
/// window takes them at its start and on Import: a file of the older format
/// is taken only after the user agrees, and then rewritten in the new one; a
/// file with a problem is refused after a message that names it. False, with
/// `rules` unchanged, when the rules were not taken.
bool TakeRulesFile(ConfigFile& rules, const std::string& path);

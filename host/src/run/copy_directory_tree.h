#pragma once

#include <functional>
#include <optional>
#include <string>

#include "run_progress.h"
#include "user_message.h"

/// Puts a Yes/No question of the tree copy to the user; true for Yes.
using CopyQuestion = std::function<bool(const UserMessage& question)>;

/// How a tree copy ended: whether it copied, and, when it refused or a step
/// failed, the message that says why (none after the user declined).
struct CopyOutcome {
  bool copied = false;
  std::optional<UserMessage> refusal;
};

/// Copies the tree below `source` (every folder, empty ones included, and
/// every file, links to folders and files followed, each file with its
/// permission bits and write permission for its owner) to `destination`,
/// stepping `progress` as it goes. Each folder is copied once: where the
/// source reaches it again (through a link, or inside a linked folder), the
/// copy holds a relative link to its first copy. Refuses, before writing
/// anything, an empty destination, one that is the source, holds it or lies
/// inside it, and one whose paths would be too long; asks `mayOverwrite`
/// before writing into a destination that holds entries already, and there
/// replaces a link where the copy puts a file or folder. A link that leads
/// nowhere is copied as a link, unless it leads somewhere from the copy's
/// place; pipes, sockets, devices, entries that cannot be read and links to
/// a folder that holds the source are left out. Each of these gets one line
/// appended to `copyReport`, and the copy goes on. Not copied when the user
/// declined or a step failed; what was copied before stays.
CopyOutcome CopyDirectoryTree(std::string source, std::string destination, RunProgress& progress,
                              const CopyQuestion& mayOverwrite, std::string& copyReport);

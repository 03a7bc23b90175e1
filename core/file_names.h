// Names Windows will not take for a file or folder, told before anything is made: a name ending
// in a dot or a space loses them when it is made (so "a." becomes "a", and a path through "a."
// then leads nowhere), and a device name (CON, NUL.gif, COM1.png) is no file at all.
#pragma once

#include <string>
#include <string_view>

namespace vorlin {

// Why the name (one component of a path, no separator) cannot be a file's, in the user's language:
// a device's name; empty when it can be.
std::string FileNameRefusal(std::string_view name);

// Why the name cannot be a folder's: a device's name, or one ending in a dot or a space; empty
// when it can be. "." and ".." are fine: they are steps, not names.
std::string FolderNameRefusal(std::string_view name);

// The first component of the path, from byte `from` on, that FolderNameRefusal refuses, with the
// reason in `reason`; empty when every one is fine.
std::string FirstRefusedFolder(const std::string& path, std::size_t from, std::string& reason);

}  // namespace vorlin

// The files a drag hands to other programs, kept in a folder of the program's own under the
// user's temporary folder.
#pragma once

#include <optional>
#include <string>

#include "core/bytes.h"

namespace transfer {

// "%TEMP%\Vorlin表情合成机": the program's own folder under the user's temporary folder, which
// holds the folders of dragged and copied files; empty when there is no temporary folder.
std::string ProgramFolder();

// Creates the folder unless it exists; false when it cannot be made.
bool MakeFolder(const std::string& folder);

// "%TEMP%\Vorlin表情合成机\<process id>": one folder per running program, so that one program
// removing its folder at exit never takes a file another one is still dragging.
std::string DragFolder();

// The stem as a file name: characters Windows does not allow in names become '_' (GBK trail bytes
// are left alone), trailing dots and spaces go, and a device name such as "CON" gets a '_' in
// front. Empty when nothing is left.
std::string FileNameStem(const std::string& stem);

// Writes "<drag folder>\<stem><extension>" (".png", ".gif"), creating the folders, replacing an
// earlier file of that name. The file's path, or nothing when the stem is empty or the file cannot
// be written whole.
std::optional<std::string> WriteDragFile(const std::string& stem, vorlin::ByteView bytes, const char* extension);

// CF_HDROP: a DROPFILES with ANSI names naming the one file.
vorlin::Bytes DropFilesNaming(const std::string& path);

}  // namespace transfer

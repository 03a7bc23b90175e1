// The user's own parts on disk: "%APPDATA%\Vorlin表情合成机\自制部件\", one folder per kind (眼睛\,
// 手势\, 脸型\) holding each part's 240-px PNG named by its code ("EU3FA2C1.png"), and the index
// "部件.txt" with their order and names. Every file is written whole; the index is written after
// the part's file, so a crash during an import loses nothing the user had. Reading installs every
// readable part into the engine (compose/parts/own_parts.h); the window and the command line share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compose/parts/part_catalogue.h"

namespace ownparts {

// The own-parts folder, or empty when there is no application-data folder.
std::string OwnPartsFolder();

// Reads the folder's index and parts and installs those that read back whole, in the index's
// order. One notice per file skipped, naming it and why ("自制部件“…\眼睛\EU3FA2C1.png”已损坏，已跳过");
// a missing folder is no part and no notice.
struct LoadReport {
    int installed = 0;
    std::vector<std::string> notices;
};
LoadReport LoadOwnParts(const std::string& folder);

// Adds a picture file as a part of a layer.
struct AddRequest {
    compose::Layer layer = compose::Layer::Eyes;
    std::string file;         // path in the system code page
    std::string name;         // empty: the file's stem
    bool keepBackground = false;
};

enum class AddOutcome {
    Added,         // written, listed and installed
    AlreadyThere,  // the same part is kept already: nothing changed; `name` is its name
    Refused,       // the picture cannot be a part: `message` says why, naming the file
    NotWritten,    // the folder cannot be written: `message` names the file and why
};

struct AddResult {
    AddOutcome outcome = AddOutcome::Refused;
    std::uint32_t fingerprint = 0;
    std::string code;     // "EU3FA2C1" when added or already there
    std::string name;     // the part's name when added or already there
    std::string message;  // one sentence for the user: what was done, or why not
    bool firstFrameOnly = false;  // a GIF of several frames: only the first was taken (told in `message`)
};
AddResult AddOwnPart(const std::string& folder, const AddRequest& request);

// Whether the folder's index lists the part (read or not: a damaged part can still be removed).
bool IsKeptPart(const std::string& folder, compose::Layer layer, std::uint32_t fingerprint);

// Renames or removes a part kept in the folder; an empty text when done, else a sentence naming the
// part and why. A removed part is uninstalled from the engine at once.
std::string RenameOwnPart(const std::string& folder, compose::Layer layer, std::uint32_t fingerprint,
                          const std::string& name);
std::string RemoveOwnPart(const std::string& folder, compose::Layer layer, std::uint32_t fingerprint);

}  // namespace ownparts

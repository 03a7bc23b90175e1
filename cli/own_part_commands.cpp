/*
 * Runs the own-part commands against the own-parts folder, turning each store outcome into console
 * text and an exit code. LoadOwnParts installs what the folder keeps and reports every skipped
 * file as its own line on the error stream. MissingOwnPartOf asks compose which code of a compose
 * or album request names an absent own part. Add, remove and template each print either a success
 * line on the output stream or one sentence on the error stream, and return kExitDone,
 * kExitBadCommandLine or kExitNotWritten.
 */
#include "cli/own_part_commands.h"

#include "cli/exit_codes.h"
#include "compose/codecs/picture_files.h"
#include "compose/ownparts/own_part_index.h"
#include "compose/ownparts/part_making.h"
#include "compose/parts/own_parts.h"
#include "core/whole_file_write.h"
#include "ownparts/own_part_store.h"

namespace cli {

void LoadOwnParts(ConsoleOutput& console) {
    const ownparts::LoadReport report = ownparts::LoadOwnParts(ownparts::OwnPartsFolder());
    for (const std::string& notice : report.notices) console.Error(notice + "\r\n");
}

// Only compose and album requests carry codes, so any other request gives empty text. In an album
// the first entry with a missing part ends the search, and its code is put before the reason so
// the user can find that entry.
std::string MissingOwnPartOf(const Request& request) {
    if (const auto* composed = std::get_if<ComposeRequest>(&request)) return compose::MissingPartReason(composed->recipe);
    if (const auto* album = std::get_if<AlbumRequest>(&request)) {
        for (const compose::Recipe& entry : album->album.entries) {
            const std::string missing = compose::MissingPartReason(entry);
            if (!missing.empty()) return "配方码“" + compose::RecipeCode(entry) + "”：" + missing;
        }
    }
    return std::string();
}

int RunAddPart(const AddPartRequest& request, ConsoleOutput& console) {
    ownparts::AddRequest add;
    add.layer = request.layer;
    add.file = request.file;
    add.name = request.name;
    add.keepBackground = request.keepBackground;
    // An own part added a second time is not an error: AlreadyThere prints the code and message
    // and exits just as Added does, so a script can add the same file again.
    const ownparts::AddResult result = ownparts::AddOwnPart(ownparts::OwnPartsFolder(), add);
    switch (result.outcome) {
    case ownparts::AddOutcome::Added:
    case ownparts::AddOutcome::AlreadyThere:
        // The code alone on the first line, for scripts; then what was done.
        console.Out(result.code + "\r\n" + result.message + "\r\n");
        return kExitDone;
    // A refusal is put down to what the user gave, so it exits as a command-line mistake, and the
    // message is extended to say nothing was added.
    case ownparts::AddOutcome::Refused:
        console.Error(result.message + "，什么也没有添加\r\n");
        return kExitBadCommandLine;
    case ownparts::AddOutcome::NotWritten:
        console.Error(result.message + "\r\n");
        return kExitNotWritten;
    }
    // Reached only when the outcome is none of the four listed cases; it is then treated as a
    // failure to write.
    return kExitNotWritten;
}

int RunListParts(ConsoleOutput& console) {
    std::string lines;
    // Layers are listed in a fixed order: eyes, then gesture, then face. Each line holds the
    // part's code, its layer word and its name. With no own parts, the output is empty text.
    for (compose::Layer layer : {compose::Layer::Eyes, compose::Layer::Gesture, compose::Layer::Face}) {
        for (const compose::OwnPartEntry& part : compose::OwnPartsOf(layer)) {
            lines += compose::OwnPartCode(layer, part.fingerprint) + " " + compose::LayerWord(layer) + " " + part.name + "\r\n";
        }
    }
    console.Out(lines);
    return kExitDone;
}

int RunRemovePart(const RemovePartRequest& request, ConsoleOutput& console) {
    const std::string folder = ownparts::OwnPartsFolder();
    const std::string code = compose::OwnPartCode(request.layer, request.fingerprint);
    // Checked first, so that a code naming no kept part exits as a command-line mistake, while a
    // removal that fails on disk exits as not written.
    if (!ownparts::IsKeptPart(folder, request.layer, request.fingerprint)) {
        console.Error("没有自制部件 " + code + "，什么也没有删除\r\n");
        return kExitBadCommandLine;
    }
    const std::string problem = ownparts::RemoveOwnPart(folder, request.layer, request.fingerprint);
    if (!problem.empty()) {
        console.Error(problem + "\r\n");
        return kExitNotWritten;
    }
    console.Out("已删除自制部件 " + code + "\r\n");
    return kExitDone;
}

int RunTemplate(const TemplateRequest& request, ConsoleOutput& console) {
    const compose::Picture picture = compose::PartTemplate();
    // The output path's extension picks the format, as it does for --compose. The whole file is
    // encoded in memory before anything is written.
    const vorlin::Bytes file = compose::EncodePicture(picture, compose::FormatForPath(request.outputPath));
    const vorlin::WriteOutcome outcome = vorlin::WriteWholeFile(request.outputPath, file);
    if (!outcome.written) {
        console.Error("无法写入 " + request.outputPath + "：" + outcome.reason + "\r\n");
        return kExitNotWritten;
    }
    console.Out("已写入 " + request.outputPath + "（自制部件的模板，" + std::to_string(picture.width) + "×" +
                std::to_string(picture.height) + " 像素）\r\n");
    return kExitDone;
}

}  // namespace cli

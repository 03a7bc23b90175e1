#include "cli/command_line.h"

#include <type_traits>

#include "cli/album_command.h"
#include "cli/caption_letters.h"
#include "cli/compose_command.h"
#include "cli/console_output.h"
#include "cli/exit_codes.h"
#include "cli/export_command.h"
#include "cli/options.h"
#include "cli/own_part_commands.h"
#include "cli/usage_text.h"
#include "compose/captions/glyph_source.h"
#include "fonts/program_glyph_source.h"

namespace cli {
namespace {

// The words every picture of the request says; albums carry theirs in their entries.
std::string_view CaptionOf(const Request& request) {
    if (const auto* compose = std::get_if<ComposeRequest>(&request)) return compose->recipe.caption;
    if (const auto* exported = std::get_if<ExportRequest>(&request)) return exported->caption;
    return std::string_view();
}

// Whether the request reads codes or lists the own parts: those need the own parts read into the
// engine first. An export is of the built-in combinations only; adding and removing work on the
// folder's index and files themselves.
bool NeedsOwnParts(const Request& request) {
    return std::holds_alternative<ComposeRequest>(request) || std::holds_alternative<AlbumRequest>(request) ||
           std::holds_alternative<ListPartsRequest>(request);
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments) {
    // Captions' letters; no font is looked at before the first caption is drawn.
    compose::InstallGlyphSource(&fonts::ProgramGlyphSource());
    return RunCommandLineWithInstalledLetters(arguments);
}

int RunCommandLineWithInstalledLetters(const std::vector<std::string>& arguments) {
    ConsoleOutput console;
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.valid) {
        console.Error("命令行有误：" + parsed.problem + "\r\n\r\n" + UsageText());
        return kExitBadCommandLine;
    }
    if (NeedsOwnParts(parsed.request)) {
        LoadOwnParts(console);
        const std::string missing = MissingOwnPartOf(parsed.request);
        if (!missing.empty()) {
            console.Error(missing + "，什么也没有写\r\n");
            return kExitBadCommandLine;
        }
    }
    const CaptionLettersCheck letters = CheckCaptionLetters(CaptionOf(parsed.request));
    if (letters.exitCode == kExitBadCommandLine) {
        console.Error("命令行有误：" + letters.problem + "\r\n\r\n" + UsageText());
        return letters.exitCode;
    }
    if (letters.exitCode != kExitDone) {
        console.Error(letters.problem + "\r\n");
        return letters.exitCode;
    }
    return std::visit(
        [&console](const auto& request) {
            using Kind = std::decay_t<decltype(request)>;
            if constexpr (std::is_same_v<Kind, ComposeRequest>) {
                return RunCompose(request, console);
            } else if constexpr (std::is_same_v<Kind, ExportRequest>) {
                return RunExport(request, console);
            } else if constexpr (std::is_same_v<Kind, AlbumRequest>) {
                return RunAlbum(request, console);
            } else if constexpr (std::is_same_v<Kind, AddPartRequest>) {
                return RunAddPart(request, console);
            } else if constexpr (std::is_same_v<Kind, ListPartsRequest>) {
                return RunListParts(console);
            } else if constexpr (std::is_same_v<Kind, RemovePartRequest>) {
                return RunRemovePart(request, console);
            } else if constexpr (std::is_same_v<Kind, TemplateRequest>) {
                return RunTemplate(request, console);
            } else {
                console.Out(UsageText());
                return kExitDone;
            }
        },
        parsed.request);
}

}  // namespace cli

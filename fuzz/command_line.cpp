// The command line as the system hands it over: split into arguments as Windows programs split
// theirs, and the arguments read as a request or refused with a sentence. Arguments quoted by the
// rules the splitter follows split back into the same arguments; an accepted request names a
// valid recipe and a size in its range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli/argument_split.h"
#include "cli/options.h"
#include "compose/ownparts/own_part_index.h"
#include "compose/parts/own_parts.h"
#include "core/code_page.h"
#include "core/text.h"
#include "fuzz/fuzz_check.h"

namespace {

// One argument quoted so that SplitCommandLine gives it back as it is; stepped by character, as
// the splitter steps, so that a GBK trail byte with the value of '\' is no backslash.
std::string Quoted(const std::string& argument) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char* at = argument.c_str(); *at != '\0';) {
        const char* next = vorlin::NextCharacter(at);
        if (next == at + 1 && *at == '\\') {
            ++backslashes;
        } else {
            quoted.append(next == at + 1 && *at == '"' ? 2 * backslashes + 1 : backslashes, '\\');
            backslashes = 0;
            quoted.append(at, next);
        }
        at = next;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

// Whether the argument ends in a lead byte without its trail: it would take the closing quote.
bool EndsInLoneLeadByte(const std::string& argument) {
    const char* at = argument.c_str();
    while (*at != '\0') {
        const char* next = vorlin::NextCharacter(at);
        if (*next == '\0') return next == at + 1 && vorlin::IsLeadByte(static_cast<unsigned char>(*at));
        at = next;
    }
    return false;
}

bool SizeInRange(int size) {
    return size >= 16 && size <= 512;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);  // the system's line ends at a zero
    const std::vector<std::string> split = cli::SplitCommandLine(line.c_str());
    FUZZ_CHECK(!split.empty(), "the program's name is always there");
    for (const std::string& argument : split) FUZZ_CHECK(argument.find('\0') == std::string::npos, "no zero byte");

    // A name without quotes or blanks, then every argument quoted: the same arguments again. (A
    // GBK lead byte at an argument's end would join the closing quote: such bytes are no text.)
    std::string again = "vorlin.exe";
    bool text = true;
    for (std::size_t i = 1; i < split.size(); ++i) {
        text = text && !EndsInLoneLeadByte(split[i]);
        again += ' ' + Quoted(split[i]);
    }
    if (text) {
        std::vector<std::string> back = cli::SplitCommandLine(again.c_str());
        back[0] = split[0];
        FUZZ_CHECK(back == split, "quoted arguments split back into the same arguments");
    }

    const std::vector<std::string> arguments(split.begin() + 1, split.end());
    if (arguments.empty()) return 0;
    const cli::ParsedCommandLine parsed = cli::ParseCommandLine(arguments);
    if (!parsed.valid) {
        FUZZ_CHECK(!parsed.problem.empty(), "a refused command line is told why");
        return 0;
    }
    std::visit(
        [](const auto& request) {
            using Request = std::decay_t<decltype(request)>;
            if constexpr (std::is_same_v<Request, cli::ComposeRequest>) {
                FUZZ_CHECK(compose::IsValidRecipe(request.recipe), "a composed recipe is valid");
                FUZZ_CHECK(SizeInRange(request.size), "a size in its range");
                FUZZ_CHECK(!request.outputPath.empty(), "a file to write");
            } else if constexpr (std::is_same_v<Request, cli::ExportRequest>) {
                FUZZ_CHECK(SizeInRange(request.size), "a size in its range");
                FUZZ_CHECK(request.motion >= 0 && request.motion <= 7, "a motion in its range");
            } else if constexpr (std::is_same_v<Request, cli::AlbumRequest>) {
                for (const compose::Recipe& recipe : request.album.entries) {
                    FUZZ_CHECK(compose::IsValidRecipe(recipe), "an album's recipes are valid");
                }
            } else if constexpr (std::is_same_v<Request, cli::AddPartRequest>) {
                FUZZ_CHECK(!request.file.empty(), "a picture to add");
                FUZZ_CHECK(request.name.empty() || compose::CheckPartName(request.name).accepted, "a name the index keeps");
            } else if constexpr (std::is_same_v<Request, cli::RemovePartRequest>) {
                FUZZ_CHECK(request.fingerprint <= compose::kFingerprintMask, "a fingerprint of 24 bits");
            } else if constexpr (std::is_same_v<Request, cli::TemplateRequest>) {
                FUZZ_CHECK(!request.outputPath.empty(), "a file to write");
            }
        },
        parsed.request);
    return 0;
}

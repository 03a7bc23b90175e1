#include "cli/argument_split.h"

#include "core/text.h"

namespace cli {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The next character boundary: one byte, or two for a GBK lead byte and its trail.
const char* NextCharacter(const char* at) {
    return vorlin::NextCharacter(at);
}

// The program's name: quotes group blanks into it, backslashes have no special meaning.
const char* SkipProgramName(const char* at, std::string& name) {
    bool quoted = false;
    while (*at != '\0' && (quoted || !IsBlank(*at))) {
        if (*at == '"') {
            quoted = !quoted;
            ++at;
            continue;
        }
        const char* next = NextCharacter(at);
        name.append(at, next);
        at = next;
    }
    return at;
}

const char* ReadArgument(const char* at, std::string& argument) {
    bool quoted = false;
    for (;;) {
        // Only a character boundary is looked at, so a backslash here is a real one.
        std::size_t backslashes = 0;
        while (*at == '\\') {
            ++backslashes;
            ++at;
        }
        if (*at == '"') {
            argument.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1) {
                argument += '"';
                ++at;
            } else if (quoted && at[1] == '"') {
                argument += '"';
                at += 2;
            } else {
                quoted = !quoted;
                ++at;
            }
            continue;
        }
        argument.append(backslashes, '\\');
        if (*at == '\0' || (!quoted && IsBlank(*at))) return at;
        const char* next = NextCharacter(at);
        argument.append(at, next);
        at = next;
    }
}

}  // namespace

std::vector<std::string> SplitCommandLine(const char* commandLine) {
    std::vector<std::string> arguments;
    if (commandLine == nullptr) return arguments;
    std::string name;
    const char* at = SkipProgramName(commandLine, name);
    arguments.push_back(name);
    for (;;) {
        while (IsBlank(*at)) ++at;
        if (*at == '\0') break;
        std::string argument;
        at = ReadArgument(at, argument);
        arguments.push_back(argument);
    }
    return arguments;
}

}  // namespace cli

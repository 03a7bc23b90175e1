#include "cli/options.h"

#include <optional>

#include "compose/composition.h"
#include "compose/motion.h"

namespace cli {
namespace {

bool SameLetters(const std::string& text, const char* option) {
    std::size_t i = 0;
    for (; option[i] != '\0'; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != option[i]) return false;
    }
    return i == text.size();
}

bool IsHelpOption(const std::string& argument) {
    return SameLetters(argument, "--help") || SameLetters(argument, "-h") || argument == "/?";
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A dash that starts a number ("-5") begins a recipe number, not an option, so that the recipe's
// own range message is what the user sees.
bool LooksLikeOption(const std::string& argument) {
    if (argument == "/?") return true;
    if (argument.size() < 2 || argument[0] != '-') return false;
    return !IsDigit(argument[1]);
}

bool StartsWithNumber(const std::string& argument) {
    if (argument.empty()) return false;
    if ((argument[0] == '-' || argument[0] == '+') && argument.size() > 1) return IsDigit(argument[1]);
    return IsDigit(argument[0]);
}

std::string Quoted(const std::string& text) {
    return "“" + text + "”";
}

std::optional<int> ParseSize(const std::string& text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (!compose::IsValidOutputSize(value)) return std::nullopt;
    return value;
}

std::optional<compose::ImageFormat> ParseFormat(const std::string& text) {
    if (SameLetters(text, "png")) return compose::ImageFormat::Png;
    if (SameLetters(text, "gif")) return compose::ImageFormat::Gif;
    if (SameLetters(text, "bmp")) return compose::ImageFormat::Bmp;
    return std::nullopt;
}

// The arguments after a command, sorted into its options and the rest.
struct CommandArguments {
    std::vector<std::string> positional;
    std::optional<int> size;
    std::optional<compose::ImageFormat> format;
    std::optional<int> motion;
};

ParsedCommandLine Problem(const std::string& problem) {
    ParsedCommandLine parsed;
    parsed.problem = problem;
    return parsed;
}

ParsedCommandLine Valid(Request request) {
    ParsedCommandLine parsed;
    parsed.valid = true;
    parsed.request = std::move(request);
    return parsed;
}

std::string MotionList() {
    std::string list;
    for (int motion = 0; motion < compose::kMotionCount; ++motion) {
        if (motion > 0) list += "、";
        list += std::to_string(motion) + " " + compose::MotionName(motion);
    }
    return list;
}

// An option that takes a value: its name, what is said when the value is missing, and how the
// value is read into the arguments (an empty text when it is good, else what is wrong with it).
struct ValueOption {
    const char* name;
    const char* missingValue;
    bool (*given)(const CommandArguments& read);
    std::string (*take)(const std::string& value, CommandArguments& read);
};

const ValueOption kValueOptions[] = {
    {"--size", "选项 --size 后缺少尺寸", [](const CommandArguments& read) { return read.size.has_value(); },
     [](const std::string& value, CommandArguments& read) {
         read.size = ParseSize(value);
         return read.size ? std::string() : "尺寸应为 16 到 512 之间的整数，而不是" + Quoted(value);
     }},
    {"--format", "选项 --format 后缺少格式", [](const CommandArguments& read) { return read.format.has_value(); },
     [](const std::string& value, CommandArguments& read) {
         read.format = ParseFormat(value);
         return read.format ? std::string() : "格式应为 png、gif 或 bmp，而不是" + Quoted(value);
     }},
    {"--motion", "选项 --motion 后缺少动作", [](const CommandArguments& read) { return read.motion.has_value(); },
     [](const std::string& value, CommandArguments& read) {
         read.motion = compose::ParseMotion(value);
         return read.motion ? std::string() : "动作应为 " + MotionList() + " 之一（名称或编号），而不是" + Quoted(value);
     }},
};

// The options a command takes, by name.
struct CommandOptions {
    std::vector<const char*> accepted;
};

const ValueOption* FindValueOption(const std::string& argument) {
    for (const ValueOption& option : kValueOptions) {
        if (SameLetters(argument, option.name)) return &option;
    }
    return nullptr;
}

bool Accepts(const CommandOptions& options, const ValueOption& option) {
    for (const char* name : options.accepted) {
        if (std::string(name) == option.name) return true;
    }
    return false;
}

// Reads the arguments after the command; an empty text when they are well formed.
std::string ReadCommandArguments(const std::vector<std::string>& arguments, const CommandOptions& options,
                                 CommandArguments& read) {
    const std::string& command = arguments[0];
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!LooksLikeOption(argument)) {
            read.positional.push_back(argument);
            continue;
        }
        if (IsHelpOption(argument)) return "选项 " + argument + " 只能单独使用";
        const ValueOption* option = FindValueOption(argument);
        if (option == nullptr) return "未知的选项 " + argument;
        if (!Accepts(options, *option)) {
            if (std::string(option->name) == "--format") {
                return command + " 没有 --format 选项：文件格式由输出文件的扩展名决定";
            }
            return command + " 没有 " + option->name + " 选项";
        }
        if (option->given(read)) return "选项 " + argument + " 只能给一次";
        if (i + 1 >= arguments.size()) return option->missingValue;
        const std::string problem = option->take(arguments[++i], read);
        if (!problem.empty()) return problem;
    }
    return std::string();
}

// Whether a recipe code names its motion itself ("E07-G03-F12-M01").
bool CodeNamesMotion(const std::string& code) {
    return code.find('M') != std::string::npos || code.find('m') != std::string::npos;
}

ParsedCommandLine ParseCompose(const std::vector<std::string>& arguments) {
    CommandArguments read;
    const std::string problem = ReadCommandArguments(arguments, CommandOptions{{"--size", "--motion"}}, read);
    if (!problem.empty()) return Problem(problem);
    const std::vector<std::string>& given = read.positional;
    if (given.empty()) return Problem("--compose 缺少配方和输出文件");

    // Three numbers or one code, then the output file.
    const bool asNumbers = StartsWithNumber(given[0]);
    const std::size_t recipeArguments = asNumbers ? 3 : 1;
    if (asNumbers) {
        std::size_t numbers = 0;
        while (numbers < given.size() && numbers < 3 && StartsWithNumber(given[numbers])) ++numbers;
        if (numbers < 3) return Problem("配方写成数字时要给三个：眼睛 手势 脸");
    }
    if (given.size() == recipeArguments) return Problem("--compose 缺少输出文件");
    if (given.size() > recipeArguments + 1) return Problem("多余的参数 " + Quoted(given[recipeArguments + 1]));

    const compose::RecipeParse recipe = asNumbers ? compose::ParseRecipeNumbers(given[0], given[1], given[2]) :
                                                    compose::ParseRecipeCode(given[0]);
    if (!recipe.recipe) return Problem(recipe.reason);
    const std::string& output = given[recipeArguments];
    if (output.empty()) return Problem("输出文件名是空的");

    if (read.motion && !asNumbers && CodeNamesMotion(given[0])) {
        return Problem("配方码已含动作（" + given[0] + "），不能再给 --motion");
    }

    ComposeRequest request;
    request.recipe = *recipe.recipe;
    if (read.motion) request.recipe.motion = *read.motion;
    request.outputPath = output;
    request.size = read.size.value_or(kDefaultSize);
    return Valid(request);
}

ParsedCommandLine ParseExport(const std::vector<std::string>& arguments) {
    CommandArguments read;
    const std::string problem =
        ReadCommandArguments(arguments, CommandOptions{{"--size", "--format", "--motion"}}, read);
    if (!problem.empty()) return Problem(problem);
    if (read.positional.empty()) return Problem("--export 缺少文件夹");
    if (read.positional.size() > 1) return Problem("多余的参数 " + Quoted(read.positional[1]));
    if (read.positional[0].empty()) return Problem("文件夹名是空的");

    ExportRequest request;
    request.folder = read.positional[0];
    request.size = read.size.value_or(kDefaultSize);
    request.motion = read.motion.value_or(0);
    if (request.motion != 0 && read.format == compose::ImageFormat::Bmp) {
        return Problem("BMP 只能存静止的图片，动作“" + std::string(compose::MotionName(request.motion)) +
                       "”请用 --format gif 或 png");
    }
    request.format = read.format.value_or(request.motion != 0 ? compose::ImageFormat::Gif : compose::ImageFormat::Png);
    return Valid(request);
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return Problem("缺少命令");
    const std::string& command = arguments[0];
    if (IsHelpOption(command)) {
        if (arguments.size() > 1) return Problem("多余的参数 " + Quoted(arguments[1]));
        return Valid(HelpRequest{});
    }
    if (SameLetters(command, "--compose")) return ParseCompose(arguments);
    if (SameLetters(command, "--export")) return ParseExport(arguments);
    if (LooksLikeOption(command)) return Problem("未知的选项 " + command);
    return Problem("不认识的命令 " + Quoted(command) + "，命令是 --compose、--export 或 --help");
}

}  // namespace cli

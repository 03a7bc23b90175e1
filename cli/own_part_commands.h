// The user's own parts from the command line: reading them from the own-parts folder before any
// code is read, and the commands that add, list and remove them.
#pragma once

#include <string>

#include "cli/console_output.h"
#include "cli/options.h"

namespace cli {

// Installs the own parts the folder keeps; a notice on the error stream for each file skipped.
void LoadOwnParts(ConsoleOutput& console);

// The sentence refusing the request's first code that names an own part this machine lacks
// ("本机没有自制部件 FU3FA2C1"); empty when it lacks none. A list file's lines are checked as it is read.
std::string MissingOwnPartOf(const Request& request);

int RunAddPart(const AddPartRequest& request, ConsoleOutput& console);
int RunListParts(ConsoleOutput& console);
int RunRemovePart(const RemovePartRequest& request, ConsoleOutput& console);
int RunTemplate(const TemplateRequest& request, ConsoleOutput& console);

}  // namespace cli

// URLs handed to the shell, as the recording xdg-open of run_with_site.sh wrote them down.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace status_test {

std::vector<std::string> RecordedUrls();
void ForgetRecordedUrls();
// The shell hands URLs on from a process of its own: they arrive a moment later.
bool WaitForRecordedUrls(std::size_t count, DWORD timeoutMs);

}  // namespace status_test

// Small services of the form runtime that handlers rely on.
#pragma once

#include <windows.h>

#include <string>

namespace forms {

// Default title of a message box that is given none.
inline constexpr const char* kDefaultMessageTitle = "信息：";

// A message box without an owner window, modal for the whole task. Returns the button pressed.
int ShowMessage(const char* text, UINT flags, const char* title = nullptr);

// The folder that holds the running executable, without a trailing backslash.
std::string ProgramDirectory();

// Seeds the random generator from the clock; successive reseeds give different sequences.
void Reseed();
// A random integer from low to high inclusive; every value of the range can occur.
int RandomBetween(int low, int high);

// Hands the URL to the shell with the verb "open" (the default browser for http URLs).
void OpenUrl(const char* url);

}  // namespace forms

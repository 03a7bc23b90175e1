// Window classes that the form runtime registers for its own kinds of control.
#pragma once

#include <windows.h>

namespace forms {

inline constexpr const char* kLabelClass = "VorlinLabel";
inline constexpr const char* kPictureClass = "VorlinPicture";
inline constexpr const char* kTimerClass = "VorlinTimer";
inline constexpr const char* kFormClass = "VorlinForm";

// The one system timer each timer control owns.
inline constexpr UINT_PTR kTimerIdentifier = 1000;

// Registers the classes once per process.
void RegisterControlClasses();

}  // namespace forms

namespace forms {

// Gives a group box its button-face erase and passes its children's commands to the form.
void SubclassGroupBox(HWND groupBox);

}  // namespace forms

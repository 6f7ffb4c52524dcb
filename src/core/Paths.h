#pragma once
#include <QString>

namespace tn {

// The program's own folder: the one that holds "Ressources" (read only). Beside the
// executable in a build; <prefix>/share/tavrin-norvane once installed.
QString ProgramFolder();
// "<program folder>/Ressources/".
QString RessourcesFolder();

// The private temporary folder (mode 0700, under the user's cache folder), created when
// missing. Ends with "/". Empty when it cannot be made.
QString TempFolder();

// The settings file and the former installation's one.
QString SettingsFilePath();
QString OldSettingsFilePath();

}  // namespace tn

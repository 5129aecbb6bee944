#pragma once

#include <QString>

// A module of this program (printing, sound) loaded the first time it is needed, so
// the libraries behind it are mapped only by a run that prints or plays. Modules sit
// next to the program that loads them: in the build tree beside build/app/quorvel
// (links to them beside the other programs and the tests), installed beside
// /usr/lib/quorvel/quorvel. A program installed in /usr/bin (quorvel-hours) finds them
// where the package puts them, ../lib/quorvel from its own folder.
namespace LoadedModule {

// The address of `entry` in the module `name` (the file libname.so), or null with QLibrary's reason.
// The module stays loaded for the rest of the run.
void* resolve(const char* name, const char* entry, QString* error);

} // namespace LoadedModule

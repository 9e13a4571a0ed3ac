#pragma once

#include <QString>

// What the fuzz targets share: a Qt core application (the storage code asks it
// for the executable's name) and a private, empty HOME with its XDG folders,
// made on first use and kept for the life of the process.
namespace FuzzEnvironment {

// The private folder; every call after the first returns the same one.
QString Folder();

} // namespace FuzzEnvironment

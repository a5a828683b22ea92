#pragma once
// The ini that is there but not this user's to read: root's file of mode 600 in a desktop user's
// home, or a folder on its way closed to the user. Read as no file, its defaults would reach
// another server or none, and "cannot connect" would hide the cause: the login names the file.
#include <QString>

namespace qv {

// The first of the standard places (Settings::searchPaths) that this user is kept from, when no
// place before it holds a readable ini; empty otherwise. Tried as the process, not asked of the
// permission bits, so what counts is what this user can do.
QString UnreadableIni();

}  // namespace qv

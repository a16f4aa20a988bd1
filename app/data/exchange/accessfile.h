#pragma once

#include <QString>

// Tells an Access (Jet 3 or Jet 4) database file by its header.
class AccessFile
{
public:
    static bool hasAccessHeader(const QString &path);
};

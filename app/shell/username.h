#pragma once

#include <QString>

// The name of the user logged on.
QString UserName();

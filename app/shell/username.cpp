/*
 * Tries the effective user's password entry, then the login name, then USER; an unset USER gives
 * an empty name.
 */
#include "shell/username.h"

#include <pwd.h>
#include <unistd.h>

QString UserName()
{
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    char name[256] = {};
    if (getlogin_r(name, sizeof name) == 0)
        return QString::fromLocal8Bit(name);
    return qEnvironmentVariable("USER");
}

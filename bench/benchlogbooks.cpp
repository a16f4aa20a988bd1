#include "benchlogbooks.h"

#include <map>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {
QTemporaryDir &folderOf(LogbookShape shape)
{
    static std::map<LogbookShape, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir> &folder = folders[shape];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        generateLogbook(BenchLogbooks::databaseIn(folder->path()), BenchLogbooks::flights, shape);
    }
    return *folder;
}
} // namespace

QString BenchLogbooks::folder(LogbookShape shape)
{
    return folderOf(shape).path();
}

QString BenchLogbooks::scratchFolder(LogbookShape shape)
{
    static std::vector<std::unique_ptr<QTemporaryDir>> scratch;
    scratch.push_back(std::make_unique<QTemporaryDir>());
    const QString path = scratch.back()->path();
    if (!QFile::copy(databaseIn(folder(shape)), databaseIn(path)))
        throw std::runtime_error("cannot copy the benchmark logbook");
    return path;
}

QString BenchLogbooks::databaseIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Zivada.mdb"));
}

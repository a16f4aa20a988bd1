/*
 * Keeps one generated logbook per shape and size for the whole process. Each is made on first
 * request and shared read-only after that. Benchmarks that write get a fresh copy of it in a
 * folder of their own.
 */
#include "benchlogbooks.h"

#include <map>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {
QTemporaryDir &folderOf(LogbookShape shape, int flights)
{
    // The map owns each folder until the process exits, so a returned path stays valid, and a
    // shape and size asked for again reuses the folder without generating again.
    static std::map<std::pair<LogbookShape, int>, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir> &folder = folders[{shape, flights}];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        generateLogbook(BenchLogbooks::databaseIn(folder->path()), flights, shape);
    }
    return *folder;
}
} // namespace

QString BenchLogbooks::folder(LogbookShape shape, int flights)
{
    return folderOf(shape, flights).path();
}

QString BenchLogbooks::scratchFolder(LogbookShape shape, int flights)
{
    // Each call appends a new folder that is kept alive until exit, so two calls never share a
    // copy.
    static std::vector<std::unique_ptr<QTemporaryDir>> scratch;
    scratch.push_back(std::make_unique<QTemporaryDir>());
    const QString path = scratch.back()->path();
    if (!QFile::copy(databaseIn(folder(shape, flights)), databaseIn(path)))
        throw std::runtime_error("cannot copy the benchmark logbook");
    return path;
}

QString BenchLogbooks::databaseIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Zivada.mdb"));
}

// Feeds every file of the folders and files named on the command line to the named fuzz
// target, one call per file, as libFuzzer does when it replays a corpus; the normal build's
// tests run the seeds and reproducers of each target through this one program without a
// fuzzing engine.
#include "support/FuzzTarget.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, FuzzEntry>& fuzzTargets()
{
    static std::map<std::string, FuzzEntry> targets;
    return targets;
}

bool replay(FuzzEntry entry, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    entry(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: fuzz_replay <target> <file or folder>...\ntargets:");
    for (const auto& [name, entry] : fuzzTargets())
        std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

}

bool RegisterFuzzTarget(const char* name, FuzzEntry entry)
{
    return fuzzTargets().emplace(name, entry).second;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const auto target = fuzzTargets().find(argv[1]);
    if (target == fuzzTargets().end())
        return usage();
    int replayed = 0;
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (!QFileInfo(argument).isDir()) {
            ok = replay(target->second, argument) && ok;
            ++replayed;
            continue;
        }
        QDirIterator files(argument, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            ok = replay(target->second, files.next()) && ok;
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return ok ? 0 : 1;
}

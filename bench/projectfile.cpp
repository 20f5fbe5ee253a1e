// Time of opening and saving a project file as the file commands do it: the open reads
// and checks the file, switches to its family and size, rebuilds the tables and takes
// its values; the save writes the whole file. Opens alternate between a JOV6600 and a
// WEZ6600 file, so every open rebuilds for the other family.
//
// Usage: bench_projectfile [rounds]   (exit code 1 when an operation fails or is slow)

#include "model/ParamTables.h"
#include "model/ProjectFile.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr double BUDGET_MS = 50.0;

// Answers the project information question with No; anything else is a failure.
class BenchPrompter final : public platform::Prompter {
public:
    platform::Button ask(const platform::Prompt& prompt) override
    {
        if (!prompt.buttons.testFlag(platform::Button::No)) {
            QTextStream(stderr) << "unexpected message: " << prompt.text << '\n';
            ++unexpected;
        }
        return platform::Button::No;
    }
    QString chooseFile(const platform::FileRequest&) override { return {}; }
    int choose(const QString&, const QString&, const QStringList&) override { return -1; }
    int unexpected = 0;
};

struct Timings {
    std::vector<double> ms;
    void add(const QElapsedTimer& t) { ms.push_back(double(t.nsecsElapsed()) / 1e6); }
    double mean() const
    {
        double sum = 0;
        for (double v : ms)
            sum += v;
        return ms.empty() ? 0 : sum / double(ms.size());
    }
    double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

bool openProject(const QString& path)
{
    PROJECT_FILE_HEADER file;
    if (!READ_PROJECT_FILE(path, file))
        return false;
    DRIVE_FAMILY = file.FILE_FAMILY;
    DRIVE_SIZE = file.FILE_DRIVE_SIZE;
    if (!REBUILD_TABLES() || !APPLY_PROJECT_VALUES(file, PARAM_LIST))
        return false;
    STORE_ACTIVE_VALUES();
    return true;
}

bool selectAndSave(int family, int size, const QString& path)
{
    DRIVE_FAMILY = family;
    DRIVE_SIZE = size;
    return REBUILD_TABLES() && WRITE_PROJECT_FILE(PARAM_LIST, path);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    BenchPrompter prompter;
    platform::installPrompter(&prompter);
    INITIALIZE_TABLES();

    QTemporaryDir dir;
    const QString files[2] = {dir.filePath("bench.JO6"), dir.filePath("bench.WE6")};
    if (!dir.isValid() || !selectAndSave(FAMILY_JOV6600, 0, files[0]) ||
        !selectAndSave(FAMILY_WEZ6600, 106, files[1])) {
        QTextStream(stderr) << "could not write the files to time\n";
        return 1;
    }

    Timings open, save;
    bool ok = true;
    for (int i = 0; i < rounds && ok; ++i) {
        const QString& file = files[i % 2];
        QElapsedTimer t;
        t.start();
        ok = openProject(file);
        open.add(t);
        t.start();
        ok = ok && WRITE_PROJECT_FILE(PARAM_LIST, file);
        save.add(t);
    }
    ok = ok && prompter.unexpected == 0;

    QTextStream out(stdout);
    out << "project file, " << rounds << " rounds\n";
    out << QStringLiteral("  open (read, rebuild, values): mean %1 ms, max %2 ms\n")
               .arg(open.mean(), 0, 'f', 3)
               .arg(open.max(), 0, 'f', 3);
    out << QStringLiteral("  save:                         mean %1 ms, max %2 ms\n")
               .arg(save.mean(), 0, 'f', 3)
               .arg(save.max(), 0, 'f', 3);
    const bool fast = open.max() < BUDGET_MS && save.max() < BUDGET_MS;
    out << (ok ? (fast ? "  within the 50 ms budget\n" : "  OVER the 50 ms budget\n")
               : "  FAILED\n");
    platform::installPrompter(nullptr);
    return ok && fast ? 0 : 1;
}

// Runs a libFuzzer-style driver where libFuzzer is not to hand: every file
// named, or every file in a folder named, and mutated copies of each. The
// input being run is kept in fuzz-last-input, so that a crash can be
// reproduced by running that file alone.

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <random>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

QStringList inputFiles(int argc, char **argv)
{
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        if (!QFileInfo(path).isDir()) {
            files.append(path);
            continue;
        }
        QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
    }
    return files;
}

// A few of the edits mutated files show: flipped bits, bytes replaced by
// extreme digits, fragments removed or repeated.
QByteArray mutated(QByteArray bytes, std::mt19937 &random)
{
    const int edits = std::uniform_int_distribution<int>(1, 8)(random);
    for (int edit = 0; edit < edits && !bytes.isEmpty(); ++edit) {
        const auto at = std::uniform_int_distribution<qsizetype>(0, bytes.size() - 1)(random);
        const auto length = std::min<qsizetype>(bytes.size() - at, std::uniform_int_distribution<int>(1, 64)(random));
        switch (random() % 4) {
        case 0:
            bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
            break;
        case 1:
            bytes.replace(at, std::min<qsizetype>(length, 4), "99999999");
            break;
        case 2:
            bytes.remove(at, length);
            break;
        default:
            bytes.insert(at, bytes.mid(at, length));
            break;
        }
    }
    return bytes;
}

void run(const QByteArray &input)
{
    QFile last(QStringLiteral("fuzz-last-input"));
    if (last.open(QIODevice::WriteOnly))
        last.write(input);
    last.close();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
}

} // namespace

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    const int copies = qEnvironmentVariableIsSet("FUZZ_MUTATIONS") ? qEnvironmentVariableIntValue("FUZZ_MUTATIONS")
                                                                    : 100;
    std::mt19937 random(qEnvironmentVariableIntValue("FUZZ_SEED"));
    const QStringList files = inputFiles(argc, argv);
    if (files.isEmpty()) {
        std::fprintf(stderr, "No inputs given.\n");
        return 1;
    }
    long long runs = 0;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Named before it runs, so that a crash says which file it was.
        std::printf("%s\n", QFile::encodeName(path).constData());
        std::fflush(stdout);
        const QByteArray original = file.readAll();
        run(original);
        for (int copy = 0; copy < copies; ++copy)
            run(mutated(original, random));
        runs += 1 + copies;
    }
    std::printf("%lld inputs from %lld files ran without a crash\n", runs, (long long)files.size());
    return 0;
}

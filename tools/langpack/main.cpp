// langpack: turns the plain text of a language pack into a pack and back.
//   langpack encrypt [--reproducible] IN.txt OUT.lang
//   langpack decrypt IN.lang OUT.txt
// --reproducible takes salt and vector from the text itself, so a build makes the same bytes
// every time.

#include "persist/lang_cipher.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: langpack encrypt [--reproducible] IN.txt OUT.lang\n"
               "       langpack decrypt IN.lang OUT.txt\n",
        stderr);
    return 2;
}

bool read_all(const QString& path, QByteArray& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "langpack: cannot read %s\n", qPrintable(path));
        return false;
    }
    out = f.readAll();
    return true;
}

bool write_all(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        std::fprintf(stderr, "langpack: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    const bool reproducible = args.removeAll(QStringLiteral("--reproducible")) > 0;
    if (args.size() != 2 || (command != u"encrypt" && command != u"decrypt"))
        return usage();

    QByteArray in;
    if (!read_all(args[0], in))
        return 1;
    std::optional<QByteArray> out;
    if (command == u"decrypt") {
        out = Lang_Decrypt(in);
    } else if (reproducible) {
        const std::array<uint8_t, 32> digest = sha256_of(in);
        std::array<uint8_t, kPackSaltSize> salt;
        std::array<uint8_t, kPackIvSize> iv;
        std::copy_n(digest.begin(), salt.size(), salt.begin());
        std::copy_n(digest.begin() + salt.size(), iv.size(), iv.begin());
        out = Lang_Encrypt(in, salt, iv);
    } else {
        out = Lang_Encrypt(in);
    }
    if (!out) {
        std::fprintf(stderr, "langpack: %s is not a language pack\n", qPrintable(args[0]));
        return 1;
    }
    return write_all(args[1], *out) ? 0 : 1;
}

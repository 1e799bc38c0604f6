// export_ink_check [--stroked] FONT TEXT READER.png: holds a reader's picture of an export of
// TEXT in FONT against our own rendering of it and prints one line of measures, PASS or FAIL.
// Exit code 0 when they agree, 1 when not, 2 for bad arguments or an unreadable font or picture.
// scripts/check-exports runs it on what LibreOffice and Inkscape draw.

#include "ink_compare.h"
#include "reference_text.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>

#include <cstdio>

namespace {

int fail_usage(const QString& message)
{
    std::fprintf(stderr, "export_ink_check: %s\nusage: export_ink_check [--stroked] FONT TEXT READER.png\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool stroked = args.removeAll(QStringLiteral("--stroked")) > 0;
    if (args.size() != 3)
        return fail_usage(QStringLiteral("three arguments needed"));
    const QImage reader(args[2]);
    if (reader.isNull())
        return fail_usage(QStringLiteral("cannot read the picture %1").arg(args[2]));
    QString error;
    const auto c = compare_with_our_rendering(reader, args[0], args[1], stroked ? ReaderInk::Stroked : ReaderInk::Filled, error);
    if (!c)
        return fail_usage(error);
    std::printf("%s\n", qPrintable(c->summary()));
    return c->passed ? 0 : 1;
}

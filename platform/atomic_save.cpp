#include "platform/atomic_save.h"

#include <QFileInfo>
#include <QSaveFile>

QString save_refusal(const QString& path)
{
    const QFileInfo target(path); // follows symbolic links
    if (target.exists() && !target.isFile())
        return QStringLiteral("not a regular file");
    return {};
}

bool save_atomically(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (const QString why = save_refusal(path); !why.isEmpty())
        return fail(why);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    if (!write(f)) {
        const QString why = f.error() != QFileDevice::NoError ? f.errorString() : QStringLiteral("the contents could not be made");
        f.cancelWriting();
        return fail(why);
    }
    if (!f.commit())
        return fail(f.errorString());
    return true;
}

// What each copy command puts on the clipboard: one format, the document's exact bytes.

#include "export/clipboard_formats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every line ends in CR LF, so any line-ending conversion on the way to the clipboard would change
// the bytes and fail the exact comparisons below.
const QByteArray kDoc = QByteArrayLiteral("<svg>\r\n</svg>\r\n");

} // namespace

TEST(ClipboardFormats, EachCopyHoldsExactlyItsOneFormat)
{
    // Static because QCoreApplication keeps references to argc and argv, which must outlive it;
    // the application is made only when none exists yet, and never deleted.
    static int argc = 1;
    static char name[] = "export_tests";
    static char* argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);

    const struct {
        std::function<void()> copy;
        QString mime;
        QByteArray data;
    } cases[] = {
        { [] { Set_Clip_AI(kDoc); }, QStringLiteral("application/illustrator"), kDoc },
        { [] { Set_Clip_SVG(kDoc, SvgClip::Registered); }, QStringLiteral("image/svg+xml"), kDoc },
        // The text form ends with one terminating zero byte.
        { [] { Set_Clip_SVG(kDoc, SvgClip::Text); }, QStringLiteral("text/plain"), kDoc + QByteArray(1, '\0') },
        { [] { set_clip_emf(kDoc); }, QStringLiteral("image/emf"), kDoc },
    };
    // Each copy replaces what the clipboard held, so the formats check also proves that no format
    // from an earlier case lingers.
    for (const auto& tc : cases) {
        tc.copy();
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(m) << tc.mime.toStdString();
        EXPECT_EQ(m->formats(), QStringList { tc.mime });
        EXPECT_EQ(m->data(tc.mime), tc.data) << tc.mime.toStdString();
    }
}

TEST(ClipboardFormats, SvgTextFormIsTheDocumentAndOneZeroByte)
{
    // Checked on the mime data itself: one more byte than the document, a zero last, and the
    // document first, so the zero is appended rather than put in place of a byte.
    const auto text = svg_mime_data(kDoc, SvgClip::Text);
    EXPECT_EQ(text->formats(), QStringList { kMimeText });
    const QByteArray bytes = text->data(kMimeText);
    EXPECT_EQ(bytes.size(), kDoc.size() + 1);
    EXPECT_EQ(bytes.back(), '\0');
    EXPECT_TRUE(bytes.startsWith(kDoc));
}

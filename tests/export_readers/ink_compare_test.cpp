// The ink comparison the reader tests rely on: it must let through the same text at another
// size and place, and catch a picture that is mirrored, stretched or shows other glyphs.

#include "ink_compare.h"
#include "reference_text.h"

#include "test_paths.h"

#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kEm = 120;

QImage reference(const char* text)
{
    QString error;
    const auto picture = render_reference_text(fixture("symbol.ttf"), QString::fromLatin1(text), kEm, error);
    EXPECT_TRUE(picture) << error.toStdString();
    return picture.value_or(QImage());
}

// `picture` transformed by `t` onto a larger white page, as a reader with another resolution
// and margins would draw it.
QImage on_page(const QImage& picture, const QTransform& t)
{
    QImage page(picture.width() * 3, picture.height() * 3, QImage::Format_Grayscale8);
    page.fill(255);
    QPainter p(&page);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(40, 30);
    p.setTransform(t, true);
    p.drawImage(0, 0, picture);
    return page;
}

// The outline of the ink, one pixel wide: what a reader draws of a stroked export.
QImage outline_of(const QImage& picture)
{
    const QImage dark = ink_darkness(picture);
    QImage out(picture.size(), QImage::Format_Grayscale8);
    out.fill(255);
    auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < dark.width() && y < dark.height() && dark.constScanLine(y)[x] >= 128;
    };
    for (int y = 0; y < dark.height(); ++y)
        for (int x = 0; x < dark.width(); ++x)
            if (ink(x, y) && !(ink(x - 1, y) && ink(x + 1, y) && ink(x, y - 1) && ink(x, y + 1)))
                out.scanLine(y)[x] = 0;
    return out;
}

struct Case {
    const char* name;
    ReaderInk kind;
    std::function<QImage()> reader;
    bool passes;
};

} // namespace

TEST(InkCompare, TellsTheSameTextFromAnother)
{
    const QImage ours = reference("ABCD");
    const Case cases[] = {
        { "same text, larger and moved", ReaderInk::Filled, [&] { return on_page(ours, QTransform::fromScale(2.5, 2.5)); }, true },
        { "same text, smaller", ReaderInk::Filled, [&] { return on_page(ours, QTransform::fromScale(0.5, 0.5)); }, true },
        { "mirrored top to bottom", ReaderInk::Filled, [&] { return on_page(ours, QTransform(1, 0, 0, -1, 0, ours.height())); }, false },
        { "stretched a tenth wider", ReaderInk::Filled, [&] { return on_page(ours, QTransform::fromScale(1.1, 1)); }, false },
        { "the glyphs in another order", ReaderInk::Filled, [&] { return reference("DCBA"); }, false },
        { "outline, larger", ReaderInk::Stroked, [&] { return on_page(outline_of(on_page(ours, QTransform::fromScale(3, 3))), {}); }, true },
        { "outline, smaller", ReaderInk::Stroked, [&] { return on_page(outline_of(ours), QTransform::fromScale(0.7, 0.7)); }, true },
        { "outline of other glyphs", ReaderInk::Stroked, [&] { return outline_of(reference("DCBA")); }, false },
        { "filled where an outline is due", ReaderInk::Stroked, [&] { return ours; }, false },
    };
    for (const Case& c : cases) {
        const InkComparison r = compare_ink(c.reader(), ours, c.kind);
        EXPECT_EQ(r.passed, c.passes) << c.name << ": " << r.summary().toStdString();
    }
}

// A blank picture passes only for a text without ink, such as spaces.
TEST(InkCompare, BlankPictures)
{
    QImage blank(200, 100, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    const QImage ours = reference("ABCD");
    const QImage spaces = reference("  ");
    EXPECT_FALSE(compare_ink(blank, ours, ReaderInk::Filled).passed);
    EXPECT_TRUE(compare_ink(blank, spaces, ReaderInk::Stroked).passed);
    EXPECT_FALSE(compare_ink(ours, spaces, ReaderInk::Filled).passed);
}

TEST(InkCompare, UnreadableFontIsAnError)
{
    QString error;
    EXPECT_FALSE(render_reference_text(fixture("random.ttf"), QStringLiteral("A"), kEm, error));
    EXPECT_FALSE(error.isEmpty());
}

#include "records/resource_name.h"

#include <gtest/gtest.h>

TEST(ResourceName, Type1MetricsFilesPairWithTheirOutlines)
{
    struct Case {
        const char* path;
        const char* resource;
    };
    const Case cases[] = {
        { "/f/a.ttf", "/f/a.ttf" },
        { "/f/a.otf", "/f/a.otf" },
        { "/f/a.pfm", "/f/a.pfm|/f/a.pfb" },
        { "/F/SAMPLE-REGULAR.PFM", "/F/SAMPLE-REGULAR.PFM|/F/SAMPLE-REGULAR.pfb" },
        { "/f/a.Pfm", "/f/a.Pfm|/f/a.pfb" },
        { "/f/a.pfm.ttf", "/f/a.pfm.ttf" },
        { "/f/x.pfm/a.otf", "/f/x.pfm/a.otf" },
        { "/f/notes.pfmx", "/f/notes.pfmx" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get_Font_Resource_Name(QString::fromLatin1(c.path)), QString::fromLatin1(c.resource)) << c.path;
}

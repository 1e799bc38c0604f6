#pragma once
// The font list on screen as the main window has it after a folder was opened and read: a
// 1200 × 900 list of 100-pixel rows over real fonts (DejaVu and Liberation from the Debian
// packages), every record read beforehand as a worker reads it, built as the program builds it
// on a clock that stands still. Shared by the list benchmarks.

#include "app/app_core.h"
#include "catalogue/record_reading.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

inline constexpr int kWidth = 1200;
inline constexpr int kHeight = 900;
inline constexpr int kRowHeight = 100;

inline const char* const kFontDirs[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/liberation2",
};

inline QStringList source_fonts()
{
    QStringList files;
    for (const char* d : kFontDirs) {
        const QDir dir(QString::fromLatin1(d));
        for (const QString& name : dir.entryList({ QStringLiteral("*.ttf") }, QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

// A record as a worker leaves it, copied from one that was read: what drawing its row needs.
inline std::unique_ptr<TFontRec> read_copy(const TFontRec& read)
{
    auto fr = std::make_unique<TFontRec>();
    fr->Dir = read.Dir;
    fr->FName = read.FName;
    fr->FontName = read.FontName;
    fr->FFName_Corrected = read.FFName_Corrected;
    fr->LFontW = read.LFontW;
    fr->Font_Props = read.Font_Props;
    fr->Font_Width_Curr = read.Font_Width_Curr;
    fr->GlyphsCount = read.GlyphsCount;
    fr->GlyphsCountReal = read.GlyphsCountReal;
    fr->F_is_Installed_Font = read.F_is_Installed_Font;
    fr->F_is_System_Font = read.F_is_System_Font;
    fr->Load_Error = read.Load_Error.load();
    fr->FontLoaded = read.FontLoaded.load();
    return fr;
}

// The timers never fire: each benchmark takes the steps itself.
class StillClock : public ListClock, public ListTimers {
public:
    uint32_t now() const override { return t; }
    std::unique_ptr<ListTimer> make_timer(int interval_ms) override { return std::make_unique<Still>(interval_ms); }
    void process_messages() override { }
    uint32_t t = 0;

private:
    class Still : public ListTimer {
    public:
        explicit Still(int ms) : ms_(ms) { }
        void set_interval(int ms) override { ms_ = ms; }
        int interval() const override { return ms_; }
        void start() override { }
        void stop() override { }
        bool active() const override { return false; }

    private:
        int ms_;
    };
};

// A list on screen as the main window has it after a folder was opened and read.
class Scene {
public:
    // Each of `paths` becomes `copies` records, all read on this thread unless `read` is false.
    Scene(const QStringList& paths, int copies, bool read = true)
    {
        view.painter.Set_Sizes_of_BMPs(kWidth, kHeight);
        view.painter.set_creating(false);
        view.geometry.set_List_Rec_H(kRowHeight);
        view.text_settings_changed();
        const auto measure = [this](TFontRec& fr) { return view.measure_width(fr); };
        for (int c = 0; c < copies; ++c)
            for (const QString& path : paths) {
                auto fr = std::make_unique<TFontRec>();
                init_file_record(*fr, path);
                if (read)
                    read_catalogue_record(*fr, false, {}, measure);
                catalogue.append_record(std::move(fr), Catalogue::Tags::Given);
            }
    }

    int failed() const
    {
        int n = 0;
        for (const auto& fr : catalogue.Matrix_Orig)
            n += !fr->FontLoaded;
        return n;
    }
    // Scrolls to row `row` at the top and draws everything.
    void show_row(int64_t row)
    {
        view.geometry.List_Scroll_V = int32_t(-row * kRowHeight);
        view.redraw();
    }
    int64_t rows() const { return int64_t(catalogue.Matrix.size()); }

    StillClock clock;
    AppCore core { clock, clock };
    Catalogue& catalogue = core.catalogue();
    LoadingWorkers& workers = core.workers();
    ListView& view = core.list();
};

// The list most benchmarks share: every source font three times, about a hundred rows. Scenes
// shared between benchmarks live until the process ends (their workers are idle).
inline Scene& shared_scene()
{
    static Scene* scene = [] {
        auto* s = new Scene(source_fonts(), 3);
        if (s->rows() == 0 || s->failed() > 0) {
            std::fprintf(stderr, "list bench: %lld records, %d not read: are fonts-dejavu and fonts-liberation2 installed?\n",
                static_cast<long long>(s->rows()), s->failed());
            std::exit(1);
        }
        return s;
    }();
    return *scene;
}

#pragma once
// A font list as the window builds it (the program's run-time objects, the real list control
// and its key preview) on a clock and timers the test turns by hand, with records that need no
// font file: each row is a failed record named "Font <i>".

#include "app/app_core.h"
#include "fontfile/read_file_record.h"
#include "gui_app.h"
#include "listview/ui/key_preview.h"
#include "listview/ui/lister.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <map>

class FakeTimer : public ListTimer {
public:
    explicit FakeTimer(int interval) : interval_(interval) { }
    void set_interval(int ms) override { interval_ = ms; }
    int interval() const override { return interval_; }
    void start() override { active_ = true; }
    void stop() override { active_ = false; }
    bool active() const override { return active_; }
    // The timer's interval passes: true when it was running and fired.
    bool fire()
    {
        if (!active_)
            return false;
        on_timeout();
        return true;
    }

private:
    int interval_;
    bool active_ = false;
};

class FakeClock : public ListClock, public ListTimers {
public:
    uint32_t t = 1'000'000;
    uint32_t now() const override { return t; }
    std::unique_ptr<ListTimer> make_timer(int interval_ms) override { return std::make_unique<FakeTimer>(interval_ms); }
    void process_messages() override { }
};

inline FakeTimer& fake(const std::unique_ptr<ListTimer>& t)
{
    return static_cast<FakeTimer&>(*t);
}

struct ListHarness {
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 500;
    static constexpr int kBar = 370;
    static constexpr int kSlider = 105;

    // Widgets need the application object before anything else is made.
    struct App {
        App() { ensure_gui<QApplication>(); }
    } app;
    FakeClock clock;
    AppCore core { clock, clock };
    Catalogue& catalogue = core.catalogue();
    LoadingWorkers& workers = core.workers();
    ListView& view = core.list();
    ListInteraction& ia = core.interaction();
    TLister lister;
    KeyPreview preview { ia.keys, lister, lister };
    std::map<QString, int> signals_seen;

    explicit ListHarness(int rows, int hidden = 0)
    {
        // No tab columns and no hints: rows show the plain text and the overlay stays clean.
        view.text.F_TabStops_Show = false;
        view.painter.hints = { false, false, false, false, false };
        catalogue.set_star_filter(hidden > 0);
        for (int i = 0; i < rows + hidden; ++i) {
            auto fr = std::make_unique<TFontRec>();
            init_file_record(*fr, QStringLiteral("/nonexistent/font%1.ttf").arg(i));
            fr->FontName = QStringLiteral("Font %1").arg(i);
            fr->Categories[1] = i < rows; // the star filter hides the others
            fr->Load_Error = true;
            catalogue.append_record(std::move(fr), Catalogue::Tags::Given, true);
        }
        lister.resize(kWidth, kHeight);
        lister.picture = &view.painter.bmpList1_Overlay;
        lister.attach(ia, view, catalogue);
        view.painter.Set_Sizes_of_BMPs(kWidth, kHeight);
        ia.scroller.set_sizes(QSize(20, kBar), QSize(20, kSlider));
        ia.ruler.set_size(QSize(kWidth, 25));
        view.redraw();
        qApp->installEventFilter(&preview);
        lister.show();
        lister.activateWindow();
        QCoreApplication::processEvents();
        lister.setFocus();
        QObject::connect(&ia.mouse, &ListMouse::context_menu_requested, [this] { ++signals_seen["menu"]; });
        QObject::connect(&ia.mouse, &ListMouse::edit_in_place_requested, [this](int row) { signals_seen["edit"] = row + 1; });
        QObject::connect(&ia.mouse, &ListMouse::file_drag_requested, [this] { ++signals_seen["drag"]; });
    }
    ~ListHarness() { qApp->removeEventFilter(&preview); }

    // A row read from a real font file, as a worker leaves it; nullptr when the font is missing.
    PFontRec add_read_row(const QString& path)
    {
        auto fr = std::make_unique<TFontRec>();
        init_file_record(*fr, path);
        if (read_file_record(*fr, false) != RecordRead::Loaded)
            return nullptr;
        fr->Font_Width_Curr = view.measure_width(*fr);
        fr->FontLoaded = true;
        PFontRec p = catalogue.append_record(std::move(fr), Catalogue::Tags::Given, false);
        view.redraw();
        return p;
    }

    int R() const { return view.geometry.List_Rec_H; }
    int V() const { return view.geometry.List_Scroll_V; }
    // A point in the body of row i as it shows now.
    QPoint body(int i) const { return QPoint(300, view.geometry.row_top(i) + R() / 2); }
    // A point on the boundary below row i.
    QPoint boundary(int i) const { return QPoint(300, view.geometry.row_top(i) + R() - 1); }

    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held, Qt::KeyboardModifiers m = {})
    {
        QMouseEvent e(type, QPointF(p), lister.mapToGlobal(QPointF(p)), b, held, m);
        QCoreApplication::sendEvent(&lister, &e);
    }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        mouse(QEvent::MouseButtonPress, p, b, b, m);
    }
    void move(QPoint p, Qt::MouseButtons held = {}, Qt::KeyboardModifiers m = {})
    {
        mouse(QEvent::MouseMove, p, Qt::NoButton, held, m);
    }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, p, b, Qt::NoButton);
    }
    void click(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        press(p, b, m);
        release(p, b);
    }
    // A key as the user types it: the window's preview first, then the list.
    void key(int k, Qt::KeyboardModifiers m = {}, const QString& text = {})
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &lister;
        QKeyEvent e(QEvent::KeyPress, k, m, text);
        QCoreApplication::sendEvent(target, &e);
    }

    std::vector<int> selected() const
    {
        std::vector<int> rows;
        for (size_t i = 0; i < catalogue.Matrix.size(); ++i)
            if (catalogue.Matrix[i]->Sel)
                rows.push_back(int(i));
        return rows;
    }
    int counted() const
    {
        int n = 0;
        for (PFontRec fr : catalogue.Matrix)
            n += fr->Sel;
        return n;
    }
};

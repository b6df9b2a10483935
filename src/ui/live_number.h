#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>
#include <string_view>

namespace ui {

// A number the clock refreshes 50 times a second (the average speed, the seconds), right-aligned
// and vertically centred as its label was. A refresh costs only what the changed characters
// need: the characters are copied from a glyph atlas drawn once (digits, point, minus, blank,
// each in a cell of its advance), only the cells that differ from the last text are redrawn,
// and there is no text layout, size hint or geometry work.
//
// On X11 the cells live in a child window of the display server that Qt does not know about:
// the atlas is a server-side pixmap, a refresh copies the changed cells into the window's
// background pixmap and clears that span (the server repaints it, also after any exposure),
// then flushes once; Qt paints nothing for it. Elsewhere (other platforms, a scaled display,
// an unusual pixel format) the widget paints the changed span itself.
class LiveNumber : public QWidget {
    Q_OBJECT

 public:
    LiveNumber(QWidget* parent, const QString& name, const QFont& font);
    ~LiveNumber() override;

    // Digits, '.', '-' and blanks; any other character shows as a blank. At most kMaxChars.
    void SetText(std::string_view text);
    void SetText(const QString& text);
    QString text() const;  // what it shows, for tests and accessibility

    // Whether the display server paints it (X11) rather than Qt.
    bool ServerPainted() const { return native_ != nullptr; }
    // Qt paints it even on X11 (the floor benchmark compares both).
    void SetServerPaintAllowed(bool allowed);

    static constexpr int kMaxChars = 24;

 protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

 private:
    struct Native;
    struct Cell {
        int x = 0;      // left edge in the widget
        int glyph = 0;  // index into the atlas
        bool operator==(const Cell&) const = default;
    };
    struct Cells {
        std::array<Cell, kMaxChars> at{};
        int count = 0;
    };

    static int GlyphOf(char c);
    Cells Layout(std::string_view text) const;
    // The span [left, right) where `a` and `b` differ.
    std::pair<int, int> ChangedSpan(const Cells& a, const Cells& b) const;
    void EnsureAtlas();
    void DropAtlas();  // after a font, palette or size change
    void UpdateNative();
    void Refresh(int left, int right);

    std::array<char, kMaxChars> chars_{};
    int size_ = 0;
    Cells cells_;
    // The atlas: a blank area as wide as the widget, then one cell per glyph.
    QImage atlas_;
    std::array<int, 13> glyphLeft_{};
    std::array<int, 13> glyphWidth_{};
    bool serverPaintAllowed_ = true;
    std::unique_ptr<Native> native_;
};

}  // namespace ui

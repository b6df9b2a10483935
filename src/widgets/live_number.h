#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>
#include <string_view>

namespace widgets {

// A number the clock or a keystroke refreshes (the average speed, the seconds, the keys, the
// misses, the moving speeds), aligned left or right and vertically centred as its label was. A
// refresh costs only what the changed characters need: the characters are copied from a glyph
// atlas drawn once (digits, point, minus, blank and the few extra characters the number's text
// uses, such as the keys' unit, each in a cell of its advance), only the cells that differ from
// the last text are redrawn, and there is no text layout, size hint or geometry work.
//
// On X11 the cells live in a child window of the display server that Qt does not know about:
// the atlas is a server-side pixmap, a refresh copies the changed cells into the window's
// background pixmap and clears that span (the server repaints it, also after any exposure),
// then flushes once; Qt paints nothing for it. Elsewhere (other platforms, a scaled display,
// an unusual pixel format) the widget paints the changed span itself. grab() and render() always
// get the widget's own painting, so screenshots show the number on every platform.
class LiveNumber : public QWidget {
    Q_OBJECT

 public:
    // `align`: Qt::AlignRight or Qt::AlignLeft. `extraGlyphs`: characters beyond digits, '.',
    // '-' and blank that the text may hold (at most kMaxExtraGlyphs).
    LiveNumber(QWidget* parent, const QString& name, const QFont& font,
               Qt::Alignment align = Qt::AlignRight, const QString& extraGlyphs = QString());
    ~LiveNumber() override;

    // Digits, '.', '-', blanks and the extra glyphs; any other character shows as a blank. At
    // most kMaxChars.
    void SetText(std::string_view text);
    void SetText(const QString& text);
    QString text() const;  // what it shows, for tests and accessibility

    // Whether the display server paints it (X11) rather than Qt.
    bool ServerPainted() const { return native_ != nullptr; }
    // Qt paints it even on X11 (the floor benchmark compares both).
    void SetServerPaintAllowed(bool allowed);

    static constexpr int kMaxChars = 24;
    static constexpr int kMaxExtraGlyphs = 3;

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

    static constexpr int kMaxGlyphs = 13 + kMaxExtraGlyphs;

    int GlyphOf(char16_t c) const;
    void Store(const std::array<char16_t, kMaxChars>& chars, int size);
    Cells Layout() const;
    // The span [left, right) where `a` and `b` differ.
    std::pair<int, int> ChangedSpan(const Cells& a, const Cells& b) const;
    void EnsureAtlas();
    void DropAtlas();  // after a font, palette or size change
    void UpdateNative();
    void Refresh(int left, int right);

    std::array<char16_t, kMaxChars> chars_{};
    int size_ = 0;
    Cells cells_;
    Qt::Alignment align_;
    // The glyphs the atlas holds, the blank last.
    std::array<char16_t, kMaxGlyphs> glyphs_{};
    int glyphCount_ = 0;
    // The atlas: a blank area as wide as the widget, then one cell per glyph.
    QImage atlas_;
    std::array<int, kMaxGlyphs> glyphLeft_{};
    std::array<int, kMaxGlyphs> glyphWidth_{};
    bool serverPaintAllowed_ = true;
    std::unique_ptr<Native> native_;
};

}  // namespace widgets

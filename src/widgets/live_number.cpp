/*
 * Shows a short number by copying glyph cells from an atlas drawn once. SetText goes through
 * Store, which lays the text out into cells, finds the span that differs from the last cells and
 * passes it to Refresh. Refresh either copies cells on the X server or asks Qt to repaint the
 * span, which paintEvent then fills from the atlas. EnsureAtlas builds the atlas and glyph widths
 * lazily once the widget has a size, and DropAtlas discards both the atlas and the server window
 * after a font, palette or size change; UpdateNative, called on show, hide and move, creates,
 * places and maps that window.
 */
#include "widgets/live_number.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#if defined(HK_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define HK_SERVER_PAINT 1
#endif

namespace widgets {

namespace {
// These are twelve characters, so the digits take glyphs 0 to 9, '.' glyph 10 and '-' glyph 11;
// with the blank they make the 13 in kMaxGlyphs.
constexpr char kNumberGlyphs[] = "0123456789.-";

// A rectangle of the widget in the atlas image's pixels.
QRectF InPixels(const QRect& r, qreal ratio) {
    // Scales each edge by the device pixel ratio: at ratio 2 the rectangle at (3,0) sized 5x20
    // becomes (6,0) sized 10x40.
    return QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
}
}  // namespace

#ifdef HK_SERVER_PAINT

// The child window, its background pixmap (what it shows) and the atlas pixmap, all on the
// server. Graphics exposures are off: a copy wakes nobody.
struct LiveNumber::Native {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_pixmap_t shown = 0;
    xcb_pixmap_t atlas = 0;
    xcb_gcontext_t gc = 0;

    ~Native() {
        xcb_destroy_window(connection, window);
        xcb_free_pixmap(connection, shown);
        xcb_free_pixmap(connection, atlas);
        xcb_free_gc(connection, gc);
        xcb_flush(connection);
    }

    void Copy(int sourceX, int targetX, int width, int height) {
        xcb_copy_area(connection, atlas, shown, gc, static_cast<std::int16_t>(sourceX), 0,
                      static_cast<std::int16_t>(targetX), 0, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height));
    }

    // The window shows its background pixmap again over [left, right).
    void Show(int left, int right, int height) {
        // Setting the background again before clearing makes the window take the pixmap's current
        // contents, since the server may keep its own copy of a background. Clearing with
        // exposures off then repaints only [left, right) from it and sends no events.
        xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXMAP, &shown);
        xcb_clear_area(connection, 0, window, static_cast<std::int16_t>(left), 0,
                       static_cast<std::uint16_t>(right - left),
                       static_cast<std::uint16_t>(height));
        xcb_flush(connection);
    }

    // A 24-bit (or 32-bit opaque) TrueColor window whose pixels are 32-bit little-endian
    // 0x00RRGGBB: the atlas image goes up as it is. Null for anything else.
    static std::unique_ptr<Native> Create(xcb_connection_t* c, xcb_window_t parent,
                                          const QImage& atlas, const QRect& geometry) {
        xcb_get_geometry_reply_t* g =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr);
        if (g == nullptr) return nullptr;
        const std::uint8_t depth = g->depth;
        std::free(g);
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, parent), nullptr);
        if (a == nullptr) return nullptr;
        const xcb_visualid_t visual = a->visual;
        std::free(a);
        const xcb_setup_t* setup = xcb_get_setup(c);
        bool pixelsFit = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
        bool bitsFit = false;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
            if (f.data->depth == depth) bitsFit = f.data->bits_per_pixel == 32;
        }
        bool visualFits = false;
        for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
            for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
                for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                    if (v.data->visual_id != visual) continue;
                    visualFits = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                                 v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 &&
                                 v.data->blue_mask == 0xff;
                }
            }
        }
        // Any mismatch leaves native_ null, and the widget then paints itself.
        if (!pixelsFit || !bitsFit || !visualFits || (depth != 24 && depth != 32)) return nullptr;
        const std::size_t bytes = static_cast<std::size_t>(atlas.sizeInBytes());
        // The whole atlas goes up in one put-image request, so it must fit, with 64 bytes to
        // spare, within the server's maximum request length, which is counted in 4-byte units.
        if (bytes + 64 > xcb_get_maximum_request_length(c) * 4u) return nullptr;

        auto n = std::make_unique<Native>();
        n->connection = c;
        n->atlas = xcb_generate_id(c);
        xcb_create_pixmap(c, depth, n->atlas, parent, static_cast<std::uint16_t>(atlas.width()),
                          static_cast<std::uint16_t>(atlas.height()));
        const std::uint32_t noExposures = 0;
        n->gc = xcb_generate_id(c);
        // With graphics exposures off, copies through this GC produce no exposure events.
        xcb_create_gc(c, n->gc, n->atlas, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, n->atlas, n->gc,
                      static_cast<std::uint16_t>(atlas.width()),
                      static_cast<std::uint16_t>(atlas.height()), 0, 0, 0, depth,
                      static_cast<std::uint32_t>(bytes), atlas.constBits());
        n->shown = xcb_generate_id(c);
        xcb_create_pixmap(c, depth, n->shown, parent, static_cast<std::uint16_t>(geometry.width()),
                          static_cast<std::uint16_t>(geometry.height()));
        n->window = xcb_generate_id(c);
        // The window has no border and copies its depth and visual from the parent; it stays
        // unmapped until UpdateNative maps it.
        xcb_create_window(
            c, XCB_COPY_FROM_PARENT, n->window, parent, static_cast<std::int16_t>(geometry.x()),
            static_cast<std::int16_t>(geometry.y()), static_cast<std::uint16_t>(geometry.width()),
            static_cast<std::uint16_t>(geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            XCB_COPY_FROM_PARENT, 0, nullptr);
        return n;
    }
};

#else

// Without XCB, UpdateNative never creates a Native, so native_ stays null and these bodies are
// never reached.
struct LiveNumber::Native {
    void Copy(int, int, int, int) {}
    void Show(int, int, int) {}
};

#endif

LiveNumber::LiveNumber(QWidget* parent, const QString& name, const QFont& font,
                       Qt::Alignment align, const QString& extraGlyphs)
    : QWidget(parent), align_(align & Qt::AlignHorizontal_Mask) {
    setObjectName(name);
    setFont(font);
    // paintEvent covers every dirty pixel from the atlas, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const char c : std::string_view(kNumberGlyphs))
        glyphs_[static_cast<size_t>(glyphCount_++)] = static_cast<char16_t>(c);
    // Extra characters past kMaxExtraGlyphs are dropped; with three extras, glyphCount_ reaches
    // 16, which is kMaxGlyphs.
    for (qsizetype i = 0; i < std::min<qsizetype>(extraGlyphs.size(), kMaxExtraGlyphs); ++i)
        glyphs_[static_cast<size_t>(glyphCount_++)] = extraGlyphs[i].unicode();
    glyphs_[static_cast<size_t>(glyphCount_++)] = u' ';  // the blank, last
}

LiveNumber::~LiveNumber() = default;

int LiveNumber::GlyphOf(char16_t c) const {
    // The blank is left out of the search and serves as the fallback, so a space and any unknown
    // character both give the blank; a repeated character gives its first glyph.
    for (int g = 0; g < glyphCount_ - 1; ++g) {
        if (glyphs_[static_cast<size_t>(g)] == c) return g;
    }
    return glyphCount_ - 1;
}

void LiveNumber::SetText(const QString& text) {
    std::array<char16_t, kMaxChars> chars{};
    const int n = static_cast<int>(std::min<qsizetype>(text.size(), kMaxChars));
    for (int i = 0; i < n; ++i) chars[static_cast<size_t>(i)] = text[i].unicode();
    Store(chars, n);
}

void LiveNumber::SetText(std::string_view text) {
    std::array<char16_t, kMaxChars> chars{};
    const int n = static_cast<int>(std::min<size_t>(text.size(), kMaxChars));
    for (int i = 0; i < n; ++i)
        chars[static_cast<size_t>(i)] = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
    Store(chars, n);
}

void LiveNumber::Store(const std::array<char16_t, kMaxChars>& chars, int size) {
    // Unchanged text costs one comparison and no drawing.
    if (size == size_ && std::equal(chars.begin(), chars.begin() + size, chars_.begin())) return;
    chars_ = chars;
    size_ = size;
    // Without an atlas, the glyph widths are not yet known for the current font and size, so
    // layout waits for EnsureAtlas, which lays out the stored text itself.
    if (atlas_.isNull()) return;  // laid out and painted whole when first shown
    const Cells cells = Layout();
    const auto [left, right] = ChangedSpan(cells_, cells);
    cells_ = cells;
    Refresh(left, right);
}

QString LiveNumber::text() const {
    return QString(reinterpret_cast<const QChar*>(chars_.data()), size_);
}

LiveNumber::Cells LiveNumber::Layout() const {
    Cells cells;
    // Left alignment walks forward from x 0. Otherwise cells are placed backwards from the right
    // edge, last character first: with width 50 and 8-pixel digits, "12" puts '2' at 42 and '1' at
    // 34, and text wider than the widget gets a negative x.
    if (align_ & Qt::AlignLeft) {
        int x = 0;
        for (int i = 0; i < size_; ++i) {
            const int g = GlyphOf(chars_[static_cast<size_t>(i)]);
            cells.at[static_cast<size_t>(cells.count++)] = Cell{x, g};
            x += glyphWidth_[static_cast<size_t>(g)];
        }
        return cells;
    }
    int x = width();
    for (int i = size_; i-- > 0;) {
        const int g = GlyphOf(chars_[static_cast<size_t>(i)]);
        x -= glyphWidth_[static_cast<size_t>(g)];
        cells.at[static_cast<size_t>(cells.count++)] = Cell{x, g};
    }
    return cells;
}

std::pair<int, int> LiveNumber::ChangedSpan(const Cells& a, const Cells& b) const {
    int left = width();
    int right = 0;
    auto widen = [&](const Cells& from, const Cells& other) {
        for (int i = 0; i < from.count; ++i) {
            const Cell& c = from.at[static_cast<size_t>(i)];
            // A cell counts as kept only when the same glyph sits at the same x somewhere in the
            // other layout, so every cell that moved is redrawn.
            const bool kept = std::find(other.at.begin(), other.at.begin() + other.count, c) !=
                              other.at.begin() + other.count;
            if (kept) continue;
            left = std::min(left, c.x);
            right = std::max(right, c.x + glyphWidth_[static_cast<size_t>(c.glyph)]);
        }
    };
    // Both directions count, so removed and added cells widen the span alike. Right-aligned "12"
    // to "13" at width 50 leaves '1' at 34 matched and gives [42, 50); identical layouts give left
    // = width and right = 0, which Refresh ignores.
    widen(a, b);
    widen(b, a);
    return {std::max(left, 0), std::min(right, width())};
}

void LiveNumber::EnsureAtlas() {
    if (!atlas_.isNull() || width() <= 0 || height() <= 0) return;
    const QFontMetrics metrics(font());
    // The blank area spans columns 0 to width(), matching the widget's own x, so glyph 0 starts at
    // width(): at width 50 with 8-pixel digits, '0' sits at 50 and '1' at 58.
    int x = width();  // the blank area comes first
    for (int g = 0; g < glyphCount_; ++g) {
        glyphLeft_[static_cast<size_t>(g)] = x;
        glyphWidth_[static_cast<size_t>(g)] =
            metrics.horizontalAdvance(QChar(glyphs_[static_cast<size_t>(g)]));
        x += glyphWidth_[static_cast<size_t>(g)];
    }
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels and tagged with the ratio, so the painter below still
    // works in widget coordinates.
    atlas_ = QImage(QSize(x, height()) * ratio, QImage::Format_RGB32);
    atlas_.setDevicePixelRatio(ratio);
    atlas_.fill(palette().color(QPalette::Window));
    QPainter p(&atlas_);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    for (int g = 0; g < glyphCount_; ++g) {
        const QRect cell(glyphLeft_[static_cast<size_t>(g)], 0, glyphWidth_[static_cast<size_t>(g)],
                         height());
        p.setClipRect(cell);
        p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, QString(QChar(glyphs_[static_cast<size_t>(g)])));
    }
    p.end();
    cells_ = Layout();
}

void LiveNumber::DropAtlas() {
    // The server pixmaps hold the old atlas, so the window goes too; a visible widget gets a new
    // window at once, and a hidden one on its next show.
    native_.reset();
    atlas_ = QImage();
    if (isVisible()) UpdateNative();
    update();
}

void LiveNumber::SetServerPaintAllowed(bool allowed) {
    serverPaintAllowed_ = allowed;
    // Dropping the window lets UpdateNative rebuild it only when allowed; when it is not,
    // UpdateNative stops before creating it and Qt paints.
    DropAtlas();
}

// Creates the child window when X11 can paint this widget, maps or unmaps it and keeps its place.
void LiveNumber::UpdateNative() {
#ifdef HK_SERVER_PAINT
    if (native_ == nullptr) {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        // A device pixel ratio other than 1 rules out the server path, because Copy moves atlas
        // pixels one to one onto window pixels.
        if (x11 == nullptr || x11->connection() == nullptr ||
            QGuiApplication::platformName() != QLatin1String("xcb") || !serverPaintAllowed_ ||
            !isVisible() || devicePixelRatioF() != 1.0 || window()->windowHandle() == nullptr) {
            return;
        }
        EnsureAtlas();
        if (atlas_.isNull()) return;
        // The child window is made inside the top-level window's native window, so its geometry is
        // mapped to that window's coordinates.
        native_ = Native::Create(x11->connection(), static_cast<xcb_window_t>(window()->winId()),
                                 atlas_, QRect(mapTo(window(), QPoint()), size()));
        if (native_ == nullptr) return;
        // Fills the whole shown pixmap, whose contents start out undefined.
        Refresh(0, width());
    }
    const QPoint at = mapTo(window(), QPoint());
    const std::uint32_t place[] = {static_cast<std::uint32_t>(at.x()),
                                   static_cast<std::uint32_t>(at.y())};
    xcb_configure_window(native_->connection, native_->window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    if (isVisible()) {
        xcb_map_window(native_->connection, native_->window);
    } else {
        xcb_unmap_window(native_->connection, native_->window);
    }
    xcb_flush(native_->connection);
#endif
}

// Redraws [left, right): the blank, then every cell that reaches into it.
void LiveNumber::Refresh(int left, int right) {
    if (left >= right) return;
    if (native_ == nullptr) {
        update(QRect(left, 0, right - left, height()));
        return;
    }
    // The blank is copied first; the blank area is as wide as the widget, so its columns [left,
    // right) always exist.
    native_->Copy(0, left, right - left, height());
    for (int i = 0; i < cells_.count; ++i) {
        const Cell& c = cells_.at[static_cast<size_t>(i)];
        const int w = glyphWidth_[static_cast<size_t>(c.glyph)];
        if (c.x + w <= left || c.x >= right) continue;
        native_->Copy(glyphLeft_[static_cast<size_t>(c.glyph)], c.x, w, height());
    }
    native_->Show(left, right, height());
}

// On the screen this paints only when Qt paints the widget itself (elsewhere, or under the
// server's child window, where nobody sees it); it is how grab() and render() see the number.
void LiveNumber::paintEvent(QPaintEvent* event) {
    EnsureAtlas();
    if (atlas_.isNull()) return;
    QPainter p(this);
    const QRect dirty = event->rect();
    const qreal ratio = atlas_.devicePixelRatio();
    // The blank area shares the widget's x coordinates, so the dirty rectangle is copied from the
    // same place.
    p.drawImage(QRectF(dirty), atlas_, InPixels(dirty, ratio));
    for (int i = 0; i < cells_.count; ++i) {
        const Cell& c = cells_.at[static_cast<size_t>(i)];
        const QRect cell(c.x, 0, glyphWidth_[static_cast<size_t>(c.glyph)], height());
        if (!cell.intersects(dirty)) continue;
        p.drawImage(
            QRectF(cell), atlas_,
            InPixels(QRect(QPoint(glyphLeft_[static_cast<size_t>(c.glyph)], 0), cell.size()),
                     ratio));
    }
}

void LiveNumber::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateNative();
}

void LiveNumber::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (native_ != nullptr) UpdateNative();
}

void LiveNumber::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (native_ != nullptr) UpdateNative();
}

void LiveNumber::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The blank area is as wide as the old width and the server pixmaps are as big as the old
    // size, so both must be rebuilt.
    if (!atlas_.isNull()) DropAtlas();
}

void LiveNumber::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        if (!atlas_.isNull()) DropAtlas();
    }
}

}  // namespace widgets

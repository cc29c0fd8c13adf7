#include "kavringlyphicon.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QSet>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace {

// What a picture shows: two icons with equal keys draw the same pixels.
struct PictureKey
{
    QString glyphs;
    QString top;
    QString family;
    int pixelSize = 0;
    QRgb color = 0;
    QRgb secondary = 0;
    qreal dpr = 1;

    bool operator==(const PictureKey &o) const
    {
        return pixelSize == o.pixelSize && color == o.color && secondary == o.secondary && dpr == o.dpr
            && glyphs == o.glyphs && top == o.top && family == o.family;
    }
};

size_t qHash(const PictureKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.glyphs, k.top, k.family, k.pixelSize, k.color, k.secondary, k.dpr);
}

// One drawn glyph (or the two layers of a duotone one) and where it sits
// against the text line it belongs to: `ink` is the picture's rectangle in
// device pixels from the line's start on its baseline.
struct Picture
{
    QSGTexture *texture = nullptr; // null when the glyph has no ink
    QRect ink;
    qreal advance = 0; // the line's width and height, in logical pixels
    qreal height = 0;
    qreal ascent = 0;

    ~Picture() { delete texture; }
};

// The pictures of one window, touched only on the thread that renders it.
struct WindowPictures
{
    QHash<PictureKey, std::shared_ptr<Picture>> pictures;
};

// Pictures no icon shows any more are let go once a window holds more than
// this many; those still shown are kept however many there are.
constexpr int kKeptPictures = 256;

QMutex &windowsLock()
{
    static QMutex lock;
    return lock;
}

QHash<QQuickWindow *, WindowPictures *> &windows()
{
    static QHash<QQuickWindow *, WindowPictures *> map;
    return map;
}

// The windows whose end is watched: once each, however often their scene
// graph comes and goes.
QSet<QQuickWindow *> &watched()
{
    static QSet<QQuickWindow *> set;
    return set;
}

void dropWindow(QQuickWindow *window, bool gone)
{
    QMutexLocker locker(&windowsLock());
    delete windows().take(window);
    if (gone)
        watched().remove(window);
}

WindowPictures *picturesOf(QQuickWindow *window)
{
    QMutexLocker locker(&windowsLock());
    WindowPictures *&pictures = windows()[window];
    if (!pictures)
        pictures = new WindowPictures;
    if (!watched().contains(window)) {
        watched().insert(window);
        // The textures belong to the window's scene graph: they go with it.
        // The icons' nodes, which share them, are gone by then.
        QObject::connect(window, &QQuickWindow::sceneGraphInvalidated, window,
                         [window] { dropWindow(window, false); }, Qt::DirectConnection);
        QObject::connect(window, &QObject::destroyed, [window] { dropWindow(window, true); });
    }
    return pictures;
}

// One line of text laid out as a Text lays out its single line: with the
// fonts it falls back to for characters the icon font lacks.
struct Line
{
    explicit Line(const QString &text, const QFont &font)
        : layout(text, font)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
        width = line.naturalTextWidth();
        // A Text takes its content as tall as the line rounded up to the
        // pixel, and centres that.
        height = std::ceil(line.height());
        ascent = line.ascent();
        // The ink from the line's start on its baseline.
        const QList<QGlyphRun> runs = layout.glyphRuns();
        for (const QGlyphRun &run : runs)
            ink = ink.united(run.boundingRect());
        ink.translate(0, -ascent);
    }

    QTextLayout layout;
    QTextLine line;
    qreal width = 0;
    qreal height = 0;
    qreal ascent = 0;
    QRectF ink;
};

std::shared_ptr<Picture> draw(QQuickWindow *window, const PictureKey &key)
{
    auto picture = std::make_shared<Picture>();
    QFont font;
    font.setFamily(key.family);
    font.setPixelSize(key.pixelSize);
    const Line base(key.glyphs, font);
    picture->advance = base.width;
    picture->height = base.height;
    picture->ascent = base.ascent;
    QRectF ink = base.ink;
    // The top layer is a line of its own, centred in the same box: from the
    // base line's start on its baseline it starts this far along and down.
    std::unique_ptr<Line> top;
    QPointF topAt;
    if (!key.top.isEmpty()) {
        top = std::make_unique<Line>(key.top, font);
        topAt = QPointF((base.width - top->width) / 2, (base.height - top->height) / 2 + top->ascent - base.ascent);
        ink = ink.united(top->ink.translated(topAt));
    }
    if (ink.isEmpty())
        return picture;
    // A pixel more on each side for the edges' anti-aliasing.
    const int left = int(std::floor(ink.left() * key.dpr)) - 1;
    const int up = int(std::floor(ink.top() * key.dpr)) - 1;
    const int right = int(std::ceil(ink.right() * key.dpr)) + 1;
    const int bottom = int(std::ceil(ink.bottom() * key.dpr)) + 1;
    picture->ink = QRect(left, up, right - left, bottom - up);

    QImage image(picture->ink.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(key.dpr);
    {
        QPainter painter(&image);
        // As the scene graph's painter draws: glyphs drawn as pictures (a
        // colour emoji) are scaled smoothly.
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // QTextLine::draw takes the line's top left; the picture's origin
        // is the base line's start on its baseline.
        const QPointF origin(-left / key.dpr, -up / key.dpr - base.ascent);
        if (top) {
            painter.setPen(QColor::fromRgba(key.secondary));
            painter.setOpacity(0.2);
            base.line.draw(&painter, origin);
            painter.setOpacity(1);
            painter.setPen(QColor::fromRgba(key.color));
            top->line.draw(&painter, origin + QPointF(topAt.x(), topAt.y() + base.ascent - top->ascent));
        } else {
            painter.setPen(QColor::fromRgba(key.color));
            base.line.draw(&painter, origin);
        }
    }
    picture->texture = window->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel);
    return picture;
}

std::shared_ptr<Picture> pictureFor(QQuickWindow *window, const PictureKey &key)
{
    WindowPictures *pictures = picturesOf(window);
    auto found = pictures->pictures.constFind(key);
    if (found != pictures->pictures.constEnd())
        return found.value();
    if (pictures->pictures.size() >= kKeptPictures) {
        for (auto it = pictures->pictures.begin(); it != pictures->pictures.end();) {
            if (it.value().use_count() == 1)
                it = pictures->pictures.erase(it);
            else
                ++it;
        }
    }
    std::shared_ptr<Picture> picture = draw(window, key);
    pictures->pictures.insert(key, picture);
    return picture;
}

// The icon's node: the picture it shows, held for as long as it shows it.
class GlyphNode : public QSGNode
{
public:
    QSGImageNode *image = nullptr;
    std::shared_ptr<Picture> picture;
    qreal dpr = 0;
};

} // namespace

KavrinGlyphIcon::KavrinGlyphIcon(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setImplicitSize(m_size, m_size);
}

void KavrinGlyphIcon::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
    emit topGlyphChanged();
    lookChanged();
}

void KavrinGlyphIcon::setSize(qreal size)
{
    if (size == m_size)
        return;
    const int pixels = pixelSize();
    m_size = size;
    setImplicitSize(size, size);
    emit sizeChanged();
    if (pixelSize() != pixels)
        lookChanged();
}

void KavrinGlyphIcon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    if (!m_secondarySet)
        emit secondaryColorChanged();
    lookChanged();
}

void KavrinGlyphIcon::setSecondaryColor(const QColor &color)
{
    if (m_secondarySet && color == m_secondary)
        return;
    const QColor was = secondaryColor();
    m_secondary = color;
    m_secondarySet = true;
    if (was != color) {
        emit secondaryColorChanged();
        if (duotone())
            lookChanged();
    }
}

void KavrinGlyphIcon::resetSecondaryColor()
{
    if (!m_secondarySet)
        return;
    const QColor was = secondaryColor();
    m_secondarySet = false;
    if (was != m_color) {
        emit secondaryColorChanged();
        if (duotone())
            lookChanged();
    }
}

void KavrinGlyphIcon::setWeight(int weight)
{
    if (weight == m_weight)
        return;
    m_weight = weight;
    emit weightChanged();
    emit topGlyphChanged();
    lookChanged();
}

QString KavrinGlyphIcon::family() const
{
    switch (m_weight) {
    case 0: return QStringLiteral("Phosphor-Thin");
    case 1: return QStringLiteral("Phosphor-Light");
    case 3: return QStringLiteral("Phosphor-Bold");
    case 4: return QStringLiteral("Phosphor-Fill");
    case 5: return QStringLiteral("Phosphor-Duotone");
    default: return QStringLiteral("Phosphor");
    }
}

QString KavrinGlyphIcon::topGlyph() const
{
    if (!duotone() || m_name.isEmpty())
        return {};
    // A character outside the BMP counts as one code point.
    const QList<uint> points = QStringView(m_name).left(2).toUcs4();
    const uint next = points.isEmpty() ? 0 : points.first() + 1;
    if (next == 0 || next > 0x10FFFF)
        return {};
    const char32_t point = next;
    return QString::fromUcs4(&point, 1);
}

int KavrinGlyphIcon::pixelSize() const
{
    return std::isfinite(m_size) ? int(std::trunc(m_size)) : 0;
}

int KavrinGlyphIcon::sharedPictures()
{
    QMutexLocker locker(&windowsLock());
    int count = 0;
    for (const WindowPictures *pictures : std::as_const(windows()))
        count += pictures->pictures.size();
    return count;
}

void KavrinGlyphIcon::lookChanged()
{
    m_lookDirty = true;
    update();
}

void KavrinGlyphIcon::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *KavrinGlyphIcon::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<GlyphNode *>(old);
    if (m_name.isEmpty() || pixelSize() <= 0) {
        delete node;
        return nullptr;
    }
    QQuickWindow *win = window();
    const qreal dpr = win->effectiveDevicePixelRatio();
    if (!node || m_lookDirty || node->dpr != dpr) {
        PictureKey key;
        key.glyphs = m_name;
        key.top = topGlyph();
        key.family = family();
        key.pixelSize = pixelSize();
        key.color = m_color.rgba();
        key.secondary = key.top.isEmpty() ? 0 : secondaryColor().rgba();
        key.dpr = dpr;
        std::shared_ptr<Picture> picture = pictureFor(win, key);
        m_lookDirty = false;
        if (!picture->texture) {
            delete node;
            return nullptr;
        }
        if (!node) {
            node = new GlyphNode;
            node->image = win->createImageNode();
            node->image->setOwnsTexture(false);
            node->image->setFiltering(QSGTexture::Nearest);
            node->appendChildNode(node->image);
        }
        node->picture = std::move(picture);
        node->dpr = dpr;
        node->image->setTexture(node->picture->texture);
    }
    // Where a Text with centred alignment puts its line, its start and
    // baseline rounded to the window's pixels as a text's glyphs are: the
    // picture then lands on whole pixels and keeps those it was drawn with.
    const Picture &p = *node->picture;
    const QPointF scene = mapToScene(QPointF(0, 0));
    const qreal x = std::round((scene.x() + (width() - p.advance) / 2) * dpr) / dpr - scene.x();
    const qreal baseline = std::round((scene.y() + (height() - p.height) / 2 + p.ascent) * dpr) / dpr - scene.y();
    node->image->setRect(QRectF(x + p.ink.left() / dpr, baseline + p.ink.top() / dpr, p.ink.width() / dpr,
                                p.ink.height() / dpr));
    node->image->setSourceRect(QRectF(QPointF(0, 0), node->picture->texture->textureSize()));
    return node;
}

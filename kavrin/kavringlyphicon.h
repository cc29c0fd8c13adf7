#pragma once

#include <QColor>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The drawing of an Icon: its glyph (a value of Icons) in the Phosphor font
// of its weight, centred in the item as a Text with centred alignment would
// lay it out. A Text per icon costs a text layout, its font resolved and a
// glyph node of its own for every icon made, and a screen makes hundreds of
// the same few icons; here each distinct glyph, font, size and colour is
// drawn once into a picture that every icon showing it in the same window
// shares.
//
// Duotone draws two layers into that picture: the glyph itself at 20 %
// opacity in secondaryColor, and above it the glyph one code point higher
// (the duotone font's top layer) in color. secondaryColor follows color
// until a host sets it; resetting it (undefined) makes it follow again.
class KavrinGlyphIcon : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor secondaryColor READ secondaryColor WRITE setSecondaryColor RESET resetSecondaryColor
                   NOTIFY secondaryColorChanged)
    // The values of Icon.Weight: Thin, Light, Regular, Bold, Fill, Duotone
    // from 0; any other draws as Regular.
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY weightChanged)
    // The font family of the weight, and whether it draws two layers.
    Q_PROPERTY(QString _family READ family NOTIFY weightChanged)
    Q_PROPERTY(bool _duotone READ duotone NOTIFY weightChanged)
    // The top layer's glyph in duotone (empty in the other weights, for an
    // empty name and past the last code point).
    Q_PROPERTY(QString _topGlyph READ topGlyph NOTIFY topGlyphChanged)
    // The pixel size the glyph is drawn at: the size cut to a whole number.
    Q_PROPERTY(int _pixelSize READ pixelSize NOTIFY sizeChanged)

public:
    explicit KavrinGlyphIcon(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    qreal size() const { return m_size; }
    void setSize(qreal size);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor secondaryColor() const { return m_secondarySet ? m_secondary : m_color; }
    void setSecondaryColor(const QColor &color);
    void resetSecondaryColor();
    int weight() const { return m_weight; }
    void setWeight(int weight);

    QString family() const;
    bool duotone() const { return m_weight == 5; }
    QString topGlyph() const;
    int pixelSize() const;

    // How many distinct pictures the windows hold now (for tests: icons
    // that show the same glyph in the same look share one).
    Q_INVOKABLE static int sharedPictures();

signals:
    void nameChanged();
    void sizeChanged();
    void colorChanged();
    void secondaryColorChanged();
    void weightChanged();
    void topGlyphChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void lookChanged();

    QString m_name;
    qreal m_size = 20;
    QColor m_color = Qt::black;
    QColor m_secondary;
    bool m_secondarySet = false;
    int m_weight = 2;
    // The picture must be looked up again (not only moved).
    bool m_lookDirty = true;
};

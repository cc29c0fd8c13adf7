#pragma once

#include <QObject>

#include <functional>

// The desktop's colour scheme, which the window follows when the theme mode is
// "system". Qt 6.4 has no style hint for it, so the scheme is read from the
// platform theme and, when that reports none, from the application palette (a
// window colour darker than lightness 128 is dark); a scheme that cannot be
// read at all counts as light. It is read again on every theme or application
// palette change, so a desktop that switches while the program runs switches
// `dark` too.
class Appearance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    enum class Scheme { Unknown, Light, Dark };
    using Reader = std::function<Scheme()>;

    // Reads the platform (platformScheme).
    explicit Appearance(QObject *parent = nullptr);
    // Reads what `reader` reports instead: tests inject the desktop's answer.
    explicit Appearance(Reader reader, QObject *parent = nullptr);
    ~Appearance() override;

    bool dark() const { return m_dark; }

    // Reads the scheme again; emits darkChanged when `dark` changed.
    void refresh();

    static Scheme platformScheme();

signals:
    void darkChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Reader m_reader;
    bool m_dark = false;
};

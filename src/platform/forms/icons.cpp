/*
 * Makes icons that are drawn from SVG files when they are needed. icon() checks the name and wraps
 * the path in an SvgEngine, which renders a square picture for the size asked for, greys it when
 * disabled and shares it through QPixmapCache.
 */
#include "platform/forms/icons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <stdexcept>

namespace borvantis {

namespace {

/// Draws the file itself, so that the pictures do not depend on an image plug-in being installed.
class SvgEngine : public QIconEngine {
public:
    explicit SvgEngine(QString path) : path_(std::move(path)) {}

    QIconEngine* clone() const override { return new SvgEngine(path_); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // A wide or tall request gets the square that fits in it: 32 by 20 gives 20 by 20.
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize square = actualSize(size, mode, state);
        const bool disabled = mode == QIcon::Disabled;
        // Path, side and a plus or minus make the key, so Active and Selected icons share the
        // Normal picture.
        const QString key = path_ + QString::number(square.width()) + (disabled ? "-" : "+");
        QPixmap picture;
        if (square.isEmpty() || QPixmapCache::find(key, &picture))
            return picture;
        picture = disabled ? greyed(drawn(square)) : drawn(square);
        QPixmapCache::insert(key, picture);
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Sized in device pixels: a rect of 16 on a screen of ratio 2 gets a picture of 32, which
        // stays sharp.
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatioF(), mode, state));
    }

private:
    QPixmap drawn(QSize size) const
    {
        QPixmap picture(size);
        // A new pixmap holds undefined pixels.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QSvgRenderer(path_).render(&painter);
        return picture;
    }

    static QPixmap greyed(const QPixmap& picture)
    {
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
    }

    QString path_;
};

} // namespace

QIcon icon(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QString path = ":/icons/" + name + ".svg";
    // Checked here because the engine opens the file only when it has to draw.
    if (!QFile::exists(path))
        throw std::logic_error("There is no icon named " + name.toStdString());
    return QIcon(new SvgEngine(path));
}

} // namespace borvantis

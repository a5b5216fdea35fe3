#pragma once

#include <QIcon>
#include <QString>

namespace common {

// A command's picture, drawn once as SVG in resources/icons/ and rendered at build time at 16
// and 32 pixels: sharp at scale 1 and 2. Disabled, Qt greys it.
inline QIcon CommandIcon(const QString& name) {
    QIcon icon;
    icon.addFile(QStringLiteral(":/naporis/icons/%1.png").arg(name), QSize(16, 16));
    icon.addFile(QStringLiteral(":/naporis/icons/%1@2x.png").arg(name), QSize(32, 32));
    return icon;
}

} // namespace common

#include "system/application_title.h"

#include <QDir>

namespace humidity::system {

QString applicationTitle(const QString& programPath)
{
    const QString native = QDir::fromNativeSeparators(programPath);
    QString name = native.mid(native.lastIndexOf(u'/') + 1);
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.isEmpty())
        return name;
    // The first character keeps its case, even when it is a surrogate pair.
    const qsizetype firstLength = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(firstLength) + name.mid(firstLength).toLower();
}

} // namespace humidity::system

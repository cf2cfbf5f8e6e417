/*
 * On the first call, registers every .ttf and .otf file in the ":/fonts" resource folder, in
 * file-name order, and collects each family name once. Later calls return the same list.
 */
#include "platform/programfonts.h"

#include <QDir>
#include <QFontDatabase>

namespace zelvora {

QStringList registerProgramFonts()
{
    static const QStringList families = [] {
        QStringList registered;
        const QDir folder(QStringLiteral(":/fonts"));
        const QStringList files = folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                                   QDir::Files, QDir::Name);
        for (const QString& file : files) {
            // A file that fails to load gives id -1, which lists no families and so adds nothing.
            const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                if (!registered.contains(family))
                    registered << family;
        }
        return registered;
    }();
    return families;
}

} // namespace zelvora

/*
 * Looks up one entry of a library loaded on demand, trying the program's folder before the build
 * folder and returning the first match.
 */
#include "common/modulyukle.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace dorvanto {

QFunctionPointer ModulIslevi(const QString &ad, const char *islev, const QString &derlemeDizini, QString &hata)
{
    for (const QString &yer : {QCoreApplication::applicationDirPath(), derlemeDizini}) {
        QLibrary modul(yer + QLatin1Char('/') + ad);
        if (!modul.load()) {
            hata = modul.errorString();
            continue;
        }
        if (QFunctionPointer f = modul.resolve(islev))
            return f;
        // Loaded but lacking the entry: the next folder is still tried.
        hata = modul.errorString();
    }
    return nullptr;
}

} // namespace dorvanto

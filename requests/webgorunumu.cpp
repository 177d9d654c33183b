#include "requests/webgorunumu.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>
#include <QWidget>

namespace dorvanto {

namespace {
using Olusturucu = QWidget *(*)(QWidget *);
} // namespace

QWidget *WebGorunumuOlustur(QWidget *ebeveyn, QString *hata)
{
    // Resolved once; the library stays loaded for the program's life (its views and
    // the engine live on).
    static Olusturucu olustur = nullptr;
    static QString sonHata;
    if (!olustur) {
        const QStringList yerler{QCoreApplication::applicationDirPath(), QStringLiteral(DORVANTO_WEB_MODULU_DIZINI)};
        for (const QString &yer : yerler) {
            QLibrary modul(yer + QStringLiteral("/dorvanto_webmodulu"));
            if (!modul.load()) {
                sonHata = modul.errorString();
                continue;
            }
            olustur = reinterpret_cast<Olusturucu>(modul.resolve("dorvanto_web_gorunumu_olustur"));
            if (olustur)
                break;
            sonHata = modul.errorString();
        }
    }
    if (!olustur) {
        if (hata)
            *hata = sonHata;
        return nullptr;
    }
    return olustur(ebeveyn);
}

} // namespace dorvanto

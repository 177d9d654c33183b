#include "requests/webgorunumu.h"

#include "common/modulyukle.h"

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
    if (!olustur)
        olustur = reinterpret_cast<Olusturucu>(ModulIslevi(QStringLiteral("dorvanto_webmodulu"),
                                                           "dorvanto_web_gorunumu_olustur",
                                                           QStringLiteral(DORVANTO_WEB_MODULU_DIZINI), sonHata));
    if (!olustur) {
        if (hata)
            *hata = sonHata;
        return nullptr;
    }
    return olustur(ebeveyn);
}

} // namespace dorvanto

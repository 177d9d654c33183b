// The module behind WebGorunumuOlustur (requests/webgorunumu.h): the one place that
// links the browser engine.
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget *dorvanto_web_gorunumu_olustur(QWidget *ebeveyn)
{
    return new QWebEngineView(ebeveyn);
}
